// The file each window's face is written to, beside panel.cfg.
#pragma once

#include <cstdio>
#include <string>

namespace art {

inline std::string face_file_name(int window_number)
{
    char name[32];
    std::snprintf(name, sizeof name, "panel_face_%02d.bmp", window_number);
    return name;
}

}  // namespace art
