// Files the host reads on a panel file's or a user's word: only regular
// files, opened without blocking (a FIFO never stalls the host), and no
// larger than a cap for their kind (a device never fills the memory).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sim/base/input_error.h"

namespace sim {

struct FileKind {
    std::string_view name;  // "bitmap", "module", ...: in messages
    std::uint64_t max_bytes;
};

constexpr std::uint64_t MIB = 1024 * 1024;

inline constexpr FileKind BITMAP_FILE{"bitmap", 64 * MIB};
inline constexpr FileKind MODULE_FILE{"module", 64 * MIB};
inline constexpr FileKind SOUND_FILE{"sound", 64 * MIB};
inline constexpr FileKind PANEL_FILE{"panel file", 16 * MIB};
inline constexpr FileKind SCENARIO_FILE{"scenario", 16 * MIB};
inline constexpr FileKind TOKEN_FILE{"token file", 16 * MIB};
inline constexpr FileKind CALLOUTS_FILE{"callouts file", 16 * MIB};
// A 100-hour flight sampled a few times a second stays well inside.
inline constexpr FileKind FLIGHT_FILE{"flight", 1024 * MIB};

// Thrown for a file that is missing, not a regular file, too large or
// unreadable; the message names the file and what is wrong.
struct FileError : InputError {
    using InputError::InputError;
};

// The whole file. Throws FileError.
std::vector<std::uint8_t> read_regular_file(const std::filesystem::path& file, const FileKind& kind);
std::string read_regular_text(const std::filesystem::path& file, const FileKind& kind);

// For a path handed on to a library that opens it itself (the dynamic
// loader, the TOML reader): the same checks without reading. Throws FileError.
void check_regular_file(const std::filesystem::path& file, const FileKind& kind);

// The problem check_regular_file would throw, or "" for a good file.
std::string regular_file_problem(const std::filesystem::path& file, const FileKind& kind);

}  // namespace sim
