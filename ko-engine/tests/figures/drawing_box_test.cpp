#include "figures/drawing_box.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ko::figures {
namespace {

TEST(DrawingBox, HoldsTheViewBoxWidenedByFourThousand) {
    EXPECT_TRUE(inside_drawing_box(0, 0));
    EXPECT_TRUE(inside_drawing_box(-4000, -4000));
    EXPECT_TRUE(inside_drawing_box(4520, 4340));
    EXPECT_FALSE(inside_drawing_box(-4000.1, 0));
    EXPECT_FALSE(inside_drawing_box(0, 4340.1));
    EXPECT_FALSE(inside_drawing_box(NAN, 0));
    EXPECT_FALSE(inside_drawing_box(0, INFINITY));
}

TEST(DrawingBox, ClipsASegmentToThePartInside) {
    struct Case {
        const char* what;
        double x, y, dx, dy;
        std::optional<std::pair<double, double>> part;
    };
    const Case cases[] = {
        {"inside", 0, 0, 100, 100, std::pair{0.0, 1.0}},
        {"leaving at the top", 0, 0, 0, -8000, std::pair{0.0, 0.5}},
        {"crossing the whole box", -8000, 0, 16000, 0, std::pair{0.25, 0.78250}},
        {"beside it", 5000, 0, 0, 100, std::nullopt},
        {"towards it but short", -6000, 0, 1000, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto part = clip_to_drawing_box(c.x, c.y, c.dx, c.dy);
        ASSERT_EQ(part.has_value(), c.part.has_value()) << c.what;
        if (!part) continue;
        EXPECT_DOUBLE_EQ(part->first, c.part->first) << c.what;
        EXPECT_DOUBLE_EQ(part->second, c.part->second) << c.what;
    }
    // Any box: the segment from (0, 5) to (10, 5) meets x 2..4.
    const auto part = clip_segment(Box{2, 0, 4, 10}, 0, 5, 10, 0);
    ASSERT_TRUE(part);
    EXPECT_DOUBLE_EQ(part->first, 0.2);
    EXPECT_DOUBLE_EQ(part->second, 0.4);
}

TEST(DrawingBox, ACutEndLiesOnTheEdgeHoweverFarTheSegmentReaches) {
    // From far above to far below: x + t dx would round the cut ends to 0.
    const auto upright = clip_to_box(DRAWING_BOX, {106.2, -1.5e74, 116.4, 1.5e74});
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->y1, -4000.0);
    EXPECT_EQ(upright->y2, 4340.0);
    EXPECT_NEAR(upright->x1, 111.3, 1e-9);
    // An end inside is kept as it is, to the last bit.
    const auto half = clip_to_box(DRAWING_BOX, {0.1, 0.7, 0.3, -1e10});
    ASSERT_TRUE(half);
    EXPECT_EQ(half->x1, 0.1);
    EXPECT_EQ(half->y1, 0.7);
    EXPECT_EQ(half->y2, -4000.0);
    // Both ends far above: the cut's rounding would keep a point at t = 1.
    EXPECT_FALSE(
        clip_to_box(DRAWING_BOX, {96, -1.6095796008979167e98, 106.2, -1.477216496763637e74}));
    const auto down = clip_to_box(DRAWING_BOX, {126.6, -1.1862657986339473e26, 136.8, 161});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->y1, -4000.0);
    EXPECT_EQ(down->y2, 161.0);
    // Not finite, or too far apart for their difference: nothing.
    EXPECT_FALSE(clip_to_box(DRAWING_BOX, {0, 0, NAN, 0}));
    EXPECT_FALSE(clip_to_box(DRAWING_BOX, {0, -1.7e308, 0, 1.7e308}));
    EXPECT_FALSE(clip_to_box(DRAWING_BOX, {5000, 0, 6000, 0}));
}

}  // namespace
}  // namespace ko::figures
