// A gauge with nothing but its header: it carries the artwork under test.
#include "frame/module.h"

constinit GAUGEHDR gauge_header = {
    .gauge_header_version = 800,
    .gauge_name = "art_fixture",
};
