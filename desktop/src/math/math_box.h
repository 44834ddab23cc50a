// The typesetter's product: a box of drawing shapes placed around a baseline.
// Inside a box x grows to the right and y downward; the origin is the left end
// of the baseline, `height` reaches above it (negative y), `depth` below. All
// lengths are points of the GUI, in single precision as the toolkit draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ko::desktop {

struct MathColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const MathColor&, const MathColor&) = default;
};

struct MathPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const MathPoint&, const MathPoint&) = default;
};

// One line of text laid out by the toolkit, in the colour chosen then. Shared:
// the toolkit's text cache may hold the same layout.
struct MathGalley {
    std::string text;
    std::string family;              // "math", "math-it", "math-bf" or "prose"
    float size = 0;                  // points
    MathColor color;
    float width = 0;                 // of the laid-out text's bounding rectangle
    std::optional<float> baseline;   // of the first glyph, from the top; empty without a glyph
};

// What to draw. Every shape but Text takes its colour when the box is painted.
struct MathShape {
    struct Text {
        std::shared_ptr<const MathGalley> galley;
        MathPoint pos;  // the galley's top-left corner
    };
    struct Rect {
        MathPoint min, max;  // filled, square corners
    };
    struct Polyline {
        std::vector<MathPoint> points;  // open path
        float stroke_width = 0;
    };
    struct Dot {
        MathPoint center;  // filled circle
        float radius = 0;
    };
    struct Ring {
        MathPoint center;  // circle outline, no fill
        float radius = 0;
        float stroke_width = 0;
    };
    std::variant<Text, Rect, Polyline, Dot, Ring> shape;
};

// The empty box has no shapes and zeros everywhere.
struct MathBox {
    std::vector<MathShape> shapes;
    float width = 0;   // advance width
    float height = 0;  // extent above the baseline
    float depth = 0;   // extent below the baseline
    // Only an identifier of exactly one character: scripts, primes and accents
    // move right after it to clear its slant. Every composite box is false.
    bool single_letter = false;
};

// The shape moved by (dx, dy).
[[nodiscard]] MathShape shifted(MathShape shape, float dx, float dy);

// Moves every shape of source into target shifted by (dx, dy), and raises
// target's height to at least source.height - dy and its depth to at least
// source.depth + dy. Width and single_letter stay: the caller sets the width.
void place_box(MathBox& target, MathBox&& source, float dx, float dy);

}  // namespace ko::desktop
