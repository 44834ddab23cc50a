// Painting a laid-out box through whatever draws: the toolkit's clipped draw
// list in the window, a recorder in the tests.
#pragma once

#include <span>
#include <vector>

#include "math/math_box.h"

namespace ko::desktop {

class MathPainter {
  public:
    virtual ~MathPainter() = default;
    // The galley in its own colour; `fallback` only for a text without one.
    virtual void text(const MathGalley& galley, MathPoint pos, MathColor fallback) = 0;
    virtual void rect(MathPoint min, MathPoint max, MathColor color) = 0;  // filled, square
    virtual void polyline(std::span<const MathPoint> points, float stroke_width,
                          MathColor color) = 0;                            // open, no fill
    virtual void dot(MathPoint center, float radius, MathColor color) = 0;  // filled circle
    virtual void ring(MathPoint center, float radius, float stroke_width,
                      MathColor color) = 0;                                 // outline only
};

// Every shape shifted by origin, in the colour. A path without points, or with
// a stroke of 0 or less, draws nothing.
void paint_math_box(MathPainter& painter, const std::vector<MathShape>& shapes, MathColor color,
                    MathPoint origin);

}  // namespace ko::desktop
