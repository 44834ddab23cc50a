// What the DejaVu faces the program carries draw for one character: whether
// a face holds it, how far it moves the pen and where its ink lies. A
// character no carried face holds is drawn as a box holding its code, wider
// than a monospace digit and reaching below the baseline.
#pragma once

#include "figures/text_measure.h"

namespace ko::figures {

// One character as drawn, in em, from the pen on the baseline (y upwards):
// the pen's advance and the box of the glyph's ink. The advance is the
// face's own for ASCII and for a monospace glyph; for any other character it
// is at least the face's widest ASCII advance and the widest glyph of the
// character's block, so that a text is never measured narrower than drawn.
struct DrawnGlyph {
    double advance = 0.0;
    double x_min = 0.0;
    double y_min = 0.0;
    double x_max = 0.0;
    double y_max = 0.0;
};

[[nodiscard]] DrawnGlyph drawn_glyph(char32_t c, TextFace face);

// Whether the face (the monospace one with its sans fallback) holds c.
[[nodiscard]] bool face_holds(char32_t c, TextFace face);

}  // namespace ko::figures
