// The screen ahead of the Weber optimality test: a point it passes over must
// fail the exact test, on spread, clustered, tiny and huge point sets and at
// the test's own boundary, and it stays out of small or out-of-range sets.
#include "procedures/facility_location/resultant_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "num/hypot.h"
#include "procedures/val_list.h"
#include "py/list_value.h"

namespace ie::procedures {
namespace {

FloatList floats(const std::vector<double>& values) {
    return *FloatList::read(Val(ko::py::new_float_list_value(values)));
}

struct PointSet {
    std::string name;
    std::vector<double> x, y, w;
};

// The exact test's resultant, its pulls summed in point order as the body
// sums them.
double exact_resultant(const PointSet& p, std::size_t i) {
    double rx = 0.0;
    double ry = 0.0;
    for (std::size_t j = 0; j < p.x.size(); ++j) {
        if (j == i) continue;
        const double d = ko::num::hypot_kernel(p.x[i] - p.x[j], p.y[i] - p.y[j]);
        rx += p.w[j] * (p.x[i] - p.x[j]) / d;
        ry += p.w[j] * (p.y[i] - p.y[j]) / d;
    }
    return ko::num::hypot_kernel(rx, ry);
}

PointSet random_set(std::string name, std::size_t n, double scale, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> coordinate(-scale, scale);
    std::uniform_real_distribution<double> load(0.0, 10.0);
    PointSet p{std::move(name), {}, {}, {}};
    for (std::size_t i = 0; i < n; ++i) {
        p.x.push_back(coordinate(gen));
        p.y.push_back(coordinate(gen));
        p.w.push_back(load(gen));
    }
    return p;
}

// Counts the points the screen passes over, failing for any the exact test
// would find optimal.
std::size_t screened_points(const PointSet& p) {
    const FloatList x = floats(p.x);
    const FloatList y = floats(p.y);
    const FloatList w = floats(p.w);
    const ResultantScreen screen(x, y, w);
    std::size_t screened = 0;
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        if (!screen.certainly_pulled_off(i)) continue;
        ++screened;
        EXPECT_GT(exact_resultant(p, i), p.w[i]) << p.name << ", point " << i;
    }
    return screened;
}

TEST(ResultantScreen, PassesOverOnlyPointsTheExactTestFails) {
    std::vector<PointSet> sets = {
        random_set("spread", 300, 100.0, 1),
        random_set("tiny coordinates", 300, 1e-120, 2),
        random_set("huge coordinates", 300, 1e149, 3),
    };
    // A cluster with one heavy point: the heavy one passes the exact test,
    // the rest are pulled towards it.
    PointSet cluster = random_set("cluster around a heavy point", 200, 1.0, 4);
    cluster.w[120] = 5000.0;
    sets.push_back(cluster);
    for (const PointSet& p : sets) {
        SCOPED_TRACE(p.name);
        // Nearly every point of these sets is far from its boundary.
        EXPECT_GE(screened_points(p), p.x.size() * 9 / 10);
    }
    EXPECT_LT(screened_points(sets[3]), sets[3].x.size());

    // Loads so small that pulls underflow: the first point, with 50 points
    // close on its left and 50 far on its right, is pulled both ways alike in
    // the exact test, while the screen's load over distance of each far point
    // is below the smallest subnormal.
    PointSet tiny{"underflowing pulls", {0.0}, {0.0}, {1e-180}};
    for (int k = 1; k <= 50; ++k) {
        tiny.x.push_back(-1e-10 * k);
        tiny.y.push_back(1e-12 * k);
        tiny.w.push_back(1e-180);
        tiny.x.push_back(1e149 * k);
        tiny.y.push_back(-1e147 * k);
        tiny.w.push_back(1e-180);
    }
    screened_points(tiny);
    PointSet faint = random_set("loads near 1e-250", 200, 1e-100, 10);
    for (double& w : faint.w)
        w *= 1e-250;
    screened_points(faint);
}

TEST(ResultantScreen, LeavesTheBoundaryToTheExactTest) {
    // 100 points on a line with equal loads: the two middle points have a
    // resultant exactly as long as their load, and pass the exact test.
    PointSet line{"line", {}, std::vector<double>(100, 0.0), std::vector<double>(100, 1.0)};
    for (int i = 0; i < 100; ++i)
        line.x.push_back(i);
    EXPECT_EQ(screened_points(line), 98u);

    // Each point's load set to its exact resultant, or one unit in the last
    // place below it: none is clear of the bound, so none is passed over.
    PointSet spread = random_set("loads at the boundary", 100, 50.0, 5);
    for (std::size_t i = 0; i < spread.x.size(); ++i) {
        PointSet at = spread;
        at.w[i] = exact_resultant(spread, i);
        PointSet below = at;
        below.w[i] = std::nextafter(at.w[i], 0.0);
        for (const PointSet* p : {&at, &below}) {
            const FloatList x = floats(p->x), y = floats(p->y), w = floats(p->w);
            EXPECT_FALSE(ResultantScreen(x, y, w).certainly_pulled_off(i)) << "point " << i;
        }
    }
}

// Small sets take the exact test at every point; sets of any magnitudes are
// screened as sets of one, each point passed over failing the exact test.
TEST(ResultantScreen, StaysOutOfSmallSetsAndScreensEveryMagnitude) {
    PointSet small = random_set("small", SCREEN_FROM_POINTS - 1, 100.0, 6);
    EXPECT_EQ(screened_points(small), 0u);

    PointSet far = random_set("a coordinate beyond 1e150", 100, 100.0, 7);
    far.y[40] = 2e150;
    EXPECT_GE(screened_points(far), 90u);

    PointSet heavy = random_set("a load beyond 1e150", 100, 100.0, 8);
    heavy.w[3] = 2e150;
    EXPECT_GE(screened_points(heavy), 90u);

    // Seven groups at 1e-300 ... 1e300, a light load of 1e-170 among loads
    // near 1e150, coordinates to 1e307 with one at 1e-300.
    PointSet groups = random_set("seven groups at 1e-300 ... 1e300", 210, 1.0, 11);
    for (std::size_t i = 0; i < groups.x.size(); ++i) {
        const double magnitude = std::pow(10.0, -300.0 + 100.0 * static_cast<double>(i / 30));
        groups.x[i] *= magnitude;
        groups.y[i] *= magnitude;
    }
    EXPECT_GE(screened_points(groups), 190u);
    PointSet loads = random_set("loads near 1e150, one at 1e-170", 200, 1000.0, 12);
    for (double& w : loads.w)
        w *= 1e150;
    loads.w[7] = 1e-170;
    EXPECT_GE(screened_points(loads), 180u);
    PointSet wide = random_set("coordinates to 1e307, one at 1e-300", 200, 1e307, 13);
    wide.x[5] = 1e-300;
    EXPECT_GE(screened_points(wide), 180u);

    // Two points closer than the plain square can tell: each of them takes
    // the exact test; the others are still screened.
    PointSet close = random_set("two points 1e-160 apart", 100, 1.0, 9);
    close.x[10] = 0.5;
    close.y[10] = 0.5;
    close.x[11] = 0.5 + 1e-160;
    close.y[11] = 0.5;
    const FloatList x = floats(close.x), y = floats(close.y), w = floats(close.w);
    const ResultantScreen screen(x, y, w);
    EXPECT_FALSE(screen.certainly_pulled_off(10));
    EXPECT_FALSE(screen.certainly_pulled_off(11));
    EXPECT_GE(screened_points(close), 80u);
}

}  // namespace
}  // namespace ie::procedures
