// The rewrites that keep a figure's numbers within the renderer's reach.
#include "compute/svg_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace ko::desktop {
namespace {

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit, 0.12 and
// 0.38. 1.005 is stored slightly below its written value and so drops to 1. Only zeros after the
// point are trimmed, and a small negative keeps its sign as "-0".
TEST(FormatTrimmedNumber, TwoDecimalsTrimmed) {
    const struct {
        double x;
        const char* want;
    } rows[] = {{100000, "100000"}, {2.5, "2.5"},     {0.004, "0"},       {0.125, "0.12"},
                {0.375, "0.38"},    {-0.004, "-0"},   {-4000, "-4000"},   {4520, "4520"},
                {1.005, "1"},       {-100000, "-100000"}, {0.0, "0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(format_trimmed_number(row.x), row.want);
    }
}

// Numbers are held within 100000 either side of zero, and one too large for a double becomes 0. A
// number within range keeps its spelling, as "12.50" does, and only the offending part of a list
// is replaced.
TEST(LimitSvgGeometry, AttributesAndNumbers) {
    const struct {
        const char* svg;
        const char* want;
    } rows[] = {
        {R"(<rect x="200000" y="-150000" width="1e999" height="12.50"/>)",
         R"(<rect x="100000" y="-100000" width="0" height="12.50"/>)"},
        {R"(<line x1="1e6" y2="-2.5e5,3"/>)", R"(<line x1="100000" y2="-100000,3"/>)"},
        {R"(<polygon points="0,0 300000,5 -1e7,2"/>)",
         R"(<polygon points="0,0 100000,5 -100000,2"/>)"},
        // Glued to the previous attribute, or after a line break: left alone.
        {R"(<rect y="1"x="200000"/>)", R"(<rect y="1"x="200000"/>)"},
        {"<rect\nx=\"200000\"/>", "<rect\nx=\"200000\"/>"},
        {R"(<text class="x" font-size="200000">a=b</text>)",
         R"(<text class="x" font-size="200000">a=b</text>)"},
        // A value that never closes ends the rewrite.
        {R"(<rect x="200000" y="5)", R"(<rect x="100000" y="5)"},
        {R"(<g xX="200000"/>)", R"(<g xX="200000"/>)"},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.svg);
        EXPECT_EQ(limit_svg_geometry(row.svg), row.want);
    }
}

// Absolute straight paths are clipped to the canvas with 4000 units around it: x from -4000 to 520
// + 4000 = 4520, y from -4000 to 340 + 4000 = 4340. Curves and relative paths are only clamped to
// 100000, so their 5000 stays. A path wholly outside becomes a bare "M0,0", while one that needs
// no change keeps its own spacing.
TEST(LimitPath, ClipsStraightPathsAndClampsTheRest) {
    const struct {
        const char* d;
        const char* want;
    } rows[] = {
        {"M0,0 L5000,0", "M0,0 L4520,0"},
        {"M-5000,0 L5000,0", "M-4000,0 L4520,0"},
        {"M0 0 L 2999 -2999", "M0 0 L 2999 -2999"},
        {"M0,0 C1,1 2,2 5000,0", "M0,0 C1,1 2,2 5000,0"},
        {"M0,0 C1,1 2,2 500000,0", "M0,0 C1,1 2,2 100000,0"},
        {"M9000,9000 L9500,9500", "M0,0"},
        {"m0,0 l5000,0", "m0,0 l5000,0"},
        {"m0,0 l500000,0", "m0,0 l100000,0"},
        {"M0,0 5000,0 5000,5000", "M0,0 L4520,0"},
        {"M0,0 L5000,0 L5000,5000 L0,5000", "M0,0 L4520,0"},
        {"M-1e308,0 L1e308,0", "M-100000,0 L100000,0"},
        {"M0,0 L1e999,0", "M0,0 L0,0"},
        {"M0,0 L5000", "M0,0 L5000"},
        {"", ""},
        {" , ", " , "},
        {"5000,0", "5000,0"},
        {"M0,0L5000,0", "M0,0 L4520,0"},
        {"M4000,-5000 L4000,5000", "M4000,-4000 L4000,4340"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.d);
        EXPECT_EQ(limit_path(row.d), row.want);
    }
}

}  // namespace
}  // namespace ko::desktop
