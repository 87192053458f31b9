#include "sim/loader/module.h"

#include "host/constants.h"
#include "sim/loader/module_image.h"
#include "sim/loader/system.h"
#include "sim/loader/windows_gauges.h"
#include "sim/base/text.h"

namespace sim {

namespace {

void check(bool condition, const std::filesystem::path& path, const std::string& problem)
{
    if (!condition)
        throw ModuleError(path.string() + ": " + problem);
}

// An exported record of the module must be as large as the host reads it.
void check_size(const ExportedObjects& objects, const char* name, std::size_t wanted, const std::filesystem::path& path)
{
    auto found = objects.find(name);
    if (found != objects.end() && found->second < wanted)
        throw ModuleError(path.string() + ": " + name + " record of " + std::to_string(found->second) +
                          " bytes is too short (" + std::to_string(wanted) + " expected)");
}

}  // namespace

Module::Module(const std::filesystem::path& directory, const std::string& deliverable)
    : Module((check(deliverable.find('/') == std::string::npos && !deliverable.empty(), directory / (deliverable + ".gau"),
                    "a gauge is named by its deliverable name, not a path"),
              deliverable),
             directory / (deliverable + ".gau"))
{
}

Module::Module(std::string name, const std::filesystem::path& file) : deliverable_(std::move(name)), path_(file)
{
    std::error_code error;
    check(std::filesystem::is_regular_file(path_, error), path_, "no such gauge module");

#ifndef _WIN32
    check(!windows_module_file(path_), path_,
          "this is a Windows DLL; the Linux host loads the Linux build's modules (build/linux/gauges)");
#endif
    ExportedObjects objects;
    try {
        objects = system::check_module_file(path_);
    } catch (const ResourceError& bad) {
        std::string reason = bad.what();
        if (reason.starts_with(path_.string() + ": "))
            reason.erase(0, path_.string().size() + 2);
        throw ModuleError(path_.string() + ": not a gauge module (" + reason + "), not loaded");
    }
    check_size(objects, "Linkage", sizeof(GAUGESLINKAGE), path_);
    check_size(objects, "ImportTable", sizeof(GAUGESIMPORT), path_);

    std::string reason;
    library_ = system::open_library(path_, reason);
    if (!library_)
        throw ModuleError(path_.string() + ": not a gauge module (" + reason + ")");
    try {
        linkage_ = static_cast<GAUGESLINKAGE*>(system::library_symbol(library_, "Linkage"));
        import_table_ = static_cast<GAUGESIMPORT*>(system::library_symbol(library_, "ImportTable"));
        check(linkage_ != nullptr, path_, "not a gauge module (no Linkage record)");
        check(import_table_ != nullptr, path_, "not a gauge module (no ImportTable record)");
        image_ = std::make_unique<ModuleImage>(library_);
        const ModuleImage& image = *image_;
        check(image.readable(linkage_, sizeof *linkage_), path_, "Linkage record lies outside the module");
        check(linkage_->ModuleID == GAUGE_MODULE_ID, path_,
              "wrong module id " + hex((std::uint32_t)linkage_->ModuleID) + " (expected 0x13)");
        check(linkage_->ModuleVersion == GAUGE_LINKAGE_VERSION, path_,
              "wrong linkage version " + hex(linkage_->ModuleVersion) + " (expected 0x800)");
        check(linkage_->gauge_header_ptr[0] != nullptr, path_, "linkage lists no gauge header");
        check(linkage_->gauge_header_ptr[1] == nullptr, path_, "linkage lists more than one gauge header");
        header_ = linkage_->gauge_header_ptr[0];
        check(image.readable(header_, sizeof *header_), path_, "gauge header lies outside the module");
        check(header_->gauge_header_version == GAUGE_HEADER_VERSION, path_,
              "wrong gauge header version " + std::to_string(header_->gauge_header_version) + " (expected 800)");
        check(import_table_->PANELSentry.fnID == PANELS_IMPORT_ID, path_, "import table has no PANELS entry");
        const std::string bad_pointer = check_gauge_pointers(image, linkage_, import_table_);
        check(bad_pointer.empty(), path_, bad_pointer);
        check(header_->elements_list != nullptr && *header_->elements_list != nullptr, path_,
              "gauge header has no element tree");
        check(header_->gauge_name != nullptr, path_, "gauge header has no gauge name");
    } catch (...) {
        system::close_library(library_);
        throw;
    }
}

Module::~Module()
{
    if (library_)
        system::close_library(library_);
}

ModuleResources Module::read_resources() const
{
    return system::library_resources(library_, path_);
}

}  // namespace sim
