// The cockpit page's files, built into the program from sim/web/page/.
#pragma once

#include <span>
#include <string_view>

namespace sim::web {

struct PageFile {
    std::string_view name;  // file name, as requested under /
    std::string_view content;
};

std::span<const PageFile> page_files();

}  // namespace sim::web
