// The radio heads' text under the Windows runtime: each module loaded by the
// Windows loader and bound as the host binds it; its frequency line built
// with the system's wsprintfA and read back with the C runtime's atof.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/gauges.h"
#include "platform/windows_api.h"
#include "tests/radios/frequency_cases.h"

namespace {

using radio_cases::FrequencyCase;

std::uint32_t extended_value = 0;  // what the host delivers for token 18
std::vector<ID> looked_up;

void HOSTCALL deliver_token(MODULE_VAR* var)
{
    looked_up.push_back(var->id);
    var->var_value.n = 0.0;
    var->var_value.d = var->id == 18 ? extended_value : 0;
}

PANELS make_host_panels()
{
    PANELS table = {};
    table.ModuleID = GAUGE_MODULE_ID;
    table.ModuleVersion = GAUGE_LINKAGE_VERSION;
    table.lookup_var = deliver_token;
    return table;
}

PANELS host_panels = make_host_panels();

struct BoundGauge {
    HMODULE module = nullptr;
    GAUGEHDR* header = nullptr;
    ELEMENT_STRING* line = nullptr;
    std::vector<char> buffer;
};

class RadioTextsUnderWindows : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto& [name, gauge] : gauges) {
            gauge.line->string = nullptr;
            FreeLibrary(gauge.module);
        }
    }

    BoundGauge& bind(const std::string& name)
    {
        BoundGauge& gauge = gauges[name];
        if (gauge.module)
            return gauge;
        const std::string path = std::string(PANEL_GAUGES_DIR) + "/" + name + ".gau";
        gauge.module = LoadLibraryA(path.c_str());
        EXPECT_NE(gauge.module, nullptr) << path;
        auto* imports = (GAUGESIMPORT*)(void*)GetProcAddress(gauge.module, "ImportTable");
        auto* linkage = (GAUGESLINKAGE*)(void*)GetProcAddress(gauge.module, "Linkage");
        EXPECT_TRUE(imports && linkage) << name;
        imports->PANELSentry.fnptr = &host_panels;
        gauge.header = linkage->gauge_header_ptr[0];
        ELEMENT_HEADER* root = *gauge.header->elements_list;
        gauge.line = reinterpret_cast<ELEMENT_STRING*>(root->next_element[0]);
        // The host's text buffer for the line.
        gauge.buffer.assign(gauge.line->max_string_length, '\0');
        gauge.line->string = gauge.buffer.data();
        return gauge;
    }

    // One update as the host runs it: the gauge's PRE_UPDATE, then the
    // line's own source variable and its callback.
    std::string update(const FrequencyCase& c)
    {
        BoundGauge& gauge = bind(c.gauge);
        extended_value = c.extended;
        gauge.header->gauge_callback(gauge.header, PANEL_SERVICE_PRE_UPDATE, 0);
        gauge.line->source_var[0].var_value.n = 0.0;
        gauge.line->source_var[0].var_value.d = c.line;
        gauge.line->source_var_cb[0](gauge.line);
        return gauge.line->string;
    }

    std::map<std::string, BoundGauge> gauges;
};

TEST_F(RadioTextsUnderWindows, EachLineShowsItsDigits)
{
    for (const FrequencyCase& c : radio_cases::frequency_cases)
        EXPECT_EQ(update(c), c.text) << c;
}

TEST_F(RadioTextsUnderWindows, OnlyTheAdfPanelLooksUpToken18)
{
    for (const char* name : {"nav1_panel", "nav2_panel", "com1_panel", "adf_panel"}) {
        looked_up.clear();
        update({name, 0x1095, 0x105, ""});
        EXPECT_EQ(looked_up, (name == std::string("adf_panel") ? std::vector<ID>{18} : std::vector<ID>{})) << name;
    }
}

}  // namespace
