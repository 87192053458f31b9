// Dial gauges in the host: set tokens, fly updates, read what each needle
// showed, and find the needles of a tree.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/support.h"

namespace engines_test {

using Tokens = std::vector<std::pair<std::uint32_t, double>>;

class Dials {
public:
    explicit Dials(const std::vector<std::string>& deliverables, const Tokens& tokens = {})
        : host_(test::deliverables())
    {
        for (const std::string& deliverable : deliverables)
            host_.load(deliverable);
        set(tokens);
        host_.start();
    }

    void set(const Tokens& tokens)
    {
        for (const auto& [id, value] : tokens)
            host_.set_token(id, value);
    }

    void fly(int cycles = 1) { host_.run_cycles(cycles); }

    // The element as the host kept it after the latest update.
    const sim::ElementState& element(const std::string& gauge, int index)
    {
        return host_.find(gauge)->tree.elements().at(index);
    }
    double shown(const std::string& gauge, int index) { return element(gauge, index).value; }
    FLAGS flags(const std::string& gauge, int index) { return element(gauge, index).element->image_flags; }

    sim::Host& host() { return host_; }
    sim::Gauge& gauge(const std::string& name) { return *host_.find(name); }

private:
    sim::Host host_;
};

struct Needle {
    int index;  // in drawing order
    const ELEMENT_NEEDLE* record;
};

inline std::vector<Needle> needles(const sim::Gauge& gauge)
{
    std::vector<Needle> found;
    const auto& elements = gauge.tree.elements();
    for (int i = 0; i < (int)elements.size(); ++i)
        if (elements[i].element->element_type == ELEMENT_TYPE_NEEDLE)
            found.push_back({i, reinterpret_cast<const ELEMENT_NEEDLE*>(elements[i].element)});
    return found;
}

// The gauge's mouse list as the kinds of its records.
inline std::vector<ENUM> mouse_kinds(const sim::Gauge& gauge)
{
    std::vector<ENUM> kinds;
    const MOUSERECT* list = gauge.header().mouse_rect;
    for (int i = 0;; ++i) {
        kinds.push_back(list[i].rect_type);
        if (list[i].rect_type == MOUSE_RECT_EOL)
            return kinds;
    }
}

// The operations one service of a gauge called whose name starts with op,
// as their arguments.
inline std::vector<std::string> calls_to(sim::Host& host, sim::Gauge& gauge, SINT32 service, const std::string& op)
{
    std::vector<std::string> found;
    for (const std::string& call : test::service_calls(host, gauge, service))
        if (call.rfind(op + " ", 0) == 0)
            found.push_back(call.substr(op.size() + 1));
    return found;
}

}  // namespace engines_test
