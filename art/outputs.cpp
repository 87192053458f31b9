/*
 * Writes every build output for a module's bitmaps. write_outputs drives it: per bitmap it writes
 * the .bmp, adds an .rc line, collects the raw DIB for the packed section and renders two
 * previews; then it writes the .rc file, the section blob, the assembler wrapper source and the
 * manifest.
 */
#include "art/outputs.h"

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "art/colour.h"
#include "art/dib.h"
#include "art/resource_section.h"
#include "host/resource_format.h"

namespace art {
namespace {

namespace fs = std::filesystem;

std::string hex(std::uint32_t id)
{
    char text[16];
    // At least four lowercase hex digits: id 10 gives 000a; larger ids simply grow longer.
    std::snprintf(text, sizeof text, "%04x", id);
    return text;
}

void write_file(const fs::path& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // A failed open leaves the stream failed, so this single check also catches files that could
    // not be created.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void write_file(const fs::path& path, const std::string& text) { write_file(path, text.data(), text.size()); }

// Quoted for a string literal of the assembler or of C++.
std::string quoted(const std::string& s)
{
    // Only quotes, backslashes and newlines are escaped; every other character passes through
    // unchanged.
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '\n') {
            out += "\\n";
            continue;
        }
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string section_source(const fs::path& blob)
{
    const std::string lines[] = {
        ".pushsection " + std::string(gauge_resources::section_name) + ",\"\",@progbits",
        ".balign 4",
        ".incbin " + quoted(blob.string()),
        ".popsection",
    };
    // Each directive is quoted with its trailing newline so the assembler sees one per line;
    // .incbin names the blob by the absolute path it was given.
    std::string out = "// Generated from the module's artwork: its bitmap resources.\n__asm__(";
    for (const std::string& line : lines)
        out += "\n    " + quoted(line + "\n");
    return out + ");\n";
}

void write_preview(const fs::path& path, const BuiltBitmap& b, int scale)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.width * scale, b.height * scale);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    Colour panel = colours::panel_grey;
    // Panel grey packed as 0x00RRGGBB, the word layout of CAIRO_FORMAT_RGB24, so transparent
    // pixels show over the panel colour.
    std::uint32_t backdrop = std::uint32_t(panel.r * 255) << 16 | std::uint32_t(panel.g * 255) << 8 |
                             std::uint32_t(panel.b * 255);
    for (int y = 0; y < b.height * scale; ++y) {
        auto row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < b.width * scale; ++x) {
            // Each source pixel fills a scale-by-scale block: with scale 8, preview pixel (17, 9)
            // reads source pixel (2, 1).
            Rgb c = b.shown[std::size_t(y / scale) * b.width + x / scale];
            // Exact black stands for transparency, which relies on visible colours never being
            // stored as black.
            bool transparent = c == transparent_black;
            row[x] = transparent ? backdrop : std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
        }
    }
    // Tells cairo its pixel data was changed directly, before the PNG is written from it.
    cairo_surface_mark_dirty(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

std::string manifest(const std::vector<BuiltBitmap>& bitmaps)
{
    std::string out;
    for (const BuiltBitmap& b : bitmaps) {
        // One header line per bitmap, then one text row per pixel row: # for visible, . for
        // transparent.
        out += "bitmap " + std::to_string(b.id) + " " + std::to_string(b.width) + " " + std::to_string(b.height) +
               " " + std::to_string(b.depth) + "\n";
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x)
                out += b.visible[std::size_t(y) * b.width + x] ? '#' : '.';
            out += '\n';
        }
    }
    return out;
}

}  // namespace

void write_outputs(const fs::path& dir, const std::vector<BuiltBitmap>& bitmaps)
{
    fs::create_directories(dir / "preview");
    std::string rc;
    std::vector<Resource> resources;
    for (const BuiltBitmap& b : bitmaps) {
        fs::path bmp = fs::absolute(dir / ("bitmap_" + hex(b.id) + ".bmp"));
        auto file = bmp_file(b.dib);
        write_file(bmp, file.data(), file.size());
        // The path is written with forward slashes and quoted for the resource script.
        rc += std::to_string(b.id) + " BITMAP " + quoted(bmp.generic_string()) + "\n";
        // The section takes the DIB without the 14-byte file header, the form a BITMAP resource
        // holds.
        resources.push_back({b.id, b.dib});
        write_preview(dir / "preview" / (hex(b.id) + ".png"), b, 1);
        write_preview(dir / "preview" / (hex(b.id) + "_x8.png"), b, 8);
    }
    write_file(dir / "resources.rc", rc);

    fs::path blob = fs::absolute(dir / "gauge_resources.bin");
    auto section = pack_resource_section(resources);
    write_file(blob, section.data(), section.size());
    write_file(dir / "gauge_resources.cpp", section_source(blob));
    write_file(dir / "manifest.txt", manifest(bitmaps));
}

}  // namespace art
