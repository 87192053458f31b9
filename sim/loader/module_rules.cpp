/*
 * Turns the host's record rules into messages. Each function returns the first broken rule as
 * text, or an empty string when it holds, so callers test with empty().
 */
#include "sim/loader/module_rules.h"

#include "host/constants.h"
#include "host/records.h"
#include "sim/base/text.h"

namespace sim {

namespace {

// A record missing from objects gives no problem here; only one that is present and shorter than
// wanted does.
std::string size_problem(const ExportedObjects& objects, const char* name, std::size_t wanted)
{
    auto found = objects.find(name);
    if (found != objects.end() && found->second < wanted)
        return std::string(name) + " record of " + std::to_string(found->second) + " bytes is too short (" +
               std::to_string(wanted) + " expected)";
    return "";
}

}  // namespace

std::string record_size_problem(const ExportedObjects& objects)
{
    std::string problem = size_problem(objects, "Linkage", sizeof(GAUGESLINKAGE));
    // The ImportTable size is checked only when Linkage passes, so at most one problem is
    // returned.
    return problem.empty() ? size_problem(objects, "ImportTable", sizeof(GAUGESIMPORT)) : problem;
}

std::string linkage_problem(std::uint32_t module_id, std::uint32_t version)
{
    // The id is tested first; a module with a wrong id reports only that, whatever its version.
    if (module_id != std::uint32_t(GAUGE_MODULE_ID))
        return "wrong module id " + hex(module_id) + " (expected 0x13)";
    if (version != GAUGE_LINKAGE_VERSION)
        return "wrong linkage version " + hex(version) + " (expected 0x800)";
    return "";
}

std::string header_count_problem(std::size_t headers)
{
    if (headers == 0)
        return "linkage lists no gauge header";
    if (headers > 1)
        return "linkage lists more than one gauge header";
    return "";
}

std::string header_version_problem(std::uint32_t version)
{
    if (version != GAUGE_HEADER_VERSION)
        return "wrong gauge header version " + std::to_string(version) + " (expected 800)";
    return "";
}

}  // namespace sim
