/*
 * Opens a gauge module and checks it in stages, each failure a ModuleError naming the path. It
 * checks the deliverable name, that the file exists and is regular, that it is not a Windows DLL
 * (off Windows), the file-level checks of check_module_file and the record size rule. Only then is
 * the library loaded, and its Linkage, header and import table are checked in memory. A failure
 * after loading closes the library before it rethrows; otherwise the destructor closes it.
 */
#include "sim/loader/module.h"

#include "host/constants.h"
#include "sim/base/file_reading.h"
#include "sim/loader/module_image.h"
#include "sim/loader/module_rules.h"
#include "sim/loader/system.h"
#include "sim/loader/windows_gauges.h"

namespace sim {

namespace {

void check(bool condition, const std::filesystem::path& path, const std::string& problem)
{
    if (!condition)
        throw ModuleError(path.string() + ": " + problem);
}

void check_rule(const std::string& problem, const std::filesystem::path& path)
{
    check(problem.empty(), path, problem);
}

}  // namespace

// The comma expression runs the name check before the other constructor is entered, so an empty
// name or one with a slash is refused before any file is touched.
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
    // The error_code form does not throw, so a path that cannot be examined also reads as missing.
    check(std::filesystem::exists(path_, error), path_, "no such gauge module");
    // A folder, a FIFO or a device is refused before anything opens it.
    try {
        check_regular_file(path_, MODULE_FILE);
    } catch (const FileError& bad) {
        // Converted so that callers catch one error type for every refusal.
        throw ModuleError(bad.what());
    }

#ifndef _WIN32
    check(!windows_module_file(path_), path_,
          "this is a Windows DLL; the Linux host loads the Linux build's modules (build/linux/gauges)");
#endif
    ExportedObjects objects;
    try {
        objects = system::check_module_file(path_);
    } catch (const ResourceError& bad) {
        std::string reason = bad.what();
        // Drops a leading "path: " from the file checks' message so the path is not printed twice:
        // "/g/a.gau: header runs past the end" becomes "/g/a.gau: not a gauge module (header runs
        // past the end), not loaded".
        if (reason.starts_with(path_.string() + ": "))
            reason.erase(0, path_.string().size() + 2);
        throw ModuleError(path_.string() + ": not a gauge module (" + reason + "), not loaded");
    }
    check_rule(record_size_problem(objects), path_);

    std::string reason;
    library_ = system::open_library(path_, reason);
    if (!library_)
        throw ModuleError(path_.string() + ": not a gauge module (" + reason + ")");
    // Every check after opening is inside this block because a throwing constructor never runs the
    // destructor; without the catch, a refused module would stay loaded.
    try {
        linkage_ = static_cast<GAUGESLINKAGE*>(system::library_symbol(library_, "Linkage"));
        import_table_ = static_cast<GAUGESIMPORT*>(system::library_symbol(library_, "ImportTable"));
        check(linkage_ != nullptr, path_, "not a gauge module (no Linkage record)");
        check(import_table_ != nullptr, path_, "not a gauge module (no ImportTable record)");
        image_ = std::make_unique<ModuleImage>(library_);
        const ModuleImage& image = *image_;
        // Tested before any field of the record is read through `linkage_`.
        check(image.readable(linkage_, sizeof *linkage_), path_, "Linkage record lies outside the module");
        check_rule(linkage_problem(std::uint32_t(linkage_->ModuleID), linkage_->ModuleVersion), path_);
        const GAUGEHDR* const* headers = linkage_->gauge_header_ptr;
        // Counts only to 2: `headers[1]` is read only when `headers[0]` is non-null, because `?:`
        // evaluates just the branch it picks.
        check_rule(header_count_problem(!headers[0] ? 0 : !headers[1] ? 1 : 2), path_);
        header_ = linkage_->gauge_header_ptr[0];
        // Tested before `gauge_header_version` is read through `header_`.
        check(image.readable(header_, sizeof *header_), path_, "gauge header lies outside the module");
        check_rule(header_version_problem(header_->gauge_header_version), path_);
        check(import_table_->PANELSentry.fnID == PANELS_IMPORT_ID, path_, "import table has no PANELS entry");
        const std::string bad_pointer = check_gauge_pointers(image, linkage_, import_table_);
        check(bad_pointer.empty(), path_, bad_pointer);
        // `&&` reads the first element only when the list pointer is non-null.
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
    // Closes the library the constructor opened; a constructor that threw has closed its own
    // already.
    if (library_)
        system::close_library(library_);
}

ModuleResources Module::read_resources() const
{
    return system::library_resources(library_, path_);
}

}  // namespace sim
