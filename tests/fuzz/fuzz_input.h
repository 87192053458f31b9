// What the module and rendering fuzz targets share: the fuzzer's input as
// the panel driver's choices, and the deliverables of this build.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/panel_driver.h"

namespace fuzz {

class InputChoices : public drive::Choices {
public:
    explicit InputChoices(FuzzedDataProvider& input) : input_(input) {}
    std::uint32_t below(std::uint32_t count) override { return input_.ConsumeIntegralInRange<std::uint32_t>(0, count - 1); }
    double fraction() override { return input_.ConsumeProbability<double>(); }

private:
    FuzzedDataProvider& input_;
};

// The module names of this build's gauges folder, sorted.
inline const std::vector<std::string>& deliverables()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(PANEL_GAUGES_DIR))
            if (entry.path().extension() == ".gau")
                found.push_back(entry.path().stem().string());
        std::ranges::sort(found);
        return found;
    }();
    return names;
}

}  // namespace fuzz
