// Little-endian fields of a file's bytes, or of a range of them: every read
// is checked against the end, and a failure is a ResourceError that names
// what the range is.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "sim/base/text.h"
#include "sim/loader/resources.h"

namespace sim {

// Holds a span, not a copy, so the bytes it views must outlive it; `what_` is put in front of
// every failure message so the message names the range.
class Bytes {
public:
    Bytes(std::span<const std::uint8_t> data, std::string what) : data_(data), what_(std::move(what)) {}

    std::size_t size() const { return data_.size(); }
    const std::string& what() const { return what_; }

    [[noreturn]] void fail(const std::string& problem) const { throw ResourceError(what_ + ": " + problem); }

    std::span<const std::uint8_t> slice(std::uint64_t offset, std::uint64_t length, std::string_view field) const
    {
        // Comparing `length` against `size - offset` rather than `offset + length` against `size`
        // cannot overflow: with 100 bytes, offset 10 and length 2^64-5, the sum would wrap to 5
        // and pass, while here 2^64-5 > 90 fails.
        if (offset > data_.size() || length > data_.size() - offset)
            fail(std::string(field) + " (" + std::to_string(length) + " bytes at " + hex(offset) +
                 ") runs past the end (" + std::to_string(data_.size()) + " bytes)");
        return data_.subspan(offset, length);
    }

    std::uint64_t uint(std::uint64_t offset, int bytes, std::string_view field) const
    {
        auto s = slice(offset, bytes, field);
        std::uint64_t v = 0;
        // Little-endian: it starts from the last byte and shifts each earlier one in below it, so
        // the bytes 0x34 0x12 give 0x1234; `bytes` must be 1 to 8 for the value to fit.
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | s[i];
        return v;
    }
    std::uint32_t u16(std::uint64_t offset, std::string_view field) const { return std::uint32_t(uint(offset, 2, field)); }
    std::uint32_t u32(std::uint64_t offset, std::string_view field) const { return std::uint32_t(uint(offset, 4, field)); }
    std::uint64_t u64(std::uint64_t offset, std::string_view field) const { return uint(offset, 8, field); }

    bool starts_with(std::string_view prefix) const
    {
        return data_.size() >= prefix.size() && std::memcmp(data_.data(), prefix.data(), prefix.size()) == 0;
    }

private:
    std::span<const std::uint8_t> data_;
    std::string what_;
};

}  // namespace sim
