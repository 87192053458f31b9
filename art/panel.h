// The recurring pieces of the panel: buttons, lamps, readout windows,
// knobs and instrument bezels, in one consistent look (light from the top
// left, grey-black panel, white markings).
#pragma once

#include "art/canvas.h"
#include "art/colour.h"
#include "art/geometry.h"

namespace art {

// A square push button: a dark rim, a bevel lit from the top left, and a
// face with a slight top-to-bottom gradient.
struct ButtonLook {
    Colour face = colours::button_grey;
    double corner = 2;
    double rim = 1;    // dark outline, pixels
    double bevel = 1;  // lit and shaded edge, pixels
};
void push_button(Canvas& c, Rect r, ButtonLook look);
// The face left inside a push_button's rim and bevel.
Rect button_face(Rect r, ButtonLook look);

// An annunciator or mode lamp: lit, a bright colour glowing from the
// centre; unlit, the same colour dark behind its lens.
void lamp(Canvas& c, Rect r, Colour colour, bool lit, double corner = 1.5);

// A recessed window for digital readouts: a dark field inside a shaded
// frame.
void readout_window(Canvas& c, Rect r);

// A round knob seen from above: a knurled rim and a lighter cap.
void knob(Canvas& c, Point centre, double radius, Colour colour = colours::panel_dark);

// A round instrument bezel: a dark ring with a faint highlight, around a
// black face of the given radius.
void bezel(Canvas& c, Point centre, double face_radius, double bezel_width);

}  // namespace art
