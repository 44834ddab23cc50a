// The Weber location against a minimiser of its own: random sets of demand
// points in the layouts where Weiszfeld's iteration goes wrong or slow (a
// centroid on or beside a point that is not optimal, near-twins, a heavy
// point just short of optimal), in symmetric ones (circles, rings, lattices),
// in plain ones, and at the float limits. Every answer is the minimiser; a
// layout at the float limits is refused only where no double prints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "facility_location/demand_points.h"
#include "procedures/facility_location/weber_location.h"
#include "procedures/test_support.h"
#include "pybuiltins/subscript.h"

namespace ie::procedures {
namespace {

using namespace facility_location_testing;

struct Points {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> w;
};

// ---- the minimiser of the test's own --------------------------------------
//
// The total is convex, so along any line its derivative rises: y*(x), the
// minimiser over y for a fixed x, is found by bisecting the sign of df/dy,
// and x* by bisecting the sign of df/dx at (x, y*(x)), the slope of the
// lower envelope. A term whose point is hit exactly contributes its
// subgradient [-w, w]. All in long double.

long double total(const Points& p, long double px, long double py) {
    long double t = 0.0L;
    for (std::size_t i = 0; i < p.x.size(); ++i)
        t += p.w[i] * std::hypot(px - p.x[i], py - p.y[i]);
    return t;
}

// The sign of the total's slope along axis `along_y` at (px, py); 0 when the
// subgradient holds 0.
int slope_sign(const Points& p, long double px, long double py, bool along_y) {
    long double g = 0.0L;
    long double other = 0.0L;
    long double pinned = 0.0L;
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        const long double dx = px - p.x[i];
        const long double dy = py - p.y[i];
        const long double d = std::hypot(dx, dy);
        if (d == 0.0L) {
            pinned += p.w[i];
            continue;
        }
        g += p.w[i] * (along_y ? dy : dx) / d;
        other += p.w[i] * (along_y ? dx : dy) / d;
    }
    if (pinned > 0.0L && std::hypot(g, other) <= pinned) return 0;
    if (g > pinned) return 1;
    if (g < -pinned) return -1;
    return 0;
}

// Bisects to 1e-21 of the bracket, far below the 1e-9 the answers are held to.
template <class Sign>
long double bisect(long double lo, long double hi, Sign sign) {
    const long double width = (hi - lo) * 1e-21L;
    while (hi - lo > width) {
        const long double mid = lo + (hi - lo) / 2.0L;
        if (mid <= lo || mid >= hi) break;
        const int s = sign(mid);
        if (s == 0) return mid;
        (s > 0 ? hi : lo) = mid;
    }
    return lo + (hi - lo) / 2.0L;
}

struct Minimum {
    long double x;
    long double y;
    long double total;
};

// Within the box of `box`'s points, where the minimiser lies: p's own by
// default.
Minimum minimiser(const Points& p, const Points* box = nullptr) {
    const auto [x_lo, x_hi] = std::ranges::minmax((box ? *box : p).x);
    const auto [y_lo, y_hi] = std::ranges::minmax((box ? *box : p).y);
    auto best_y = [&](long double px) {
        return bisect(y_lo, y_hi, [&](long double py) { return slope_sign(p, px, py, true); });
    };
    const long double x =
        bisect(x_lo, x_hi, [&](long double px) { return slope_sign(p, px, best_y(px), false); });
    const long double y = best_y(x);
    return {x, y, total(p, x, y)};
}

// ---- the layouts ----------------------------------------------------------

class Layouts {
  public:
    explicit Layouts(unsigned seed) : random_(seed) {}

    std::size_t count(std::size_t most) {
        // Mostly small sets, now and then a large one.
        if (uniform(0, 1) < 0.1) return static_cast<std::size_t>(uniform(50, most));
        return static_cast<std::size_t>(uniform(2, 12));
    }

    Points spread(std::size_t n, double magnitude) {
        Points p;
        for (std::size_t i = 0; i < n; ++i)
            add(p, uniform(-magnitude, magnitude), uniform(-magnitude, magnitude),
                uniform(0.1, 10.0));
        return p;
    }

    Points clustered(std::size_t n) {
        Points p;
        const int clusters = 1 + static_cast<int>(uniform(0, 3));
        std::vector<double> cx, cy;
        for (int c = 0; c < clusters; ++c) {
            cx.push_back(uniform(-100, 100));
            cy.push_back(uniform(-100, 100));
        }
        std::normal_distribution<double> spread(0.0, std::pow(10.0, uniform(-6, 1)));
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t c = i % cx.size();
            add(p, cx[c] + spread(random_), cy[c] + spread(random_), uniform(0.1, 10.0));
        }
        return p;
    }

    Points on_a_line(std::size_t n) {
        Points p;
        const double slope = uniform(-3, 3);
        const double offset = uniform(-10, 10);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = uniform(-50, 50);
            add(p, t, offset + slope * t, uniform(0.1, 10.0));
        }
        return p;
    }

    // A point of small load on the load-weighted centroid of the others, or a
    // few units in the last place beside it.
    Points centroid_on_a_point(std::size_t n) {
        Points p = spread(std::max<std::size_t>(n, 3), 10.0);
        // With its own load the point stays on the centroid of all of them.
        auto [x, y] = centroid(p);
        const double load =
            std::accumulate(p.w.begin(), p.w.end(), 0.0) * std::pow(10.0, uniform(-4, -1));
        const int ulps = static_cast<int>(uniform(-4, 5));
        for (int k = 0; k < std::abs(ulps); ++k)
            x = std::nextafter(x, ulps > 0 ? 1e300 : -1e300);
        add(p, x, y, load);
        return p;
    }

    // Two points 1e-300 ... 1e-12 apart at the origin, among others whose
    // load-weighted centroid is the origin too, so that the iteration starts
    // beside the twins.
    Points near_twins(std::size_t n) {
        Points p = spread(std::max<std::size_t>(n, 3), 5.0);
        const auto [cx, cy] = centroid(p);
        for (std::size_t i = 0; i < p.x.size(); ++i) {
            p.x[i] -= cx;
            p.y[i] -= cy;
        }
        const double gap = std::pow(10.0, uniform(-300, -12));
        const double angle = uniform(0, 6.283185307179586);
        const double load = uniform(0.01, 2.0);
        add(p, 0.0, 0.0, load);
        add(p, gap * std::cos(angle), gap * std::sin(angle), load * uniform(0.1, 1.0));
        return p;
    }

    // One point whose load is 1e-1 ... 1e-9 (relative) short of the
    // resultant of the others' pulls on it: the minimiser lies just off it.
    Points almost_optimal(std::size_t n) {
        Points p = spread(std::max<std::size_t>(n, 3), 10.0);
        const std::size_t k = static_cast<std::size_t>(uniform(0, static_cast<double>(p.x.size())));
        long double rx = 0.0L, ry = 0.0L;
        for (std::size_t j = 0; j < p.x.size(); ++j) {
            if (j == k) continue;
            const long double dx = static_cast<long double>(p.x[k]) - p.x[j];
            const long double dy = static_cast<long double>(p.y[k]) - p.y[j];
            const long double d = std::hypot(dx, dy);
            rx += p.w[j] * dx / d;
            ry += p.w[j] * dy / d;
        }
        p.w[k] =
            static_cast<double>(std::hypot(rx, ry) * (1.0L - std::pow(10.0L, uniform(-9, -1))));
        return p;
    }

  private:
    static std::pair<double, double> centroid(const Points& p) {
        double sx = 0.0, sy = 0.0, sw = 0.0;
        for (std::size_t i = 0; i < p.x.size(); ++i) {
            sx += p.x[i] * p.w[i];
            sy += p.y[i] * p.w[i];
            sw += p.w[i];
        }
        return {sx / sw, sy / sw};
    }
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    static void add(Points& p, double x, double y, double w) {
        p.x.push_back(x);
        p.y.push_back(y);
        p.w.push_back(w);
    }
    std::mt19937_64 random_;
};

// ---- the property ---------------------------------------------------------

double output(const RuntimeResult& result, const char* name) {
    return ko::pybuiltins::get_item(*result, S(name))->as_float();
}

struct Tally {
    int solved = 0;
    int refused = 0;
};

// Every answer is the minimiser: total to 1e-11 of itself and, where the
// minimiser is unique, coordinates to 1e-9 of the coordinates' scale (the
// largest |coordinate|, in whatever units). No set is refused.
// The set as a compute request, to run it again through ko-probe.
std::string request(const Points& p) {
    auto list = [](const std::vector<double>& v) {
        std::string s = "[";
        char number[32];
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::snprintf(number, sizeof number, "%.17g", v[i]);
            s += (i ? "," : "") + std::string(number);
        }
        return s + "]";
    };
    return R"({"key":"ie_weber_location","inputs":{"x":)" + list(p.x) + R"(,"y":)" + list(p.y) +
           R"(,"weights":)" + list(p.w) + "}}";
}

RuntimeResult answer(const Points& p) {
    return weber_outputs(ko::py::new_float_list_value(p.x), ko::py::new_float_list_value(p.y),
                         ko::py::new_float_list_value(p.w));
}

void check_answer(const Points& p, Tally& tally, bool unique = true) {
    SCOPED_TRACE(request(p));
    const RuntimeResult raw = answer(p);
    if (!raw) {
        ADD_FAILURE() << "refused: " << raw.error().message;
        ++tally.refused;
        return;
    }
    ++tally.solved;
    double scale = 0.0;
    for (const std::vector<double>* axis : {&p.x, &p.y})
        for (const double v : *axis)
            scale = std::max(scale, std::fabs(v));
    const Minimum m = minimiser(p);
    if (unique) {
        EXPECT_LE(std::fabs(output(raw, "x") - m.x), 1e-9 * scale) << "true x " << double(m.x);
        EXPECT_LE(std::fabs(output(raw, "y") - m.y), 1e-9 * scale) << "true y " << double(m.y);
    }
    EXPECT_LE(std::fabs(output(raw, "total_weighted_distance") - m.total), 1e-11 * m.total)
        << "true total " << double(m.total);
}

TEST(WeberMinimiser, EveryAnswerIsTheMinimiser) {
    Layouts make(20261213);
    struct Layout {
        const char* name;
        std::function<Points(std::size_t)> points;
    };
    const Layout layouts[] = {
        {"spread", [&](std::size_t n) { return make.spread(n, 1000.0); }},
        {"clustered", [&](std::size_t n) { return make.clustered(n); }},
        {"on a line", [&](std::size_t n) { return make.on_a_line(n); }},
        {"a centroid on or beside a point",
         [&](std::size_t n) { return make.centroid_on_a_point(n); }},
        {"near-twins", [&](std::size_t n) { return make.near_twins(n); }},
        {"a point just short of optimal", [&](std::size_t n) { return make.almost_optimal(n); }},
    };
    for (const Layout& layout : layouts) {
        Tally tally;
        for (int set = 0; set < 40; ++set) {
            const Points p = layout.points(make.count(400));
            SCOPED_TRACE(std::string(layout.name) + ", set " + std::to_string(set) + " of " +
                         std::to_string(p.x.size()) + " points");
            check_answer(p, tally);
        }
        std::printf("%s: %d solved, %d refused\n", layout.name, tally.solved, tally.refused);
    }
}

// The kinds of layout with few points each, for the tests below that vary
// one of them many times.
std::vector<std::pair<const char*, Points>> small_layouts(Layouts& make, int each) {
    std::vector<std::pair<const char*, Points>> sets;
    for (int k = 0; k < each; ++k) {
        const std::size_t n = 3 + static_cast<std::size_t>(k % 8);
        sets.emplace_back("spread", make.spread(n, 1000.0));
        sets.emplace_back("clustered", make.clustered(n));
        sets.emplace_back("on a line", make.on_a_line(n));
        sets.emplace_back("a centroid on or beside a point", make.centroid_on_a_point(n));
        sets.emplace_back("a point just short of optimal", make.almost_optimal(n));
    }
    return sets;
}

// A second point beside one of every layout, 1e-16 ... 1e-6 of the layout's
// extent away (each decade and drawn ones between), beside the point nearest
// the minimiser or a drawn one: a step beside a near twin says nothing of the
// minimiser, which may lie off the pair.
TEST(WeberMinimiser, TwinsAtEverySeparation) {
    Layouts make(57);
    std::mt19937_64 random(5757);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    std::vector<double> exponents;
    for (int e = -16; e <= -6; ++e)
        exponents.push_back(e);
    for (int k = 0; k < 5; ++k)
        exponents.push_back(uniform(-16, -6));
    Tally tally;
    for (const auto& [kind, base] : small_layouts(make, 2)) {
        const auto [x_lo, x_hi] = std::ranges::minmax(base.x);
        const auto [y_lo, y_hi] = std::ranges::minmax(base.y);
        const double extent = std::max(x_hi - x_lo, y_hi - y_lo);
        const Minimum m = minimiser(base);
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < base.x.size(); ++i)
            if (std::hypot(base.x[i] - m.x, base.y[i] - m.y) <
                std::hypot(base.x[nearest] - m.x, base.y[nearest] - m.y))
                nearest = i;
        for (const double e : exponents) {
            for (const bool beside_the_minimiser : {true, false}) {
                // Beside the minimiser the point's load is split between
                // the two, which then may fall short of the others' pull
                // together where the point alone was optimal.
                Points p = base;
                const std::size_t k =
                    beside_the_minimiser
                        ? nearest
                        : static_cast<std::size_t>(uniform(0, static_cast<double>(p.x.size())));
                if (beside_the_minimiser) p.w[k] /= 2.0;
                const double angle = uniform(0, 6.283185307179586);
                double tx = p.x[k] + std::pow(10.0, e) * extent * std::cos(angle);
                const double ty = p.y[k] + std::pow(10.0, e) * extent * std::sin(angle);
                if (tx == p.x[k] && ty == p.y[k]) tx = std::nextafter(tx, 1e300);
                p.x.push_back(tx);
                p.y.push_back(ty);
                p.w.push_back(beside_the_minimiser ? p.w[k] : p.w[k] * uniform(0.01, 1.0));
                SCOPED_TRACE(std::string(kind) + ", a twin 1e" + std::to_string(e) +
                             " of the extent away");
                check_answer(p, tally);
            }
        }
    }
    std::printf("twins: %d solved, %d refused\n", tally.solved, tally.refused);
}

// Coordinates scaled by 2^k give the answer scaled by 2^k bit for bit, as
// long as every coordinate, difference and sum stays a normal double (with
// room for the loads over distances the iteration forms); elsewhere the
// answer is still the minimiser.
TEST(WeberMinimiser, TheSameAnswerInAnyUnits) {
    Layouts make(2026);
    auto sets = small_layouts(make, 2);
    sets.emplace_back("the worked example", Points{{0, 10, 5, 2}, {0, 0, 8, 6}, {1, 1, 1, 1}});
    sets.emplace_back("slow convergence beside a point",
                      Points{{0, 2, -1, -1.1}, {0, 0, 1, -1}, {0.448, 1, 1, 1}});
    std::vector<int> powers = {-1000, -999, -990, -960, -700, -500, -300, -100, -20, -1,
                               1,     20,   100,  300,  500,  700,  960,  990,  999, 1000};
    Tally tally;
    for (const auto& [kind, base] : sets) {
        const RuntimeResult once = answer(base);
        ASSERT_TRUE(once) << kind;
        double lo = std::numeric_limits<double>::infinity();
        double hi = 0.0;
        for (std::size_t i = 0; i < base.x.size(); ++i) {
            for (const double v : {base.x[i], base.y[i]}) {
                hi = std::max(hi, std::fabs(v));
                if (v != 0.0) lo = std::min(lo, std::fabs(v));
            }
            for (std::size_t j = 0; j < i; ++j)
                for (const double v : {base.x[i] - base.x[j], base.y[i] - base.y[j]})
                    if (v != 0.0) lo = std::min(lo, std::fabs(v));
        }
        for (const int k : powers) {
            Points p = base;
            for (std::size_t i = 0; i < p.x.size(); ++i) {
                p.x[i] = std::ldexp(p.x[i], k);
                p.y[i] = std::ldexp(p.y[i], k);
            }
            SCOPED_TRACE(std::string(kind) + " times 2^" + std::to_string(k));
            const bool normal = std::ldexp(lo, k) >= 0x1p-960 && std::ldexp(hi, k) <= 0x1p960;
            if (!normal) {
                check_answer(p, tally);
                continue;
            }
            const RuntimeResult scaled = answer(p);
            ASSERT_TRUE(scaled);
            ++tally.solved;
            for (const char* name : {"x", "y", "total_weighted_distance"})
                EXPECT_EQ(std::ldexp(output(once, name), k), output(scaled, name)) << name;
        }
    }
    std::printf("scaled: %d solved, %d refused\n", tally.solved, tally.refused);
}

// Equal loads along a line, an even number of them, or a heavy point past the
// end that splits the load evenly: every point between the two middle ones
// is optimal (the minimiser is not unique). The y of each point is the
// line's value at x, exact or rounded.
TEST(WeberMinimiser, TiesOnLinesAreAnswered) {
    std::mt19937_64 random(1073);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    Tally tally;
    for (int set = 0; set < 24; ++set) {
        const bool rounded = set % 2 == 1;
        const double slope = rounded ? uniform(-3, 3) : std::ldexp(1.0, set % 5 - 2);
        const double offset = rounded ? uniform(-10, 10) : 0.0;
        const int count = 2 * (1 + static_cast<int>(uniform(1, 12)));
        Points p;
        for (int i = 0; i < count; ++i) {
            const double x = rounded ? uniform(-50, 50) : 4.0 * i;
            p.x.push_back(x);
            p.y.push_back(offset + slope * x);
            p.w.push_back(1.0);
        }
        if (set % 3 == 0) {
            // The road: the last point's load carries a third of the rest,
            // so the median falls between two points of the rest.
            const double end = *std::ranges::max_element(p.x) + 3.0;
            p.x.push_back(end);
            p.y.push_back(offset + slope * end);
            p.w.push_back(count / 2);
            for (std::size_t i = 0; i + 1 < p.x.size(); ++i)
                p.w[i] = 1.0;
            // With count/2 at the end and count at 1 the median lies between
            // the points ranked count*3/4 and after, a tie when count is a
            // multiple of 4; otherwise a single optimal point.
        }
        SCOPED_TRACE("line set " + std::to_string(set));
        check_answer(p, tally, false);
    }
    std::printf("ties: %d solved, %d refused\n", tally.solved, tally.refused);
}

// 2 to 5 clusters of equal counts with loads drawn alike, their centres on a
// circle, at spreads 1e-3 ... 1e3 of the distance between neighbouring
// centres: the total is flat along the lines between them.
TEST(WeberMinimiser, EqualClusters) {
    std::mt19937_64 random(939);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    Tally tally;
    for (int clusters = 2; clusters <= 5; ++clusters) {
        for (int e = -3; e <= 3; ++e) {
            const double distance = 100.0;
            const double radius = distance / (2.0 * std::sin(3.141592653589793 / clusters));
            std::normal_distribution<double> offset(0.0, std::pow(10.0, e) * distance);
            const int each = 2 + static_cast<int>(uniform(0, 20));
            Points p;
            for (int c = 0; c < clusters; ++c) {
                const double angle = 6.283185307179586 * c / clusters;
                for (int i = 0; i < each; ++i) {
                    p.x.push_back(radius * std::cos(angle) + offset(random));
                    p.y.push_back(radius * std::sin(angle) + offset(random));
                    p.w.push_back(uniform(0.5, 2.0));
                }
            }
            SCOPED_TRACE(std::to_string(clusters) + " clusters, spread 1e" + std::to_string(e));
            check_answer(p, tally);
        }
    }
    std::printf("clusters: %d solved, %d refused\n", tally.solved, tally.refused);
}

// ---- circles, rings and lattices -----------------------------------------

// n points evenly round a circle from angle `phase`, each with load `load`.
void add_circle(Points& p, double cx, double cy, double radius, std::size_t n, double phase,
                double load) {
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = phase + 6.283185307179586 * static_cast<double>(i) / n;
        p.x.push_back(cx + radius * std::cos(angle));
        p.y.push_back(cy + radius * std::sin(angle));
        p.w.push_back(load);
    }
}

// Equal loads round a circle, or on rings about one centre (each ring's load
// its own), are answered at the centre whatever the centre, radius and count:
// there the rounding of Weiszfeld's mean, which grows with the count while
// the stop threshold does not, sets the estimate going round a short cycle.
TEST(WeberMinimiser, EqualLoadsOnCirclesAndRings) {
    std::mt19937_64 random(4242);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    std::vector<std::pair<std::string, Points>> sets;
    // Centres where the cycle once held the iteration to its step cap.
    const struct {
        double cx, cy;
        std::size_t n;
    } slow[] = {{2.7436848596161525, -79.80577480435156, 10000},
                {33.97584051269254, 67.18053043266386, 3000},
                {-63.14498803310782, 98.74913084982501, 300}};
    for (const auto& c : slow) {
        Points p;
        add_circle(p, c.cx, c.cy, 42.0, c.n, 0.0, 1.0);
        sets.emplace_back("a circle of " + std::to_string(c.n), p);
    }
    for (int k = 0; k < 24; ++k) {
        const std::size_t n = k % 6 == 5 ? static_cast<std::size_t>(uniform(65, 1500))
                                         : static_cast<std::size_t>(uniform(3, 65));
        Points p;
        add_circle(p, uniform(-1000, 1000), uniform(-1000, 1000), std::pow(10.0, uniform(-3, 3)), n,
                   uniform(0, 6.3), 1.0);
        sets.emplace_back("a circle of " + std::to_string(n), p);
    }
    for (int k = 0; k < 12; ++k) {
        Points p;
        const double cx = uniform(-1000, 1000);
        const double cy = uniform(-1000, 1000);
        const int rings = 2 + static_cast<int>(uniform(0, 4));
        for (int r = 0; r < rings; ++r)
            add_circle(p, cx, cy, std::pow(10.0, uniform(-2, 2)),
                       static_cast<std::size_t>(uniform(3, 120)), uniform(0, 6.3),
                       uniform(0.5, 2.0));
        sets.emplace_back(std::to_string(rings) + " rings", p);
    }
    Tally tally;
    for (const auto& [what, p] : sets) {
        SCOPED_TRACE(what);
        check_answer(p, tally);
    }
    std::printf("circles and rings: %d solved, %d refused\n", tally.solved, tally.refused);
}

// Lattices of 2 x 2 to 12 x 12 points far from the origin, with equal or
// drawn loads: equal loads put the minimiser on the lattice's centre, a
// demand point or the mean of four.
TEST(WeberMinimiser, LatticesOffTheOrigin) {
    std::mt19937_64 random(1717);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    Tally tally;
    for (int set = 0; set < 24; ++set) {
        const int columns = 2 + static_cast<int>(uniform(0, 11));
        const int rows = 2 + static_cast<int>(uniform(0, 11));
        const double spacing = std::pow(10.0, uniform(-2, 2));
        const double ox = std::copysign(std::pow(10.0, uniform(0, 6)), uniform(-1, 1));
        const double oy = std::copysign(std::pow(10.0, uniform(0, 6)), uniform(-1, 1));
        const bool equal = set % 2 == 0;
        Points p;
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) {
                p.x.push_back(ox + spacing * i);
                p.y.push_back(oy + spacing * j);
                p.w.push_back(equal ? 1.0 : uniform(0.1, 10.0));
            }
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows) + " lattice, set " +
                     std::to_string(set));
        check_answer(p, tally);
    }
    std::printf("lattices: %d solved, %d refused\n", tally.solved, tally.refused);
}

// Layouts 1e9 to 1e13 times narrower than their distance from the origin,
// where the coordinates' last digits are a sizeable part of the gaps
// between the points.
TEST(WeberMinimiser, NarrowLayoutsFarFromTheOrigin) {
    std::mt19937_64 random(3131);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    Tally tally;
    for (int set = 0; set < 24; ++set) {
        const double spread = std::pow(10.0, uniform(-2, 2));
        const double ox = std::copysign(spread * std::pow(10.0, uniform(9, 13)), uniform(-1, 1));
        const double oy = set % 3 == 0 ? 0.0 : std::copysign(std::abs(ox), uniform(-1, 1));
        const auto n = static_cast<std::size_t>(uniform(3, 13));
        Points p;
        for (std::size_t i = 0; i < n; ++i) {
            p.x.push_back(ox + spread * uniform(-1, 1));
            p.y.push_back(oy + spread * uniform(-1, 1));
            p.w.push_back(uniform(0.1, 10.0));
        }
        SCOPED_TRACE("narrow set " + std::to_string(set));
        check_answer(p, tally);
    }
    std::printf("narrow: %d solved, %d refused\n", tally.solved, tally.refused);
}

// ---- the float limits -----------------------------------------------------

// Whether a double can print v to 12 digits: 0, or from the smallest normal
// double to the largest.
bool normal_or_zero(long double v) {
    const long double size = std::fabs(v);
    return size == 0.0L || (size >= std::numeric_limits<double>::min() &&
                            size <= std::numeric_limits<double>::max());
}

// A layout at the float limits is answered with the minimiser, or refused
// only where it has no answer a double can print: the points coincide once
// scaled, the loads all round to 0, or the total, or the minimiser's x or y
// where it is no demand point, lies beyond the largest double or below the
// smallest normal one. An answer's total is never 0 unless the minimiser's is.
void check_at_the_limits(const Points& p, Tally& tally) {
    SCOPED_TRACE(request(p));
    const RuntimeResult raw = answer(p);
    if (raw) {
        check_answer(p, tally);
        return;
    }
    ++tally.refused;
    const std::string& message = raw.error().message;
    if (message == "the points must be distinct") {
        bool twins = false;
        for (std::size_t i = 0; i < p.x.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                twins = twins || (p.x[i] == p.x[j] && p.y[i] == p.y[j]);
        EXPECT_TRUE(twins) << message;
        return;
    }
    if (message == "the weights must not all be 0") {
        EXPECT_TRUE(std::ranges::all_of(p.w, [](double w) { return w == 0.0; }));
        return;
    }
    ASSERT_EQ(raw.error().kind, ko::py::ExceptionKind::Overflow) << message;
    const Minimum m = minimiser(p);
    double scale = 0.0;
    for (const std::vector<double>* axis : {&p.x, &p.y})
        for (const double v : *axis)
            scale = std::max(scale, std::fabs(v));
    bool on_a_point = false;
    for (std::size_t i = 0; i < p.x.size(); ++i)
        on_a_point = on_a_point || std::hypot(m.x - p.x[i], m.y - p.y[i]) <= 1e-12L * scale;
    EXPECT_FALSE(normal_or_zero(m.total) &&
                 (on_a_point || (normal_or_zero(m.x) && normal_or_zero(m.y))))
        << "refused, yet the minimiser (" << double(m.x) << ", " << double(m.y) << ") with total "
        << double(m.total) << " prints";
}

// Every kind of layout with its coordinates scaled by 2^k from the bottom of
// the subnormal doubles to near the top of the range, and its loads by 2^j.
TEST(WeberMinimiser, EveryLayoutKindAtEveryScale) {
    Layouts make(1024);
    auto sets = small_layouts(make, 1);
    sets.emplace_back("the worked example", Points{{0, 10, 5, 2}, {0, 0, 8, 6}, {1, 1, 1, 1}});
    Points circle;
    add_circle(circle, 2.7436848596161525, -79.80577480435156, 42.0, 16, 0.0, 1.0);
    sets.emplace_back("a circle", circle);
    std::mt19937_64 random(7070);
    auto exponent = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    Tally tally;
    for (const auto& [kind, base] : sets) {
        std::vector<std::pair<int, int>> powers = {{-1070, 0}, {1020, 0}, {0, -1074}, {0, 1020}};
        for (int k = 0; k < 24; ++k)
            powers.emplace_back(exponent(-1070, 1020), k % 3 == 0 ? exponent(-1074, 1020) : 0);
        for (const auto& [k, j] : powers) {
            Points p = base;
            for (std::size_t i = 0; i < p.x.size(); ++i) {
                p.x[i] = std::ldexp(p.x[i], k);
                p.y[i] = std::ldexp(p.y[i], k);
                p.w[i] = std::ldexp(p.w[i], j);
            }
            const auto finite = [](double v) { return std::isfinite(v); };
            // Inputs scaled past the largest double are no requests.
            if (!std::ranges::all_of(p.x, finite) || !std::ranges::all_of(p.y, finite) ||
                !std::ranges::all_of(p.w, finite))
                continue;
            SCOPED_TRACE(std::string(kind) + ", coordinates times 2^" + std::to_string(k) +
                         ", loads times 2^" + std::to_string(j));
            check_at_the_limits(p, tally);
        }
    }
    std::printf("at every scale: %d solved, %d refused\n", tally.solved, tally.refused);
}

// The layouts of the slow and refused answers at the float limits.
TEST(WeberMinimiser, TheFloatLimits) {
    Tally tally;
    // Every output finite, while the centroid's moments overflow; the
    // points a few thousand units in the last place of x apart.
    check_at_the_limits({{1e308, 1.0000000000001e308, 1.00000000000005e308, 1.00000000000002e308},
                         {0, 0, 8e294, 6e294},
                         {1, 1, 1, 1}},
                        tally);
    // The exact total lies below the smallest subnormal double.
    check_at_the_limits({{5.73e-322, 1.5e-322, -5.73e-322, -1.5e-322},
                         {-1.5e-322, 5.73e-322, 1.5e-322, -5.73e-322},
                         {0.001, 0.001, 0.001, 0.001}},
                        tally);
    // All the load on the chosen point: an exact 0.
    const RuntimeResult zero = answer({{0, 1}, {0, 0}, {1, 0}});
    ASSERT_TRUE(zero);
    EXPECT_EQ(output(zero, "total_weighted_distance"), 0.0);
}

// ---- far from the origin --------------------------------------------------

// Six points on a national grid in metres, some 1e8 from the origin.
const Points GRID_SIX{{100000007.0, 99999991.0, 99999994.0, 100000001.0, 99999990.0, 99999994.0},
                      {5.7, -4.5, -0.0, 4.4, -5.4, -2.6},
                      {1, 1, 1, 1, 1, 1}};

// p with every x less `by` (the twin of a far layout nearer the origin).
Points shifted(Points p, double by) {
    for (double& v : p.x)
        v -= by;
    return p;
}

// Layouts of 3 to 8 points a few units wide at 1e6 ... 1e12 from the origin,
// x and y to one decimal, each with its twin at the origin; and the six points
// above mirrored, reversed and moved to offsets 1e7 ... 1e9. Each is answered
// with the minimiser, as its twin at the origin is, in a few steps: where the
// doubles about a far layout grow coarse against its width the descent on the
// total once went on for minutes.
TEST(WeberMinimiser, FarLayoutsAsAtTheOrigin) {
    std::mt19937_64 random(60606);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    std::vector<std::pair<std::string, Points>> sets;
    for (int set = 0; set < 48; ++set) {
        const double offset = std::round(std::pow(10.0, uniform(6, 12)));
        const auto n = static_cast<std::size_t>(uniform(3, 9));
        Points p;
        for (std::size_t i = 0; i < n; ++i) {
            // distinct: some 3 apart, to one decimal
            p.x.push_back(
                offset +
                std::round(10.0 * (3.0 * static_cast<double>(i) - 12.0 + uniform(-1, 1))) / 10.0);
            p.y.push_back(std::round(uniform(-60, 60)) / 10.0);
            p.w.push_back(set % 2 == 0 ? 1.0 : std::round(uniform(1, 9)));
        }
        sets.emplace_back("drawn at " + std::to_string(offset), p);
        sets.emplace_back("its twin at the origin", shifted(p, offset));
    }
    for (int k = 0; k < 16; ++k) {
        Points p = GRID_SIX;
        if (k % 2 == 1)
            for (double& v : p.y)
                v = -v;
        if (k % 4 >= 2) {
            std::ranges::reverse(p.x);
            std::ranges::reverse(p.y);
        }
        const double to = std::round(std::pow(10.0, 7.0 + 2.0 * k / 15.0));
        sets.emplace_back("the grid's six points, copy " + std::to_string(k), shifted(p, 1e8 - to));
    }
    sets.emplace_back("the grid's six points", GRID_SIX);
    Tally tally;
    for (const auto& [what, p] : sets) {
        SCOPED_TRACE(what);
        check_answer(p, tally);
    }
    std::printf("far: %d solved, %d refused\n", tally.solved, tally.refused);
}

// ---- mixed magnitudes -----------------------------------------------------

// Halves and thirds of a layout drawn at magnitudes 10^-e, (1,) 10^e for e
// from 50 to 150, the smallest the heaviest: every answer is the minimiser,
// and the screen ahead of the optimality test decides them as it does a
// layout at one magnitude.
TEST(WeberMinimiser, MixedMagnitudes) {
    std::mt19937_64 random(1515);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    Tally tally;
    for (int set = 0; set < 36; ++set) {
        const double e = set < 6 ? 50.0 * (1 + set % 3) : std::round(uniform(50, 150));
        const bool thirds = set % 2 == 1;
        std::vector<double> magnitudes = {std::pow(10.0, -e), std::pow(10.0, e)};
        if (thirds) magnitudes.insert(magnitudes.begin() + 1, 1.0);
        const auto n = static_cast<std::size_t>(set % 6 == 5 ? uniform(64, 400) : uniform(3, 13));
        Points p;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t part = i * magnitudes.size() / n;
            p.x.push_back(uniform(-1, 1) * magnitudes[part]);
            p.y.push_back(uniform(-1, 1) * magnitudes[part]);
            p.w.push_back(part == 0 ? 3.0 : 1.0);
        }
        SCOPED_TRACE((thirds ? "thirds at 1e+-" : "halves at 1e+-") + std::to_string(e) + ", " +
                     std::to_string(n) + " points");
        check_answer(p, tally);
    }
    std::printf("mixed magnitudes: %d solved, %d refused\n", tally.solved, tally.refused);
}

// ---- digits below the normal doubles ---------------------------------------

// The value of v's 12 leading digits.
long double twelve_digits(long double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.11Le", v);
    return std::strtold(text, nullptr);
}

// The value of the text a double prints as: the shortest that reads back.
long double printed(double v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    *end = '\0';
    return std::strtold(text, nullptr);
}

bool below_normal(double v) {
    return v != 0.0 && std::fabs(v) < std::numeric_limits<double>::min();
}

// Whether every value within `error` of `v` has the 12 digits a double of v,
// reduced to 12 digits, prints: a value known that well prints.
bool known_to_print(long double v, long double error) {
    if (v == 0.0L && error == 0.0L) return true;
    const long double size = std::fabs(v);
    if (size > std::numeric_limits<double>::max()) return false;
    if (size - error >= std::numeric_limits<double>::min()) return true;
    const long double low = twelve_digits(v - error);
    if (low != twelve_digits(v + error)) return false;
    return printed(static_cast<double>(low)) == low;
}

// Layouts a few times 1e-302 wide, mirror-symmetric about the y axis or
// about both, one load raised by 1e-4 ... 1e-10 or a point moved, so that
// the minimiser lies off the axis by far less than the layout's width, its
// y below the normal doubles. A printed x, y or total below the normal
// doubles has the minimiser's 12 digits (where the test's minimiser knows
// them); a refusal is true: some output is known only to within a bound
// (for a coordinate 1.28e-13 of the layout's scale, twice the bound the
// stop rule keeps, and for the total 1e-13 of itself) that holds
// different 12 digits, or does not print at all.
TEST(WeberMinimiser, NearAxisLayoutsBelowTheNormalDoubles) {
    std::mt19937_64 random(311);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    int printed_below = 0;
    Tally tally;
    for (int set = 0; set < 160; ++set) {
        const double a = std::pow(10.0, uniform(-307.5, -300));
        Points p;
        if (set % 2 == 0) {
            p = {{-a, a, 0, 0}, {0, 0, a, -a}, {1, 1, 1, 1}};
        } else {
            const double u = a * uniform(0.2, 1.0);
            const double v = a * uniform(0.2, 1.0);
            const double h = a * uniform(-1.0, 1.0);
            p = {{-u, u, 0, 0, -v, v}, {0, 0, a, -a, h, h}, {1, 1, 1, 1, 2, 2}};
        }
        const auto k = static_cast<std::size_t>(uniform(0, static_cast<double>(p.x.size())));
        p.w[k] *= 1.0 + std::pow(10.0, uniform(-10, -4));
        if (set % 5 == 4) p.y[0] *= 1.0 + std::pow(10.0, uniform(-10, -1));
        SCOPED_TRACE(request(p));
        double scale = 0.0;
        for (const std::vector<double>* axis : {&p.x, &p.y})
            for (const double v : *axis)
                scale = std::max(scale, std::fabs(v));
        const Minimum m = minimiser(p);
        const long double location_error = 1.28e-13L * scale;
        const RuntimeResult raw = answer(p);
        if (!raw) {
            ++tally.refused;
            ASSERT_EQ(raw.error().kind, ko::py::ExceptionKind::Overflow) << raw.error().message;
            EXPECT_FALSE(known_to_print(m.total, 1e-13L * m.total) &&
                         known_to_print(m.x, location_error) && known_to_print(m.y, location_error))
                << "refused, yet known to print: (" << double(m.x) << ", " << double(m.y)
                << "), total " << double(m.total);
            continue;
        }
        ++tally.solved;
        const RuntimeResult finished =
            ie_weber_location(ko::py::new_float_list_value(p.x), ko::py::new_float_list_value(p.y),
                              ko::py::new_float_list_value(p.w));
        ASSERT_TRUE(finished);
        // The test's minimiser knows a coordinate to some 1e-19 of the scale
        // and the total to 1e-18 of itself: digits beyond are not judged.
        const struct {
            const char* name;
            long double exact;
            long double known;
        } outputs[] = {{"x", m.x, 1e-18L * scale},
                       {"y", m.y, 1e-18L * scale},
                       {"total_weighted_distance", m.total, 1e-17L * m.total}};
        for (const auto& o : outputs) {
            const double got = output(finished, o.name);
            if (!below_normal(got)) continue;
            ++printed_below;
            const long double digits = twelve_digits(o.exact);
            if (twelve_digits(o.exact - o.known) != digits ||
                twelve_digits(o.exact + o.known) != digits)
                continue;
            EXPECT_EQ(printed(got), digits)
                << o.name << " " << got << ", exact " << double(o.exact);
        }
        check_answer(p, tally);
        --tally.solved;
    }
    std::printf("near the axis: %d solved, %d refused, %d outputs below the normal doubles\n",
                tally.solved, tally.refused, printed_below);
}

// A total that is not 0 but lies below half the smallest subnormal double is
// refused, not answered as 0; an exact 0 is answered.
TEST(WeberMinimiser, ATotalBelowTheSubnormalsIsNoZero) {
    for (const double light : {5e-324, 1e-323}) {
        SCOPED_TRACE(light);
        const RuntimeResult raw = answer({{1, 1.25}, {0, 0}, {1, light}});
        ASSERT_FALSE(raw);
        EXPECT_EQ(raw.error().kind, ko::py::ExceptionKind::Overflow);
    }
    const RuntimeResult zero = answer({{0, 10}, {0, 0}, {0, 1}});
    ASSERT_TRUE(zero);
    EXPECT_EQ(output(zero, "total_weighted_distance"), 0.0);
    EXPECT_EQ(output(zero, "x"), 10.0);
}

// ---- points of load 0 and far light points ---------------------------------

// The finished outputs of a layout, or its refusal's message.
struct Printed {
    std::string refusal;
    double x = 0.0;
    double y = 0.0;
    double total = 0.0;
    bool operator==(const Printed&) const = default;
};

Printed printed_outputs(const Points& p) {
    const RuntimeResult r =
        ie_weber_location(ko::py::new_float_list_value(p.x), ko::py::new_float_list_value(p.y),
                          ko::py::new_float_list_value(p.w));
    if (!r) return {r.error().message};
    return {"", output(r, "x"), output(r, "y"), output(r, "total_weighted_distance")};
}

std::ostream& operator<<(std::ostream& out, const Printed& p) {
    if (!p.refusal.empty()) return out << "refused: " << p.refusal;
    char text[96];
    std::snprintf(text, sizeof text, "(%.12g, %.12g), total %.12g", p.x, p.y, p.total);
    return out << text;
}

// p with a point at (x, y) of load w, inserted at a drawn place in the lists.
Points with_point(Points p, double x, double y, double w, std::size_t at) {
    at = std::min(at, p.x.size());
    p.x.insert(p.x.begin() + static_cast<std::ptrdiff_t>(at), x);
    p.y.insert(p.y.begin() + static_cast<std::ptrdiff_t>(at), y);
    p.w.insert(p.w.begin() + static_cast<std::ptrdiff_t>(at), w);
    return p;
}

// The steps a request charges, the measure of its work.
std::uint64_t steps_of(const Points& p) {
    return test_support::run_counted([&] {
               return ie_weber_location(ko::py::new_float_list_value(p.x),
                                        ko::py::new_float_list_value(p.y),
                                        ko::py::new_float_list_value(p.w));
           })
        .steps;
}

// Narrow layouts a few units wide at 1e6 ... 1e12 from the origin, with one
// to three far points of load 0, 1e-12 or 1e-6 anywhere (at the origin,
// beyond the layout, far off to a side): where the added loads are 0 the
// same digits as the layout alone, and else the minimiser. Either way the
// work stays within three times the layout's own beside the optimality tests
// of the added points: a far point once gave the descent the far point's
// scale and the iteration minutes.
TEST(WeberMinimiser, FarLayoutsWithFarLightOrWeightlessPoints) {
    std::mt19937_64 random(79790);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    Tally tally;
    for (int set = 0; set < 90; ++set) {
        const double offset = std::round(std::pow(10.0, uniform(6, 12)));
        const auto n = static_cast<std::size_t>(uniform(3, 9));
        Points alone;
        for (std::size_t i = 0; i < n; ++i) {
            alone.x.push_back(
                offset +
                std::round(10.0 * (3.0 * static_cast<double>(i) - 12.0 + uniform(-1, 1))) / 10.0);
            alone.y.push_back(std::round(uniform(-60, 60)) / 10.0);
            alone.w.push_back(set % 2 == 0 ? 1.0 : std::round(uniform(1, 9)));
        }
        const double load = std::array{0.0, 1e-12, 1e-6}[set % 3];
        Points p = alone;
        const int added = 1 + set / 3 % 3;
        for (int k = 0; k < added; ++k) {
            const double angle = uniform(0, 6.283185307179586);
            const double far = offset * std::pow(10.0, uniform(-1, 1));
            const double x = k == 0 && set % 4 == 0 ? 0.0 : offset + far * std::cos(angle);
            const double y = k == 0 && set % 4 == 0 ? 0.0 : far * std::sin(angle);
            p = with_point(p, x, y, load, static_cast<std::size_t>(uniform(0, 9)));
        }
        SCOPED_TRACE(request(p));
        if (load == 0.0) {
            EXPECT_EQ(printed_outputs(p), printed_outputs(alone)) << "alone: " << request(alone);
        } else {
            // The light points move the minimiser by some 1e-6 of the
            // layout's width at most: it is sought within the layout's box
            // widened by its width, to the digits of the layout's own scale.
            Points box = alone;
            const auto [x_lo, x_hi] = std::ranges::minmax(alone.x);
            const auto [y_lo, y_hi] = std::ranges::minmax(alone.y);
            const double width = std::max(x_hi - x_lo, y_hi - y_lo);
            box.x.insert(box.x.end(), {x_lo - width, x_hi + width});
            box.y.insert(box.y.end(), {y_lo - width, y_hi + width});
            const Minimum m = minimiser(p, &box);
            const RuntimeResult raw = answer(p);
            ASSERT_TRUE(raw);
            ++tally.solved;
            // ... or to the grid of the doubles about the layout, where that is
            // coarser (it also holds this test's own minimiser there)
            const long double grid = 4e-16L * std::max(std::fabs(m.x), std::fabs(m.y));
            EXPECT_LE(std::fabs(output(raw, "x") - m.x), 1e-9L * width + grid)
                << "true x " << double(m.x);
            EXPECT_LE(std::fabs(output(raw, "y") - m.y), 1e-9L * width + grid)
                << "true y " << double(m.y);
            EXPECT_LE(std::fabs(output(raw, "total_weighted_distance") - m.total), 1e-11L * m.total)
                << "true total " << double(m.total);
        }
        const auto all = static_cast<std::uint64_t>(p.x.size());
        EXPECT_LE(steps_of(p), 3 * steps_of(alone) + 12 * all * all);
    }
    std::printf("far light points: %d solved, %d refused\n", tally.solved, tally.refused);
}

// Points of load 0 added at distinct places to every kind of layout print
// the same x, y and total as the layout without them: they take no part in
// the frame, the scale, the stop rule or the descent.
TEST(WeberMinimiser, WeightlessPointsChangeNothing) {
    Layouts make(7979);
    std::mt19937_64 random(797);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto sets = small_layouts(make, 12);
    Points circle;
    add_circle(circle, 2.7436848596161525, -79.80577480435156, 42.0, 16, 0.0, 1.0);
    sets.emplace_back("a circle", circle);
    for (const auto& [kind, alone] : sets) {
        double extent = 0.0;
        for (const std::vector<double>* axis : {&alone.x, &alone.y})
            for (const double v : *axis)
                extent = std::max(extent, std::fabs(v));
        for (int copy = 0; copy < 3; ++copy) {
            Points p = alone;
            for (int k = 0; k <= copy; ++k) {
                const double reach = extent * std::pow(10.0, uniform(-1, 3));
                p = with_point(p, uniform(-reach, reach), uniform(-reach, reach), 0.0,
                               static_cast<std::size_t>(uniform(0, 12)));
            }
            SCOPED_TRACE(std::string(kind) + ": " + request(p));
            EXPECT_EQ(printed_outputs(p), printed_outputs(alone)) << "alone: " << request(alone);
        }
    }
}

// ---- twins below the normal doubles -----------------------------------------

// Layouts drawn on the subnormal grid (integers of up to 40 bits times 2^e,
// e from -1074 to -1062) and their twins times 2^600, in the normal range.
// Each is answered wherever every output of its twin, scaled back, prints its
// 12 digits with room for what the minimiser can know (1e-14 of the value,
// and for a coordinate 1e-16 of the layout's extent besides), and then with
// those digits.
TEST(WeberMinimiser, SubnormalLayoutsAsTheirNormalTwins) {
    std::mt19937_64 random(31415);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    int answered = 0;
    int refused = 0;
    for (int set = 0; set < 240; ++set) {
        const auto n = static_cast<std::size_t>(uniform(3, 8));
        const int e = -1074 + static_cast<int>(uniform(0, 13));
        const double bits = std::ldexp(1.0, static_cast<int>(uniform(8, 40)));
        Points sub;
        for (std::size_t i = 0; i < n; ++i) {
            sub.x.push_back(std::ldexp(std::round(uniform(-bits, bits)), e));
            sub.y.push_back(std::ldexp(std::round(uniform(-bits, bits)), e));
            sub.w.push_back(set % 5 == 0 ? std::ldexp(uniform(0.1, 2.0), -1000)
                                         : uniform(0.1, 2.0));
        }
        Points twin = sub;
        for (std::size_t i = 0; i < n; ++i) {
            twin.x[i] = std::ldexp(sub.x[i], 600);
            twin.y[i] = std::ldexp(sub.y[i], 600);
        }
        SCOPED_TRACE(request(sub));
        const RuntimeResult normal = answer(twin);
        if (!normal) {
            // A repeated point is refused alike.
            EXPECT_EQ(printed_outputs(sub).refusal, normal.error().message);
            continue;
        }
        double extent = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                extent = std::max(
                    {extent, std::fabs(sub.x[i] - sub.x[j]), std::fabs(sub.y[i] - sub.y[j])});
        bool on_a_point = false;
        for (std::size_t i = 0; i < n; ++i)
            on_a_point = on_a_point ||
                         (output(normal, "x") == twin.x[i] && output(normal, "y") == twin.y[i]);
        const struct {
            const char* name;
            long double value;
            long double known;
        } outputs[] = {
            {"x", std::ldexp(static_cast<long double>(output(normal, "x")), -600),
             on_a_point ? 0.0L : 1e-16L * extent},
            {"y", std::ldexp(static_cast<long double>(output(normal, "y")), -600),
             on_a_point ? 0.0L : 1e-16L * extent},
            {"total_weighted_distance",
             std::ldexp(static_cast<long double>(output(normal, "total_weighted_distance")), -600),
             0.0L},
        };
        bool prints = true;
        for (const auto& o : outputs)
            prints =
                prints && (o.name[0] != 't' && on_a_point
                               ? true
                               : known_to_print(o.value, 1e-14L * std::fabs(o.value) + o.known));
        const RuntimeResult r = ie_weber_location(ko::py::new_float_list_value(sub.x),
                                                  ko::py::new_float_list_value(sub.y),
                                                  ko::py::new_float_list_value(sub.w));
        if (!r) {
            ++refused;
            EXPECT_FALSE(prints) << "refused, yet its twin prints: " << request(twin);
            continue;
        }
        ++answered;
        for (const auto& o : outputs) {
            // A demand point's coordinates are its inputs, as given.
            if (on_a_point && o.name[0] != 't') continue;
            // Digits the twin's double itself leaves open are not judged.
            const long double digits = twelve_digits(o.value);
            if (twelve_digits(o.value * (1.0L - 1e-15L)) != digits ||
                twelve_digits(o.value * (1.0L + 1e-15L)) != digits)
                continue;
            EXPECT_EQ(printed(output(r, o.name)), digits) << o.name;
        }
    }
    std::printf("subnormal twins: %d answered, %d refused\n", answered, refused);
}

}  // namespace
}  // namespace ie::procedures
