/*
 * Supplies the functions behind the PANELS table and the GaugeSound exports. Each reaches the
 * process's active Host through Host::active_ and uses current_, the gauge whose code is running,
 * to tell who is calling. Element-list operations record the call and map the root back to a
 * loaded gauge before acting on its tree. Key events, named variables and sounds become events on
 * the host, and key events also reach the systems model when it exists. panels_operations hands
 * out one static table that every module's imports point at.
 */
#include "sim/host/operations.h"

#include "host/constants.h"
#include "sim/host/host.h"
#include "sim/base/json_text.h"
#include "sim/base/text.h"
#include "sim/base/warnings.h"

namespace sim {

// The operations of the host's PANELS table. Modules call them one at a
// time from inside a service or callback, so the active host and its
// current gauge say who is calling.
struct PanelsOperations {
    // Dereferenced without a check, so these functions may only run while a host is active.
    static Host& host() { return *Host::active_; }

    static void HOSTCALL element_list_query(ELEMENT_HEADER*) { host().record_call("element_list_query"); }
    static void HOSTCALL element_list_install(ELEMENT_HEADER* root, void* resource_file_handle)
    {
        // The handle is recorded as its address in decimal. The lambda only runs when calls are
        // recorded, so no string is built otherwise.
        host().record_call("element_list_install", [&] { return json_array({std::to_string((std::uintptr_t)resource_file_handle)}); });
        // A root that belongs to no loaded gauge is recorded and otherwise ignored. The same holds
        // for update, plot and kill.
        if (Gauge* gauge = host().gauge_of_root(root))
            gauge->tree.install();
    }
    static void HOSTCALL element_list_initialize(ELEMENT_HEADER*) { host().record_call("element_list_initialize"); }
    static void HOSTCALL element_list_update(ELEMENT_HEADER* root)
    {
        host().record_call("element_list_update");
        if (Gauge* gauge = host().gauge_of_root(root))
            host().update_elements(*gauge);
    }
    static void HOSTCALL element_list_generate(ELEMENT_HEADER*, UINT32 phase)
    {
        host().record_call("element_list_generate", [&] { return json_array({std::to_string(phase)}); });
    }
    static void HOSTCALL element_list_plot(ELEMENT_HEADER* root)
    {
        host().record_call("element_list_plot");
        // Plotting only counts; nothing is drawn.
        if (Gauge* gauge = host().gauge_of_root(root))
            ++gauge->plots;
    }
    static void HOSTCALL element_list_erase(ELEMENT_HEADER*) { host().record_call("element_list_erase"); }
    static void HOSTCALL element_list_kill(ELEMENT_HEADER* root)
    {
        host().record_call("element_list_kill");
        if (Gauge* gauge = host().gauge_of_root(root))
            gauge->tree.kill();
    }
    static ERR HOSTCALL trigger_key_event(ID32 event_id, UINT32 value)
    {
        Host& h = host();
        h.record_call("trigger_key_event", [&] { return json_array({json_string(hex(event_id)), std::to_string(value)}); });
        // A key event raised outside any gauge's code is attributed to an empty gauge name. The
        // result is 0 in every case.
        h.emit(KeyEventRecord{h.current_ ? h.current_->name() : "", event_id, value});
        if (h.systems_)
            h.systems_->key_event(event_id);
        return 0;
    }
    static void HOSTCALL register_var_by_name(void* var, ENUM var_type, const char* name)
    {
        Host& h = host();
        const std::string text = name ? name : "";
        h.record_call("register_var_by_name", [&] { return json_array({json_string(text), std::to_string(var_type)}); });
        // With no calling gauge, a null variable or an empty name, the call is only recorded.
        if (!h.current_ || !var || text.empty())
            return;
        // The host later reads and writes the variable as a 32-bit word through this pointer, so
        // all 4 bytes must lie in the module's writable memory.
        if (!h.current_->module->image().writable(var, sizeof(std::uint32_t))) {
            warn(h.current_->name() + ": named variable \"" + text + "\" at " + hex((std::uintptr_t)var) +
                 " lies outside the module's writable memory; not registered");
            return;
        }
        if (!h.named_.add(h.current_->name(), text, var, var_type)) {
            warn(h.current_->name() + ": more than " + std::to_string(NamedRegistry::MAX_PER_GAUGE) +
                 " named variables; \"" + text + "\" not registered");
            return;
        }
        const auto* variable = static_cast<const std::uint32_t*>(var);
        // The gauge's own list gets the name, the address and the value now held, and the
        // NamedRecord reports that same value.
        h.current_->published.push_back({text, variable, *variable});
        h.emit(NamedRecord{h.current_->name(), text, *variable});
    }
    static void HOSTCALL lookup_var(MODULE_VAR* var)
    {
        Host& h = host();
        // A null variable is recorded as id 0 and receives nothing.
        h.record_call("lookup_var", [&] { return json_array({std::to_string(var ? var->id : 0)}); });
        if (var)
            h.tokens_.deliver(*var);
    }
    static void HOSTCALL unregister_var_by_name(const char* name)
    {
        Host& h = host();
        const std::string text = name ? name : "";
        h.record_call("unregister_var_by_name", [&] { return json_array({json_string(text)}); });
        // The registry only removes this gauge's own newest registration of the name. The matching
        // published entry, newest first, goes with it, and an UnregisterRecord is emitted only
        // when something was removed; an unknown name passes silently.
        if (h.current_ && h.named_.remove(h.current_->name(), text)) {
            auto& published = h.current_->published;
            for (auto it = published.rbegin(); it != published.rend(); ++it)
                if (it->name == text) {
                    published.erase(std::next(it).base());
                    break;
                }
            h.emit(UnregisterRecord{h.current_->name(), text});
        }
    }
};

// GaugeSound, the sound library the host offers modules by name.
struct SoundLibraryExports {
    static Host& host() { return *Host::active_; }
    // Sounds played outside any gauge's code are attributed to an empty name.
    static std::string gauge() { return host().current_ ? host().current_->name() : ""; }

    // A name is kept only when given: the modules pass "".
    static std::optional<std::string> given(const char* text)
    {
        // Both null and empty text give nullopt.
        return text && *text ? std::optional<std::string>(text) : std::nullopt;
    }

    static int GaugePlaySound(const char* path, const char* name, int)
    {
        // The third argument is not used, and a null path is recorded as an empty one.
        host().emit(SoundRecord{gauge(), "GaugePlaySound", std::string(path ? path : ""), std::nullopt, given(name)});
        return 0;
    }
    static int GaugeStopSound(const char* path_or_name)
    {
        host().emit(SoundRecord{gauge(), "GaugeStopSound", std::nullopt, std::nullopt, given(path_or_name)});
        return 0;
    }
    static void TerminateSounds(void)
    {
        host().emit(SoundRecord{gauge(), "TerminateSounds", std::nullopt, std::nullopt});
    }
};

namespace {

// constinit makes the table static data, ready before any module is loaded. Operations left null
// are not offered to modules.
constinit PANELS table = {
    .ModuleID = GAUGE_MODULE_ID,
    .ModuleInit = nullptr,
    .ModuleDeinit = nullptr,
    .ModuleFlags = 0,
    .ModulePriority = 0,
    .ModuleVersion = GAUGE_LINKAGE_VERSION,
    .reserved_and_window_queries = {},
    .element_list_query = PanelsOperations::element_list_query,
    .element_list_install = PanelsOperations::element_list_install,
    .element_list_initialize = PanelsOperations::element_list_initialize,
    .element_list_update = PanelsOperations::element_list_update,
    .element_list_generate = PanelsOperations::element_list_generate,
    .element_list_plot = PanelsOperations::element_list_plot,
    .element_list_erase = PanelsOperations::element_list_erase,
    .element_list_kill = PanelsOperations::element_list_kill,
    .mouse_list_install = nullptr,
    .mouse_list_register = nullptr,
    .mouse_list_unregister = nullptr,
    .panel_window_toggle = nullptr,
    .trigger_key_event = PanelsOperations::trigger_key_event,
    .register_var_by_name = PanelsOperations::register_var_by_name,
    .initialize_var = nullptr,
    .initialize_var_by_name = nullptr,
    .lookup_var = PanelsOperations::lookup_var,
    .unregister_var_by_name = PanelsOperations::unregister_var_by_name,
    .unregister_all_named_vars = nullptr,
};

}  // namespace

PANELS& panels_operations()
{
    // Every caller gets the same table, so a change to it reaches every module bound to it.
    return table;
}

system::SoundLibraryEntries sound_library_entries()
{
    return {
        .play = &SoundLibraryExports::GaugePlaySound,
        .stop = &SoundLibraryExports::GaugeStopSound,
        .terminate = &SoundLibraryExports::TerminateSounds,
    };
}

}  // namespace sim
