// One gauge module loaded from disk: its library, its two exported records
// and its gauge header.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/records.h"
#include "sim/base/input_error.h"
#include "sim/loader/module_image.h"
#include "sim/loader/resources.h"

namespace sim {

class ModuleError : public InputError {
public:
    using InputError::InputError;
};

class Module {
public:
    // Loads <directory>/<deliverable>.gau and checks its linkage; throws
    // ModuleError naming the file when it is missing, not a regular file,
    // not a module, or of the wrong linkage.
    Module(const std::filesystem::path& directory, const std::string& deliverable);
    // Loads the module in `file` (a panel file's folder\module) under `name`.
    Module(std::string name, const std::filesystem::path& file);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& deliverable() const { return deliverable_; }
    const std::filesystem::path& path() const { return path_; }
    GAUGESIMPORT& import_table() const { return *import_table_; }
    GAUGEHDR& header() const { return *header_; }
    // Its bitmap resources; throws ResourceError.
    ModuleResources read_resources() const;
    // Where the module lies in memory, to check pointers it hands the host.
    const ModuleImage& image() const { return *image_; }

private:
    std::string deliverable_;
    std::filesystem::path path_;
    void* library_ = nullptr;
    GAUGESLINKAGE* linkage_ = nullptr;
    GAUGESIMPORT* import_table_ = nullptr;
    GAUGEHDR* header_ = nullptr;
    std::unique_ptr<ModuleImage> image_;
};

}  // namespace sim
