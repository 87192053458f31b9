// One loaded gauge as the host keeps it: its module, element tree and
// bitmaps.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "host/records.h"
#include "sim/host/element_tree.h"
#include "sim/record/events.h"
#include "sim/loader/module.h"
#include "sim/loader/resources.h"

namespace sim {

struct Gauge {
    std::unique_ptr<Module> module;
    ElementTree tree;
    ModuleResources resources;  // the module's bitmaps
    int plots = 0;  // times the element tree was drawn
    bool alive = false;  // installed and not killed since
    // The named variables it publishes, in registration order, with the
    // value last reported for each.
    struct Published {
        std::string name;
        const std::uint32_t* variable;
        std::uint32_t reported;
    };
    std::vector<Published> published = {};
    // The parameter string of its panel line; the header's `parameters`
    // points here from load to unload.
    std::string parameter = {};

    const std::string& name() const { return module->deliverable(); }
    GAUGEHDR& header() const { return module->header(); }
    bool has_header_routines() const { return header().update_routine != nullptr; }
};

// An element's results after its gauge's latest update, as an event record.
ElementRecord element_record(const Gauge& gauge, int index);

}  // namespace sim
