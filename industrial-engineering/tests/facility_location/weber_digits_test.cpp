// The Weber location's every printed digit where long double cannot tell
// them: the optimum on or beside a segment between two equal loads that
// light points (1e-7 .. 1e-17 of the pair) pull along it, a layout near a
// line whose one point carries nearly half the load, and a demand point just
// short of holding the others' pull. Against a 400-bit minimiser of the
// test's own: Newton's steps on the total in MPFR from the printed answer,
// each shortened until it lowers the total or shortens the gradient (near
// the minimiser the total's change is below its rounding), until the
// gradient vanishes to
// far below any printed digit; and the optimality of each demand point from
// the others' resultant at 400 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using procedures::testing::digits_right;
using procedures::testing::Mpfr;
using procedures::testing::typed;

constexpr mpfr_prec_t BITS = 400;

struct Layout {
    std::vector<double> x, y, w;
};

struct Slope {
    Mpfr total{BITS}, gx{BITS}, gy{BITS}, h11{BITS}, h12{BITS}, h22{BITS};
};

// The total, its gradient and its curvature at (px, py), the point's own
// term left out where it stands on one.
Slope slope_at(const Layout& p, const Mpfr& px, const Mpfr& py) {
    Slope s;
    Mpfr dx(BITS), dy(BITS), d(BITS), t(BITS), ux(BITS), uy(BITS), c(BITS);
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        mpfr_sub_d(dx.get(), px.get(), p.x[i], MPFR_RNDN);
        mpfr_sub_d(dy.get(), py.get(), p.y[i], MPFR_RNDN);
        mpfr_hypot(d.get(), dx.get(), dy.get(), MPFR_RNDN);
        mpfr_mul_d(t.get(), d.get(), p.w[i], MPFR_RNDN);
        mpfr_add(s.total.get(), s.total.get(), t.get(), MPFR_RNDN);
        if (mpfr_zero_p(d.get())) continue;
        mpfr_div(ux.get(), dx.get(), d.get(), MPFR_RNDN);
        mpfr_div(uy.get(), dy.get(), d.get(), MPFR_RNDN);
        mpfr_mul_d(t.get(), ux.get(), p.w[i], MPFR_RNDN);
        mpfr_add(s.gx.get(), s.gx.get(), t.get(), MPFR_RNDN);
        mpfr_mul_d(t.get(), uy.get(), p.w[i], MPFR_RNDN);
        mpfr_add(s.gy.get(), s.gy.get(), t.get(), MPFR_RNDN);
        mpfr_d_div(c.get(), p.w[i], d.get(), MPFR_RNDN);
        mpfr_sqr(t.get(), uy.get(), MPFR_RNDN);
        mpfr_fma(s.h11.get(), t.get(), c.get(), s.h11.get(), MPFR_RNDN);
        mpfr_sqr(t.get(), ux.get(), MPFR_RNDN);
        mpfr_fma(s.h22.get(), t.get(), c.get(), s.h22.get(), MPFR_RNDN);
        mpfr_mul(t.get(), ux.get(), uy.get(), MPFR_RNDN);
        mpfr_mul(t.get(), t.get(), c.get(), MPFR_RNDN);
        mpfr_sub(s.h12.get(), s.h12.get(), t.get(), MPFR_RNDN);
    }
    return s;
}

// Whether demand point k holds the others' pull: |R| <= w_k.
bool holds(const Layout& p, std::size_t k) {
    const Mpfr px(exact(p.x[k]), BITS), py(exact(p.y[k]), BITS);
    const Slope s = slope_at(p, px, py);
    Mpfr r(BITS);
    mpfr_hypot(r.get(), s.gx.get(), s.gy.get(), MPFR_RNDN);
    return mpfr_cmp_d(r.get(), p.w[k]) <= 0;
}

struct Minimiser {
    Mpfr x{BITS}, y{BITS};
};

// From demand point k, which does not hold (a start this near it stands for
// the point: Newton's steps from beside a point that nearly holds wander),
// the point of the ray along the
// others' pull -R where the total stops falling, by bisecting the sign of
// its slope along the ray: near the minimiser, which a tie puts a hair off
// the point, where Newton's steps from the point itself overshoot.
void start_off_the_point(const Layout& p, std::size_t k, Minimiser& m) {
    const Slope at_point = slope_at(p, m.x, m.y);
    Mpfr r(BITS), ex(BITS), ey(BITS), lo(BITS), hi(BITS), mid(BITS), qx(BITS), qy(BITS), v(BITS);
    mpfr_hypot(r.get(), at_point.gx.get(), at_point.gy.get(), MPFR_RNDN);
    mpfr_div(ex.get(), at_point.gx.get(), r.get(), MPFR_RNDN);
    mpfr_div(ey.get(), at_point.gy.get(), r.get(), MPFR_RNDN);
    double nearest = INFINITY;
    for (std::size_t j = 0; j < p.x.size(); ++j)
        if (j != k) nearest = std::min(nearest, std::hypot(p.x[j] - p.x[k], p.y[j] - p.y[k]));
    mpfr_set_d(hi.get(), nearest / 2, MPFR_RNDN);
    for (int i = 0; i < 1000; ++i) {
        mpfr_add(mid.get(), lo.get(), hi.get(), MPFR_RNDN);
        mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
        if (mpfr_equal_p(mid.get(), lo.get()) || mpfr_equal_p(mid.get(), hi.get())) break;
        mpfr_mul(qx.get(), ex.get(), mid.get(), MPFR_RNDN);
        mpfr_sub(qx.get(), m.x.get(), qx.get(), MPFR_RNDN);
        mpfr_mul(qy.get(), ey.get(), mid.get(), MPFR_RNDN);
        mpfr_sub(qy.get(), m.y.get(), qy.get(), MPFR_RNDN);
        const Slope s = slope_at(p, qx, qy);
        // the slope along -e: -(g . e)
        mpfr_mul(v.get(), s.gx.get(), ex.get(), MPFR_RNDN);
        mpfr_fma(v.get(), s.gy.get(), ey.get(), v.get(), MPFR_RNDN);
        if (mpfr_sgn(v.get()) > 0)
            mpfr_swap(lo.get(), mid.get());
        else
            mpfr_swap(hi.get(), mid.get());
    }
    mpfr_mul(qx.get(), ex.get(), lo.get(), MPFR_RNDN);
    mpfr_sub(m.x.get(), m.x.get(), qx.get(), MPFR_RNDN);
    mpfr_mul(qy.get(), ey.get(), lo.get(), MPFR_RNDN);
    mpfr_sub(m.y.get(), m.y.get(), qy.get(), MPFR_RNDN);
}

// The minimiser: a demand point that holds, else Newton's steps from
// (sx, sy) on the smooth total, each halved until it lowers the total,
// until the gradient is below 2^-300 of the loads; nothing where they do not
// get there.
std::optional<Minimiser> minimiser(const Layout& p, double sx, double sy) {
    Minimiser m;
    for (std::size_t k = p.x.size(); k-- > 0;)
        if (holds(p, k)) {
            mpfr_set_d(m.x.get(), p.x[k], MPFR_RNDN);
            mpfr_set_d(m.y.get(), p.y[k], MPFR_RNDN);
            return m;
        }
    double loads = 0.0;
    for (const double w : p.w)
        loads += w;
    mpfr_set_d(m.x.get(), sx, MPFR_RNDN);
    mpfr_set_d(m.y.get(), sy, MPFR_RNDN);
    // The point nearest the start, where a layout smaller than the reach
    // puts several within it; the reach in the layout's own size.
    double size = 0.0;
    for (std::size_t k = 0; k < p.x.size(); ++k)
        size = std::max({size, std::fabs(p.x[k]), std::fabs(p.y[k])});
    std::optional<std::size_t> beside;
    for (std::size_t k = 0; k < p.x.size(); ++k)
        if (std::hypot(p.x[k] - sx, p.y[k] - sy) <= 1e-6 * size &&
            (!beside || std::hypot(p.x[k] - sx, p.y[k] - sy) <
                            std::hypot(p.x[*beside] - sx, p.y[*beside] - sy)))
            beside = k;
    if (beside) {
        mpfr_set_d(m.x.get(), p.x[*beside], MPFR_RNDN);
        mpfr_set_d(m.y.get(), p.y[*beside], MPFR_RNDN);
        start_off_the_point(p, *beside, m);
    }
    Mpfr det(BITS), t(BITS), dx(BITS), dy(BITS), nx(BITS), ny(BITS), g(BITS);
    for (int step = 0; step < 400; ++step) {
        const Slope s = slope_at(p, m.x, m.y);
        mpfr_hypot(g.get(), s.gx.get(), s.gy.get(), MPFR_RNDN);
        mpfr_div_d(g.get(), g.get(), loads, MPFR_RNDN);
        if (mpfr_cmp_d(g.get(), std::ldexp(1.0, -300)) < 0) return m;
        mpfr_mul(det.get(), s.h11.get(), s.h22.get(), MPFR_RNDN);
        mpfr_sqr(t.get(), s.h12.get(), MPFR_RNDN);
        mpfr_sub(det.get(), det.get(), t.get(), MPFR_RNDN);
        mpfr_mul(dx.get(), s.h12.get(), s.gy.get(), MPFR_RNDN);
        mpfr_mul(t.get(), s.h22.get(), s.gx.get(), MPFR_RNDN);
        mpfr_sub(dx.get(), dx.get(), t.get(), MPFR_RNDN);
        mpfr_div(dx.get(), dx.get(), det.get(), MPFR_RNDN);
        mpfr_mul(dy.get(), s.h12.get(), s.gx.get(), MPFR_RNDN);
        mpfr_mul(t.get(), s.h11.get(), s.gy.get(), MPFR_RNDN);
        mpfr_sub(dy.get(), dy.get(), t.get(), MPFR_RNDN);
        mpfr_div(dy.get(), dy.get(), det.get(), MPFR_RNDN);
        bool lowered = false;
        for (int h = 0; h < 200 && !lowered; ++h) {
            mpfr_add(nx.get(), m.x.get(), dx.get(), MPFR_RNDN);
            mpfr_add(ny.get(), m.y.get(), dy.get(), MPFR_RNDN);
            // Near the minimiser the total's change falls below its own
            // rounding long before the gradient does: a shorter gradient
            // counts.
            const Slope next = slope_at(p, nx, ny);
            Mpfr gn(BITS), gs(BITS);
            mpfr_hypot(gn.get(), next.gx.get(), next.gy.get(), MPFR_RNDN);
            mpfr_hypot(gs.get(), s.gx.get(), s.gy.get(), MPFR_RNDN);
            if (mpfr_less_p(next.total.get(), s.total.get()) || mpfr_less_p(gn.get(), gs.get())) {
                mpfr_swap(m.x.get(), nx.get());
                mpfr_swap(m.y.get(), ny.get());
                lowered = true;
            }
            mpfr_div_2ui(dx.get(), dx.get(), 1, MPFR_RNDN);
            mpfr_div_2ui(dy.get(), dy.get(), 1, MPFR_RNDN);
        }
        if (!lowered) break;
    }
    const Slope s = slope_at(p, m.x, m.y);
    mpfr_hypot(g.get(), s.gx.get(), s.gy.get(), MPFR_RNDN);
    mpfr_div_d(g.get(), g.get(), loads, MPFR_RNDN);
    if (mpfr_cmp_d(g.get(), std::ldexp(1.0, -300)) < 0) return m;
    return std::nullopt;
}

std::string layout_text(const Layout& p) {
    return "x " + text_of(p.x) + " y " + text_of(p.y) + " weights " + text_of(p.w);
}

// The printed location against the minimiser; returns the printed x, y.
std::pair<double, double> expect_location_right(const Layout& p) {
    SCOPED_TRACE(layout_text(p));
    const Answer answer = compute(
        "ie_weber_location", {{"x", numbers(p.x)}, {"y", numbers(p.y)}, {"weights", numbers(p.w)}});
    EXPECT_TRUE(answer.solved()) << answer.result.message;
    const double x = answer.number("x");
    const double y = answer.number("y");
    const std::optional<Minimiser> m = minimiser(p, x, y);
    EXPECT_TRUE(m) << "the reference did not settle";
    if (!m) return {x, y};
    EXPECT_TRUE(digits_right(x, m->x)) << "x printed " << x << ", exact about " << m->x.to_double();
    EXPECT_TRUE(digits_right(y, m->y)) << "y printed " << y << ", exact about " << m->y.to_double();
    return {x, y};
}

TEST(WeberDigits, TheIssuedLayouts) {
    // The foot of the perpendicular from the light point, (112/29, 48/29),
    // where long double kept 8 digits.
    const auto [x, y] = expect_location_right({{0, 7, 5}, {0, 3, -1}, {2, 2, 1e-12}});
    EXPECT_NEAR(x, 3.86206896552, 1e-11);
    EXPECT_NEAR(y, 1.65517241379, 1e-11);
    // One point carrying nearly half the load of a layout near a line.
    const auto [hx, hy] = expect_location_right(
        {{17.036684195143266, 87.17495830803605, 87.94204206099258, 90.15180504249206,
          64.87317821092043, 94.431089857971, 94.97339054050141, 78.35786309561209},
         {-6.465933795212408, 46.99823539480506, 47.58284396762207, 49.26749367808382,
          29.99822174082933, 52.52928370470863, 52.9428485027502, 40.27717414881961},
         {9.072480783888683, 1.11793293743679, 1.7625106507685935, 0.7353287168626057,
          1.4599056346658503, 1.7889738482679816, 0.7041511864477468, 1.5036778094412933}});
    EXPECT_NEAR(hx, 18.7370155088, 1e-9);
    EXPECT_NEAR(hy, -5.16982668884, 1e-10);
}

// A pair's end that light points pull along the segment is not optimal,
// however light they are: the doubles' resultant there rounds to the load.
TEST(WeberDigits, APairsEndPulledByLightPoints) {
    const std::vector<double> light = {1e-7, 1e-12, 1e-15, 1e-17};
    for (const double w : light) {
        SCOPED_TRACE("light load " + std::to_string(w));
        const Layout p{{-1, 1, -0.3, 0.2, 0.5}, {0, 0, 2, -3, 1}, {1, 1, w, w, w}};
        const auto [x, y] = expect_location_right(p);
        EXPECT_FALSE(x == 1.0 && y == 0.0);
        EXPECT_FALSE(x == -1.0 && y == 0.0);
    }
}

// A light point straight across from one end of a segment between equal
// loads: the end fails the optimality test by the square of the light load's
// part, which the doubles round away at both ends alike, and the minimiser
// lies a hair off that end, its coordinate across the segment some 1e-30 of
// the layout where the segment lies along an axis, and printed at its own
// digits. Coordinates of 1e-6 .. 1e6, light loads 1e-7 .. 1e-17 of the pair,
// the points in any order.
TEST(WeberDigits, ALightPointAcrossFromAFlatSegmentsEnd) {
    const auto [x, y] = expect_location_right(
        {{0.0005057582129136152, 0.0005057582129136152, -0.0018544467806832555},
         {0, 0.007190729609920092, 0},
         {1, 1.28e-14, 1}});
    EXPECT_NEAR(x, 0.000505758212913569, 6e-16);
    EXPECT_NEAR(y, 5.89064569645e-31, 1e-41);
    std::mt19937_64 rng(9047);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 60; ++draw) {
        const double scale = std::pow(10.0, -6.0 + 12.0 * unit(rng));
        const double length = scale * (0.2 + 0.8 * unit(rng));
        const double end = scale * (2.0 * unit(rng) - 1.0);
        const double across =
            (rng() % 2 == 0 ? 1.0 : -1.0) * length * std::pow(10.0, -1.0 + 2.0 * unit(rng));
        const double load = typed(0.5 + 1.5 * unit(rng), 3);
        const double share = std::pow(10.0, -17.0 + 10.0 * unit(rng));
        Layout p;
        if (draw % 3 == 0) {
            p = {{end, end, end - length}, {0.0, across, 0.0}, {}};
        } else if (draw % 3 == 1) {
            p = {{0.0, across, 0.0}, {end, end, end + length}, {}};
        } else {
            const double angle = 6.283185307179586 * unit(rng);
            const double bx = end;
            const double by = scale * (2.0 * unit(rng) - 1.0);
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            p = {{bx, bx - across * s, bx - length * c}, {by, by + across * c, by - length * s}, {}};
        }
        p.w = {load, load * share, load};
        const auto turn = static_cast<std::ptrdiff_t>(rng() % 3);
        for (std::vector<double>* v : {&p.x, &p.y, &p.w})
            std::rotate(v->begin(), v->begin() + turn, v->end());
        expect_location_right(p);
    }
}

// A flat segment among many light points (1e-7 .. 1e-17 of the pair): the
// search along the step off either end passes the other end and light
// points on its way to the turn, where the slope jumps by a point's load
// rather than turning, and the turn may lie a hair beside a light point.
TEST(WeberDigits, FlatSegmentsAmongManyLightPoints) {
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 40; ++draw) {
        const int n = 5 + 5 * (draw % 4);
        const double load = 0.5 + 1.5 * unit(rng);
        Layout p;
        for (int i = 0; i < n; ++i) {
            p.x.push_back(-100.0 + 200.0 * unit(rng));
            p.y.push_back(-100.0 + 200.0 * unit(rng));
            p.w.push_back(i < 2 ? load : load * std::pow(10.0, -7.0 - 10.0 * unit(rng)));
        }
        expect_location_right(p);
    }
}

// A light point across from the inside of a segment along an axis between
// equal loads: the minimiser lies a hair off the axis, its coordinate across
// some 1e-7 .. 1e-17 of the layout, found from a reference point the light
// point may be, whose coordinate it nearly cancels. Coordinates of 1e-6 ..
// 1e6, the points in any order.
TEST(WeberDigits, ALightPointAcrossFromASegmentAlongAnAxis) {
    const auto [x, y] = expect_location_right({{0, 7, 5}, {0, 0, -1}, {2, 2, 1e-12}});
    EXPECT_NEAR(y, -7.14285714286e-13, 1e-24);
    // Light points either side alike: the minimiser lies on the axis.
    for (const double light : {1e-7, 1e-12, 1e-17}) {
        const auto [sx, sy] =
            expect_location_right({{0, 7, 5, 5}, {0, 0, 1, -1}, {2, 2, light, light}});
        EXPECT_EQ(sy, 0.0);
        const auto [tx, ty] =
            expect_location_right({{0, 0, 1, -1}, {-3, 4, 2.5, 2.5}, {1, 1, light, light}});
        EXPECT_EQ(tx, 0.0);
    }
    std::mt19937_64 rng(9048);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 60; ++draw) {
        const double scale = std::pow(10.0, -6.0 + 12.0 * unit(rng));
        const double length = scale * (0.2 + 0.8 * unit(rng));
        const double end = scale * (2.0 * unit(rng) - 1.0);
        const double inside = end + length * (0.05 + 0.9 * unit(rng));
        const double across =
            (rng() % 2 == 0 ? 1.0 : -1.0) * length * std::pow(10.0, -2.0 + 3.0 * unit(rng));
        const double load = typed(0.5 + 1.5 * unit(rng), 3);
        const double share = std::pow(10.0, -17.0 + 10.0 * unit(rng));
        Layout p{{end, end + length, inside}, {0.0, 0.0, across}, {load, load, load * share}};
        if (draw % 2 == 1) std::swap(p.x, p.y);
        const auto turn = static_cast<std::ptrdiff_t>(rng() % 3);
        for (std::vector<double>* v : {&p.x, &p.y, &p.w})
            std::rotate(v->begin(), v->begin() + turn, v->end());
        expect_location_right(p);
    }
}

TEST(WeberDigits, FlatSegmentsWithLightPoints) {
    std::mt19937_64 rng(9041);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 150; ++draw) {
        Layout p;
        const double load = typed(0.5 + 1.5 * unit(rng), 3);
        for (int end = 0; end < 2; ++end) {
            p.x.push_back(typed(-100 + 200 * unit(rng), 6));
            p.y.push_back(typed(-100 + 200 * unit(rng), 6));
            p.w.push_back(load);
        }
        const int lights = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < lights; ++i) {
            p.x.push_back(typed(-100 + 200 * unit(rng), 6));
            p.y.push_back(typed(-100 + 200 * unit(rng), 6));
            p.w.push_back(typed(load * std::pow(10.0, -7.0 - 10.0 * unit(rng)), 3));
        }
        expect_location_right(p);
    }
}

// A light point close across a segment between equal loads, its foot well
// inside: from either end Newton's step along the segment overshoots the
// foot by the square of its distance along over its distance across, far
// past the other end, where no halving of the step brings the gradient down.
// Loads 1e-7 .. 1e-17 of the pair, the segment at any angle and scale.
TEST(WeberDigits, ALightPointCloseAcrossASegmentsMiddle) {
    expect_location_right({{83.739167669394362, -92.525289367114354, -72.248890597867728},
                           {-90.231547839522719, 96.746708730853953, 48.532540320996759},
                           {0.6057619112648901, 0.6057619112648901, 2.0531718386861132e-13}});
    std::mt19937_64 rng(9047);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 60; ++draw) {
        const double scale = std::pow(10.0, -4.0 + 8.0 * unit(rng));
        const double length = scale * (0.5 + unit(rng));
        const double foot = length * (0.1 + 0.8 * unit(rng));
        const double across = std::min(foot, length - foot) * std::pow(10.0, -0.3 - 1.2 * unit(rng));
        const double angle = 6.283185307179586 * unit(rng);
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double load = 0.5 + 1.5 * unit(rng);
        expect_location_right({{0.0, length * c, foot * c - across * s},
                               {0.0, length * s, foot * s + across * c},
                               {load, load, load * std::pow(10.0, -7.0 - 10.0 * unit(rng))}});
    }
}

TEST(WeberDigits, OnePointNearlyHalfTheLoadNearALine) {
    std::mt19937_64 rng(9042);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 150; ++draw) {
        Layout p;
        const double angle = 6.283185307179586 * unit(rng);
        const int n = 4 + static_cast<int>(rng() % 8);
        double others = 0.0;
        for (int i = 1; i < n; ++i) {
            const double along = 20 + 80 * unit(rng);
            const double across = std::pow(10.0, -1.0 - 3.0 * unit(rng)) * (unit(rng) - 0.5);
            p.x.push_back(along * std::cos(angle) - across * std::sin(angle));
            p.y.push_back(along * std::sin(angle) + across * std::cos(angle));
            p.w.push_back(0.5 + 1.5 * unit(rng));
            others += p.w.back();
        }
        p.x.insert(p.x.begin(), 0.0);
        p.y.insert(p.y.begin(), 0.0);
        p.w.insert(p.w.begin(),
                   others * (1.0 + std::pow(10.0, -2.0 - 6.0 * unit(rng)) * (unit(rng) - 0.5)));
        expect_location_right(p);
    }
}

// A demand point whose load falls short of the others' pull by 1e-4 .. 1e-15
// of it: the minimiser lies a hair off the point.
TEST(WeberDigits, APointJustShortOfHoldingThePull) {
    std::mt19937_64 rng(9043);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 100; ++draw) {
        Layout p;
        const int n = 4 + static_cast<int>(rng() % 30);
        for (int i = 0; i < n; ++i) {
            p.x.push_back(typed(1000 * unit(rng), 8));
            p.y.push_back(typed(1000 * unit(rng), 8));
            p.w.push_back(typed(0.5 + 1.5 * unit(rng), 4));
        }
        const double px = 350.0;
        const double py = 420.0;
        double rx = 0.0, ry = 0.0;
        for (int i = 0; i < n; ++i) {
            const double d = std::hypot(px - p.x[i], py - p.y[i]);
            rx += p.w[i] * (px - p.x[i]) / d;
            ry += p.w[i] * (py - p.y[i]) / d;
        }
        p.x.push_back(px);
        p.y.push_back(py);
        p.w.push_back(std::hypot(rx, ry) * (1.0 - std::pow(10.0, -4.0 - 11.0 * unit(rng))));
        expect_location_right(p);
    }
}

// The same a little further from holding, 2^-14 .. 2^-9 short, on either
// side of where the search along a line leaves a point it passes to the step
// off: the step off finds these too, to every digit.
TEST(WeberDigits, APointShortOfHoldingThePullAroundTheSearchsThreshold) {
    std::mt19937_64 rng(20261219);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 60; ++draw) {
        Layout p;
        const int n = 2 + draw % 12;
        for (int i = 0; i < n; ++i) {
            p.x.push_back(1000 * unit(rng));
            p.y.push_back(1000 * unit(rng));
            p.w.push_back(0.5 + 1.5 * unit(rng));
        }
        const double px = 200.0 + 600.0 * unit(rng);
        const double py = 200.0 + 600.0 * unit(rng);
        double rx = 0.0, ry = 0.0;
        for (int i = 0; i < n; ++i) {
            const double d = std::hypot(px - p.x[i], py - p.y[i]);
            rx += p.w[i] * (px - p.x[i]) / d;
            ry += p.w[i] * (py - p.y[i]) / d;
        }
        p.x.push_back(px);
        p.y.push_back(py);
        p.w.push_back(std::hypot(rx, ry) * (1.0 - std::exp2(-14.0 + 5.0 * unit(rng))));
        expect_location_right(p);
    }
}

// The minimiser between demand points a and b of a layout near the line
// through them, whose total is flat along it but for the points' small
// distances across: by halving on the sign of the total's slope along the
// line, each slope taken where the total is least across the line at that
// place (Newton's steps across, from the line), to 2^-200 of the segment.
// The plane's Newton steps above leave such a valley for a demand point's
// kink.
Minimiser minimiser_between(const Layout& p, std::size_t a, std::size_t b) {
    Mpfr ux(BITS), uy(BITS), length(BITS), lo(BITS), hi(BITS), mid(BITS), across(BITS);
    mpfr_set_d(ux.get(), p.x[b], MPFR_RNDN);
    mpfr_sub_d(ux.get(), ux.get(), p.x[a], MPFR_RNDN);
    mpfr_set_d(uy.get(), p.y[b], MPFR_RNDN);
    mpfr_sub_d(uy.get(), uy.get(), p.y[a], MPFR_RNDN);
    mpfr_hypot(length.get(), ux.get(), uy.get(), MPFR_RNDN);
    mpfr_div(ux.get(), ux.get(), length.get(), MPFR_RNDN);
    mpfr_div(uy.get(), uy.get(), length.get(), MPFR_RNDN);
    Mpfr qx(BITS), qy(BITS), dx(BITS), dy(BITS), d(BITS), along_d(BITS), across_d(BITS), t(BITS);
    // The place a + at u + s v, v = (-uy, ux).
    const auto place = [&](const Mpfr& at, const Mpfr& s) {
        mpfr_set_d(qx.get(), p.x[a], MPFR_RNDN);
        mpfr_fma(qx.get(), at.get(), ux.get(), qx.get(), MPFR_RNDN);
        mpfr_mul(t.get(), s.get(), uy.get(), MPFR_RNDN);
        mpfr_sub(qx.get(), qx.get(), t.get(), MPFR_RNDN);
        mpfr_set_d(qy.get(), p.y[a], MPFR_RNDN);
        mpfr_fma(qy.get(), at.get(), uy.get(), qy.get(), MPFR_RNDN);
        mpfr_fma(qy.get(), s.get(), ux.get(), qy.get(), MPFR_RNDN);
    };
    // The slopes along and across at the place, and the curvature across.
    Mpfr g_along(BITS), g_across(BITS), h_across(BITS);
    const auto slopes = [&] {
        mpfr_set_zero(g_along.get(), 1);
        mpfr_set_zero(g_across.get(), 1);
        mpfr_set_zero(h_across.get(), 1);
        for (std::size_t i = 0; i < p.x.size(); ++i) {
            mpfr_sub_d(dx.get(), qx.get(), p.x[i], MPFR_RNDN);
            mpfr_sub_d(dy.get(), qy.get(), p.y[i], MPFR_RNDN);
            mpfr_hypot(d.get(), dx.get(), dy.get(), MPFR_RNDN);
            mpfr_mul(along_d.get(), dx.get(), ux.get(), MPFR_RNDN);
            mpfr_fma(along_d.get(), dy.get(), uy.get(), along_d.get(), MPFR_RNDN);
            mpfr_mul(across_d.get(), dy.get(), ux.get(), MPFR_RNDN);
            mpfr_mul(t.get(), dx.get(), uy.get(), MPFR_RNDN);
            mpfr_sub(across_d.get(), across_d.get(), t.get(), MPFR_RNDN);
            mpfr_mul_d(t.get(), along_d.get(), p.w[i], MPFR_RNDN);
            mpfr_div(t.get(), t.get(), d.get(), MPFR_RNDN);
            mpfr_add(g_along.get(), g_along.get(), t.get(), MPFR_RNDN);
            mpfr_mul_d(t.get(), across_d.get(), p.w[i], MPFR_RNDN);
            mpfr_div(t.get(), t.get(), d.get(), MPFR_RNDN);
            mpfr_add(g_across.get(), g_across.get(), t.get(), MPFR_RNDN);
            mpfr_sqr(t.get(), along_d.get(), MPFR_RNDN);
            mpfr_mul_d(t.get(), t.get(), p.w[i], MPFR_RNDN);
            mpfr_div(t.get(), t.get(), d.get(), MPFR_RNDN);
            mpfr_div(t.get(), t.get(), d.get(), MPFR_RNDN);
            mpfr_div(t.get(), t.get(), d.get(), MPFR_RNDN);
            mpfr_add(h_across.get(), h_across.get(), t.get(), MPFR_RNDN);
        }
    };
    // The least place across lies between the points' least and greatest
    // distance across: a Newton step that leaves that bracket is a halving.
    Mpfr least_s(BITS), most_s(BITS), below(BITS), above(BITS), next(BITS);
    mpfr_set_inf(least_s.get(), 1);
    mpfr_set_inf(most_s.get(), -1);
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        mpfr_set_d(dx.get(), p.x[i], MPFR_RNDN);
        mpfr_sub_d(dx.get(), dx.get(), p.x[a], MPFR_RNDN);
        mpfr_set_d(dy.get(), p.y[i], MPFR_RNDN);
        mpfr_sub_d(dy.get(), dy.get(), p.y[a], MPFR_RNDN);
        mpfr_mul(across_d.get(), dy.get(), ux.get(), MPFR_RNDN);
        mpfr_mul(t.get(), dx.get(), uy.get(), MPFR_RNDN);
        mpfr_sub(across_d.get(), across_d.get(), t.get(), MPFR_RNDN);
        mpfr_min(least_s.get(), least_s.get(), across_d.get(), MPFR_RNDN);
        mpfr_max(most_s.get(), most_s.get(), across_d.get(), MPFR_RNDN);
    }
    const auto least_across = [&](const Mpfr& at) {
        mpfr_set(below.get(), least_s.get(), MPFR_RNDN);
        mpfr_set(above.get(), most_s.get(), MPFR_RNDN);
        mpfr_max(across.get(), across.get(), below.get(), MPFR_RNDN);
        mpfr_min(across.get(), across.get(), above.get(), MPFR_RNDN);
        for (int k = 0; k < 400; ++k) {
            place(at, across);
            slopes();
            mpfr_set(mpfr_sgn(g_across.get()) > 0 ? above.get() : below.get(), across.get(),
                     MPFR_RNDN);
            mpfr_div(t.get(), g_across.get(), h_across.get(), MPFR_RNDN);
            mpfr_sub(next.get(), across.get(), t.get(), MPFR_RNDN);
            if (!(mpfr_greater_p(next.get(), below.get()) &&
                  mpfr_less_p(next.get(), above.get()))) {
                mpfr_add(next.get(), below.get(), above.get(), MPFR_RNDN);
                mpfr_div_2ui(next.get(), next.get(), 1, MPFR_RNDN);
            }
            mpfr_sub(t.get(), next.get(), across.get(), MPFR_RNDN);
            mpfr_swap(across.get(), next.get());
            if (mpfr_zero_p(t.get()) || mpfr_get_exp(t.get()) < mpfr_get_exp(length.get()) - 380)
                break;
        }
        place(at, across);
        slopes();
    };
    mpfr_set_zero(lo.get(), 1);
    mpfr_set(hi.get(), length.get(), MPFR_RNDN);
    for (int k = 0; k < 200; ++k) {
        mpfr_add(mid.get(), lo.get(), hi.get(), MPFR_RNDN);
        mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
        least_across(mid);
        if (mpfr_sgn(g_along.get()) < 0)
            mpfr_swap(lo.get(), mid.get());
        else
            mpfr_swap(hi.get(), mid.get());
    }
    least_across(lo);
    Minimiser m;
    mpfr_set(m.x.get(), qx.get(), MPFR_RNDN);
    mpfr_set(m.y.get(), qy.get(), MPFR_RNDN);
    return m;
}

void expect_between(const Layout& p, std::size_t a, std::size_t b) {
    SCOPED_TRACE(layout_text(p));
    const Answer answer = compute(
        "ie_weber_location", {{"x", numbers(p.x)}, {"y", numbers(p.y)}, {"weights", numbers(p.w)}});
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    const Minimiser m = minimiser_between(p, a, b);
    const double x = answer.number("x");
    const double y = answer.number("y");
    EXPECT_TRUE(digits_right(x, m.x)) << "x printed " << x << ", exact about " << m.x.to_double();
    EXPECT_TRUE(digits_right(y, m.y)) << "y printed " << y << ", exact about " << m.y.to_double();
}

// Points every 4 units along the road y = 0.1 x, each 0.1 x as its double,
// with load 1, and a last point past the end carrying half their load: the
// load is half on either side of the segment between the road's points
// 3/4 along it, along which the total is flat but for the doubles' few units
// in the last place across the road (some 1e-35 of it). The minimiser lies
// where those choose, inside the segment.
Layout road_tie(int on_road) {
    Layout p;
    for (int i = 0; i < on_road; ++i) {
        p.x.push_back(4.0 * i);
        p.w.push_back(1.0);
    }
    p.x.push_back(4.0 * on_road + 3.0);
    p.w.push_back(on_road / 2);
    for (const double v : p.x)
        p.y.push_back(0.1 * v);
    return p;
}

TEST(WeberDigits, ATieOnARoad) {
    expect_between(road_tie(996), 746, 747);
    const Answer answer = compute("ie_weber_location", {{"x", numbers(road_tie(996).x)},
                                                        {"y", numbers(road_tie(996).y)},
                                                        {"weights", numbers(road_tie(996).w)}});
    EXPECT_EQ(answer.number("x"), 2986.66993287);
    EXPECT_EQ(answer.number("y"), 298.666993287);
    for (const int on_road : {8, 20, 100}) {
        SCOPED_TRACE("points on the road " + std::to_string(on_road));
        const auto k = static_cast<std::size_t>(on_road * 3 / 4);
        expect_between(road_tie(on_road), k - 1, k);
    }
}

// Points along a line in any direction, each off it by 1e-12 .. 1e-6 of the
// line's length, with the load half on either side of the segment between
// the middle two (equal loads, or whole loads split between two neighbours):
// beyond the width the doubles cannot see across, the total is still flat
// along the segment to far below their rounding of the pulls, and the
// points' distances across alone choose the minimiser; a light point inside
// the segment, further across, holds it a hair from itself.
TEST(WeberDigits, TiesNearALineBeyondTheDoublesRounding) {
    std::mt19937_64 rng(9044);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> across(0.0, 1.0);
    for (int draw = 0; draw < 120; ++draw) {
        const int pairs = 2 + static_cast<int>(rng() % 5);
        const int n = 2 * pairs;
        const double angle = 6.283185307179586 * unit(rng);
        const double length = std::pow(10.0, -1.0 + 5.0 * unit(rng));
        const double part = std::pow(10.0, -12.0 + 6.0 * unit(rng));
        const double bx = -1000 + 2000 * unit(rng);
        const double by = -1000 + 2000 * unit(rng);
        std::vector<double> along(static_cast<std::size_t>(n));
        for (double& t : along)
            t = length * unit(rng);
        std::ranges::sort(along);
        Layout p;
        for (const double t : along) {
            const double s = part * length * across(rng);
            p.x.push_back(bx + t * std::cos(angle) - s * std::sin(angle));
            p.y.push_back(by + t * std::sin(angle) + s * std::cos(angle));
        }
        std::size_t split = static_cast<std::size_t>(pairs);
        if (draw % 2 == 0) {
            p.w.assign(p.x.size(), 1.0);
        } else {
            // Whole loads, the first `split` points as heavy as the rest.
            split = 1 + rng() % static_cast<std::size_t>(n - 1);
            for (int i = 0; i < n; ++i)
                p.w.push_back(static_cast<double>(1 + rng() % 9));
            double behind = 0.0, ahead = 0.0;
            for (std::size_t i = 0; i < p.w.size(); ++i)
                (i < split ? behind : ahead) += p.w[i];
            (behind < ahead ? p.w.front() : p.w.back()) += std::fabs(behind - ahead);
        }
        if (draw % 3 == 2) {
            // A light point inside the segment, further off the line: the
            // minimiser lies a hair across from it, or between it and an end.
            const double t = along[split - 1] + (along[split] - along[split - 1]) * unit(rng);
            const double s = part * length * across(rng) * std::pow(10.0, 3.0 * unit(rng));
            p.x.push_back(bx + t * std::cos(angle) - s * std::sin(angle));
            p.y.push_back(by + t * std::sin(angle) + s * std::cos(angle));
            p.w.push_back(std::pow(10.0, -7.0 - 10.0 * unit(rng)));
        }
        SCOPED_TRACE("offsets " + std::to_string(part) + " of the length");
        expect_between(p, split - 1, split);
    }
    // Two light points, one inside the segment between points 2 and 3: the
    // other's pull along the line holds the minimiser some 1e-10 along it
    // from the one inside, further than a step beside that point reaches.
    expect_between(
        {{46.9602751948531, 46.68542194213133, 23.786081257467085, -9.72079686558162,
          -11.700538278220133, -20.57630579333436, -16.950695627410685, 18.216961549303477},
         {-689.3126480713003, -689.5863955548784, -712.3936093338892, -745.7656851040317,
          -747.737461770049, -756.5775209641519, -752.9664970808611, -717.9403237777866},
         {1, 1, 1, 1, 1, 1, 3.498716497052001e-17, 1.8778012994139736e-16}},
        2, 3);
}

// The answer where the load is half on either side of the segment between
// demand points a and b: a demand point that holds the others' pull (the
// last such in input order), else the minimiser between a and b.
void expect_on_or_between(const Layout& p, std::size_t a, std::size_t b) {
    for (std::size_t k = p.x.size(); k-- > 0;) {
        if (!holds(p, k)) continue;
        SCOPED_TRACE(layout_text(p));
        const Answer answer =
            compute("ie_weber_location",
                    {{"x", numbers(p.x)}, {"y", numbers(p.y)}, {"weights", numbers(p.w)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        EXPECT_TRUE(digits_right(answer.number("x"), exact(p.x[k])))
            << "x printed " << answer.number("x") << ", point " << k << " holds";
        EXPECT_TRUE(digits_right(answer.number("y"), exact(p.y[k])))
            << "y printed " << answer.number("y") << ", point " << k << " holds";
        return;
    }
    expect_between(p, a, b);
}

// Equal loads near a line in any direction (off it by 1e-12 .. 1e-6 of its
// length), and one to three light points well off it, beside the segment
// between the middle two or anywhere about it, with loads 1e-7 .. 1e-17 of
// one of the pair, mostly near the part the others' distances across bend
// the total by: neither the light points' pull nor those distances alone
// choose the place along the segment, and the light points set no line.
TEST(WeberDigits, TiesNearALineWithLightPointsOffIt) {
    std::mt19937_64 rng(9045);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> across(0.0, 1.0);
    for (int draw = 0; draw < 80; ++draw) {
        const int pairs = 1 + static_cast<int>(rng() % 4);
        const double angle = 6.283185307179586 * unit(rng);
        const double length = std::pow(10.0, -1.0 + 5.0 * unit(rng));
        const double part = std::pow(10.0, -12.0 + 6.0 * unit(rng));
        const double bx = -1000 + 2000 * unit(rng);
        const double by = -1000 + 2000 * unit(rng);
        std::vector<double> along(static_cast<std::size_t>(2 * pairs));
        for (double& t : along)
            t = length * unit(rng);
        std::ranges::sort(along);
        const double load = typed(0.5 + 1.5 * unit(rng), 3);
        Layout p;
        for (const double t : along) {
            const double s = part * length * across(rng);
            p.x.push_back(bx + t * std::cos(angle) - s * std::sin(angle));
            p.y.push_back(by + t * std::sin(angle) + s * std::cos(angle));
            p.w.push_back(load);
        }
        const auto a = static_cast<std::size_t>(pairs - 1);
        const auto b = static_cast<std::size_t>(pairs);
        const int lights = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < lights; ++i) {
            const double off = length * (0.2 + 1.8 * unit(rng));
            double t = (along[a] + along[b]) / 2.0;
            double direction = 6.283185307179586 * unit(rng);
            if (rng() % 2 == 0) {
                t = along[a] + (along[b] - along[a]) * unit(rng);
                direction = angle + (rng() % 2 == 0 ? 1.0 : -1.0) * 1.5707963267948966;
            }
            p.x.push_back(bx + t * std::cos(angle) + off * std::cos(direction));
            p.y.push_back(by + t * std::sin(angle) + off * std::sin(direction));
            const double bent = part * part * std::pow(10.0, -2.0 + 4.0 * unit(rng));
            const double share = rng() % 10 < 7 ? std::clamp(bent, 1e-17, 1e-7)
                                                : std::pow(10.0, -17.0 + 10.0 * unit(rng));
            p.w.push_back(load * share);
        }
        expect_on_or_between(p, a, b);
    }
}

// Equal loads along the x or the y axis at coordinates of 1e2 .. 1e6, each
// off it by 1e-14 .. 1e-18: the total is flat along the segment between the
// middle two but for parts some 1e-30 of it and less, and the coordinate
// across prints its own 12 digits, however small beside the other.
TEST(WeberDigits, TiesAlongAnAxisOffItBelowTheCoordinatesDigits) {
    std::mt19937_64 rng(9046);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> across(0.0, 1.0);
    for (int draw = 0; draw < 80; ++draw) {
        const int n = 2 * (2 + static_cast<int>(rng() % 3));
        const double centre = (rng() % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, 2.0 + 4.0 * unit(rng));
        const double length = std::fabs(centre) * std::pow(10.0, -4.0 + 3.0 * unit(rng));
        const double off = std::pow(10.0, -18.0 + 4.0 * unit(rng));
        std::vector<double> along(static_cast<std::size_t>(n));
        for (double& t : along)
            t = centre + length * unit(rng);
        std::ranges::sort(along);
        Layout p;
        for (const double t : along) {
            const double s = off * across(rng);
            p.x.push_back(draw % 2 == 0 ? t : s);
            p.y.push_back(draw % 2 == 0 ? s : t);
            p.w.push_back(1.0);
        }
        SCOPED_TRACE("offsets " + std::to_string(off));
        expect_on_or_between(p, static_cast<std::size_t>(n / 2 - 1),
                             static_cast<std::size_t>(n / 2));
    }
}

// A tie along an axis, the points a hair either side of it: the minimiser's
// coordinate across the axis is some 1e-12 of its place along it, and its
// digits ask the place along the line for no more than the line's small
// slope against the axis passes on to them.
TEST(WeberDigits, TiesNearALineAlongAnAxis) {
    expect_between({{1783.1970442233626, 1990.289795690551, 2049.3648004453803, 3024.4001675329605,
                     3147.1390944353857, 3150.967908577194},
                    {1.0913302686221114e-08, -1.8154797577063203e-08, 8.3580733506129e-09,
                     -2.302145112526038e-09, 1.41744186932358e-08, 1.8025992631951224e-08},
                    {1, 1, 1, 1, 1, 1}},
                   2, 3);
    expect_between({{-1.708493430692621e-09, -3.6879603176728005e-09, 5.532070756768966e-09,
                     -2.257494776651972e-09},
                    {18.524636697198783, 20.516464960541466, 26.81394473599931, 103.09974704424847},
                    {1, 1, 1, 1}},
                   1, 2);
}

// A light point inside a segment along an axis, the minimiser a hair across
// from it: the place across moves with the place along, and the bracket is
// halved until it carries no more than the coordinate's own last digit,
// which is the minimiser's, not the light point's.
TEST(WeberDigits, ALightPointInsideASegmentAlongAnAxis) {
    expect_between({{-0.09985033796337249, -0.05829855844306184, 0.0007316368935638695},
                    {2.5199156945060664e-16, 4.596515020944766e-16, 9.271356045241176e-17},
                    {1, 1.9830784697947874e-15, 1}},
                   0, 2);
    expect_between({{1471.290328518808, 1483.1468670352908, 1540.6837097514335, 1541.327019091384,
                     1493.3856206848438},
                    {1.693359160128145e-11, -8.400643738205102e-12, 3.736756887590269e-11,
                     -4.211603723660546e-11, 1.1816534346435344e-09},
                    {1, 1, 1, 1, 4.11913785122507e-12}},
                   1, 2);
}

// Points exactly on one line as typed (whole numbers on y = 2x + 1) with the
// load half on either side of a segment: every point of the segment is
// optimal, both its ends hold the others' pull exactly, and the later of them
// in input order is the answer.
TEST(WeberDigits, ASegmentOfOptimaOnALineTypedExactly) {
    const auto solve = [](const Layout& p) {
        return compute("ie_weber_location",
                       {{"x", numbers(p.x)}, {"y", numbers(p.y)}, {"weights", numbers(p.w)}});
    };
    const Answer ends = solve({{3, 0, 1, 2}, {7, 1, 3, 5}, {1, 1, 1, 1}});
    ASSERT_TRUE(ends.solved()) << ends.result.message;
    EXPECT_EQ(ends.number("x"), 2.0);
    EXPECT_EQ(ends.number("y"), 5.0);
    // 70 points, the middle two far apart in input order.
    Layout p;
    for (int i = 0; i < 70; ++i) {
        const int k = (i * 29) % 70;
        p.x.push_back(k);
        p.y.push_back(2 * k + 1);
        p.w.push_back(1);
    }
    const Answer many = solve(p);
    ASSERT_TRUE(many.solved()) << many.result.message;
    // 34 and 35 are the middle; 35 comes later in input order (k = 34 at
    // i = 6, k = 35 at i = 35).
    EXPECT_EQ(many.number("x"), 35.0);
    EXPECT_EQ(many.number("y"), 71.0);
}

}  // namespace
}  // namespace ie::testing
