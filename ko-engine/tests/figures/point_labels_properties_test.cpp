// The labels of points that stand for values, attacked where a reader is
// most easily misled: dense clusters, points on the plot's edges and
// corners, columns of points at one x, many points of one value, labels
// crowding the ticks and the legend, and value texts far wider than usual.
// Over seeded generators: a label drawn beside its point is nearer it than
// any point of another value; no two texts touch; every value is somewhere.
// And what must not change the labels: a point added far from the others,
// the same points given in another order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "figure_reader.h"
#include "figures/point_labels.h"
#include "figures/text_boxes.h"

namespace ko::figures {
namespace {

using namespace testing;

constexpr double DRAWN_ROUNDING = 0.15;  // coordinates are written to 0.1 px
constexpr double PLOT_LEFT = 96.0;
constexpr double PLOT_RIGHT = 504.0;
constexpr double PLOT_TOP = 44.0;
constexpr double PLOT_BOTTOM = 278.0;

// The figure's own texts a plane figure has round its plot: tick labels on
// the left and below, the legend in the top right, the label above.
std::vector<Box> frame_texts() {
    std::vector<Box> boxes{{96.0, 8.0, 470.0, 22.0}, {360.0, 28.0, 504.0, 38.0}};
    for (double y = 50.0; y <= 278.0; y += 46.0) boxes.push_back({62.0, y - 5.0, 90.0, y + 5.0});
    for (double x = 110.0; x <= 500.0; x += 78.0) boxes.push_back({x - 12.0, 284.0, x + 12.0, 294.0});
    return boxes;
}

enum class Scene { cluster, border, column, one_value, near_frame, long_texts, star_beside };
constexpr Scene SCENES[] = {Scene::cluster,    Scene::border,     Scene::column,     Scene::one_value,
                            Scene::near_frame, Scene::long_texts, Scene::star_beside};

struct LabelCase {
    std::vector<LabelledPoint> points;
    std::vector<std::string> texts;  // by value
    std::vector<Box> placed;
    std::vector<Segment> lines;  // data drawn as lines
};

const std::string LONG_TEXTS[] = {"1e-300", "-1.23456789012e+299", "\u22480.3333333333", "-7.5e-310"};

LabelCase label_case(std::mt19937_64& rng, Scene scene) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double lo, double hi) { return lo + unit(rng) * (hi - lo); };
    LabelCase made;
    made.placed = frame_texts();
    const int n = 3 + static_cast<int>(unit(rng) * 22);
    const double cx = between(140.0, 460.0);
    const double cy = between(70.0, 250.0);
    for (int i = 0; i < n; ++i) {
        double x = 0.0, y = 0.0;
        switch (scene) {
            case Scene::cluster:
                x = cx + between(-15.0, 15.0);
                y = cy + between(-15.0, 15.0);
                break;
            case Scene::border: {
                const double corners[][2] = {{PLOT_LEFT, PLOT_TOP}, {PLOT_RIGHT, PLOT_TOP},
                                             {PLOT_LEFT, PLOT_BOTTOM}, {PLOT_RIGHT, PLOT_BOTTOM}};
                const int side = static_cast<int>(unit(rng) * 5);
                if (side == 4) {
                    const auto& corner = corners[static_cast<int>(unit(rng) * 4)];
                    x = corner[0];
                    y = corner[1];
                } else {
                    x = side < 2 ? (side == 0 ? PLOT_LEFT : PLOT_RIGHT) : between(PLOT_LEFT, PLOT_RIGHT);
                    y = side < 2 ? between(PLOT_TOP, PLOT_BOTTOM) : (side == 2 ? PLOT_TOP : PLOT_BOTTOM);
                }
                break;
            }
            case Scene::column:
                x = cx + (i % 2 ? 0.0 : between(-0.5, 0.5));
                y = cy + (i - n / 2.0) * between(3.0, 15.0);
                break;
            case Scene::near_frame:
                x = unit(rng) < 0.5 ? between(PLOT_LEFT, PLOT_LEFT + 20.0) : between(PLOT_LEFT, PLOT_RIGHT);
                y = unit(rng) < 0.5 ? between(PLOT_BOTTOM - 12.0, PLOT_BOTTOM) : between(PLOT_TOP, PLOT_TOP + 15.0);
                break;
            default:
                x = between(PLOT_LEFT, PLOT_RIGHT);
                y = between(PLOT_TOP, PLOT_BOTTOM);
        }
        const std::size_t values = scene == Scene::one_value ? 2 : static_cast<std::size_t>(n);
        const std::size_t value = scene == Scene::one_value && unit(rng) < 0.8 ? 0 : static_cast<std::size_t>(i) % values;
        made.points.push_back({x, y, value});
        if (made.texts.size() <= value) made.texts.resize(value + 1);
    }
    for (std::size_t v = 0; v < made.texts.size(); ++v)
        made.texts[v] = scene == Scene::long_texts ? LONG_TEXTS[v % 4] + std::to_string(v)
                                                   : std::to_string(10 + 7 * v) + "." + std::to_string(v % 10);
    // Now and then a dashed line through the points, which no leader crosses.
    if (unit(rng) < 0.5) made.lines.push_back({PLOT_LEFT, between(PLOT_TOP, PLOT_BOTTOM), PLOT_RIGHT, between(PLOT_TOP, PLOT_BOTTOM)});
    if (scene == Scene::star_beside) {
        // The star (the answer) right next to one of the points, drawn before
        // the labels as a mark of its own.
        const LabelledPoint& at = made.points[static_cast<std::size_t>(unit(rng) * made.points.size())];
        made.placed.push_back({at.x + 6.0, at.y - 15.0, at.x + 24.0, at.y + 3.0});
    }
    return made;
}

std::vector<std::string> parts_of(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool labels_value(const ReadLabel& label, const std::string& text) {
    const std::vector<std::string> parts = parts_of(label.text);
    return std::find(parts.begin(), parts.end(), text) != parts.end();
}

std::vector<ReadLabel> read_labels(const PointLabelling& labelling) {
    return plane_labels("</g>" + labelling.elements);
}

bool crosses(const Segment& a, const Segment& b) {
    const auto side = [](const Segment& s, double x, double y) {
        return (s.x2 - s.x1) * (y - s.y1) - (s.y2 - s.y1) * (x - s.x1);
    };
    return side(b, a.x1, a.y1) * side(b, a.x2, a.y2) < 0 && side(a, b.x1, b.y1) * side(a, b.x2, b.y2) < 0;
}

std::vector<std::string> labelling_problems(const LabelCase& made, const PointLabelling& labelling) {
    std::vector<std::string> problems;
    const std::vector<ReadLabel> labels = read_labels(labelling);
    std::vector<Box> marks;
    for (const LabelledPoint& p : made.points) marks.push_back({p.x - 5.0, p.y - 5.0, p.x + 5.0, p.y + 5.0});
    for (std::size_t a = 0; a < labels.size(); ++a) {
        const ReadLabel& label = labels[a];
        double own = std::numeric_limits<double>::infinity();
        double other = std::numeric_limits<double>::infinity();
        for (const LabelledPoint& p : made.points) {
            const double d = distance_to_box(p.x, p.y, label.box);
            double& nearest = labels_value(label, made.texts[p.value]) ? own : other;
            nearest = std::min(nearest, d);
        }
        if (!label.led && own + OWN_POINT_MARGIN > other + DRAWN_ROUNDING)
            problems.push_back("'" + label.text + "' " + std::to_string(own) + " px from its point, " +
                               std::to_string(other) + " from another value's");
        // Clear of every other text and mark, and inside the view box.
        std::vector<Box> others = made.placed;
        for (std::size_t b = 0; b < labels.size(); ++b)
            if (b != a) others.push_back(labels[b].box);
        for (const Box& mark : marks) others.push_back(mark);
        Box shrunk = label.box;  // the drawn coordinates are rounded
        shrunk.left += DRAWN_ROUNDING;
        shrunk.right -= DRAWN_ROUNDING;
        shrunk.top += DRAWN_ROUNDING;
        shrunk.bottom -= DRAWN_ROUNDING;
        std::vector<Box> near_others;
        for (const Box& box : others)
            near_others.push_back({box.left + DRAWN_ROUNDING, box.top + DRAWN_ROUNDING,
                                   box.right - DRAWN_ROUNDING, box.bottom - DRAWN_ROUNDING});
        if (!clear_of(shrunk, near_others)) problems.push_back("'" + label.text + "' touches another text or mark");
        if (!label.led) continue;
        for (std::size_t b = 0; b < labels.size(); ++b) {
            if (b == a) continue;
            const Segment& l = label.leader;
            if (clip_to_box(labels[b].box, l)) problems.push_back("leader of '" + label.text + "' crosses '" + labels[b].text + "'");
        }
        for (const Segment& line : made.lines)
            if (crosses(label.leader, line)) problems.push_back("leader of '" + label.text + "' crosses a data line");
        for (std::size_t i = 0; i < made.points.size(); ++i)
            if (!labels_value(label, made.texts[made.points[i].value]) && clip_to_box(marks[i], label.leader))
                problems.push_back("leader of '" + label.text + "' runs over another value's point");
    }
    // Every point's value is beside it, at a leader's end from it, or left to the caption.
    for (std::size_t i = 0; i < made.points.size(); ++i) {
        const LabelledPoint& p = made.points[i];
        if (std::find(labelling.unlabelled.begin(), labelling.unlabelled.end(), i) != labelling.unlabelled.end())
            continue;
        bool found = false;
        for (const ReadLabel& label : labels) {
            if (!labels_value(label, made.texts[p.value])) continue;
            if (label.led) {
                found = found || std::hypot(label.leader.x1 - p.x, label.leader.y1 - p.y) <= 7.5 + ONE_PLACE + DRAWN_ROUNDING;
                continue;
            }
            double own = std::numeric_limits<double>::infinity();
            for (const LabelledPoint& q : made.points)
                if (labels_value(label, made.texts[q.value])) own = std::min(own, distance_to_box(q.x, q.y, label.box));
            found = found || distance_to_box(p.x, p.y, label.box) <= own + 2 * ONE_PLACE + DRAWN_ROUNDING;
        }
        if (!found) problems.push_back("point " + std::to_string(i) + " (" + made.texts[p.value] + ") is nowhere");
    }
    return problems;
}

TEST(PointLabelProperties, EachLabelBelongsToItsPointAndEveryValueIsSomewhere) {
    std::mt19937_64 rng(77031);
    for (int round = 0; round < 30; ++round)
        for (Scene scene : SCENES) {
            const LabelCase made = label_case(rng, scene);
            const PointLabelling labelling = label_points(made.points, made.texts, made.placed, made.lines);
            SCOPED_TRACE("scene " + std::to_string(static_cast<int>(scene)) + " round " + std::to_string(round));
            for (const std::string& problem : labelling_problems(made, labelling)) ADD_FAILURE() << problem;
        }
}

// A label listing two values at one place is no label for a lone point of
// one of them close by, nor a lone value's label one for that place: the
// point would read as having both, or the place as having one.
TEST(PointLabelProperties, ALabelStandsNearerItsPlaceThanAPlaceOfOtherValues) {
    struct Case {
        const char* what;
        std::vector<LabelledPoint> points;
    };
    const std::vector<std::string> texts{"90", "170", "40"};
    const std::vector<Case> cases{
        {"a lone 170 above right of the pair", {{200.0, 150.0, 0}, {200.0, 150.0, 1}, {214.0, 136.0, 1}}},
        {"a lone 170 just clear of the usual place", {{200.0, 150.0, 0}, {200.0, 150.0, 1}, {235.0, 126.0, 1}}},
        {"a lone 90 just clear of the place above left", {{300.0, 150.0, 1}, {300.0, 150.0, 0}, {268.0, 126.0, 0}, {325.0, 140.0, 2}}},
        {"the lone 90 first, the pair just below its usual place", {{200.0, 150.0, 0}, {235.0, 126.0, 0}, {235.0, 126.0, 1}}},
        {"a lone 90 level with the pair", {{300.0, 120.0, 1}, {300.5, 120.0, 0}, {318.0, 118.0, 0}}},
        {"a lone 170 under the pair, another value beside", {{150.0, 200.0, 0}, {150.0, 200.0, 1}, {152.0, 215.0, 1}, {130.0, 200.0, 2}}},
    };
    for (const Case& c : cases) {
        // The values at each point's place.
        std::vector<std::set<std::string>> at_place;
        for (const LabelledPoint& p : c.points) {
            std::set<std::string>& here = at_place.emplace_back();
            for (const LabelledPoint& q : c.points)
                if (std::hypot(p.x - q.x, p.y - q.y) <= ONE_PLACE) here.insert(texts[q.value]);
        }
        const PointLabelling labelling = label_points(c.points, texts, frame_texts(), {});
        for (const ReadLabel& label : read_labels(labelling)) {
            if (label.led) continue;
            const std::vector<std::string> parts = parts_of(label.text);
            const std::set<std::string> listed(parts.begin(), parts.end());
            double own = std::numeric_limits<double>::infinity();
            double other = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                const double d = distance_to_box(c.points[i].x, c.points[i].y, label.box);
                double& nearest = at_place[i] == listed ? own : other;
                nearest = std::min(nearest, d);
            }
            EXPECT_LE(own + OWN_POINT_MARGIN, other + DRAWN_ROUNDING) << c.what << ": '" << label.text << "'";
        }
    }
}

// The labels as a set, each text with where it stands and its leader.
std::multiset<std::string> label_set(const PointLabelling& labelling) {
    std::multiset<std::string> set;
    for (const ReadLabel& label : read_labels(labelling)) {
        std::string key = label.text + " @" + std::to_string(std::lround(label.box.left * 10)) + "," +
                          std::to_string(std::lround(label.box.top * 10));
        if (label.led)
            key += " from " + std::to_string(std::lround(label.leader.x1 * 10)) + "," +
                   std::to_string(std::lround(label.leader.y1 * 10));
        set.insert(key);
    }
    return set;
}

// A point added far from every other, before them, takes no place they had.
TEST(PointLabelProperties, APointFarFromTheOthersMovesNoneOfTheirLabels) {
    std::mt19937_64 rng(77032);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        const Scene scene = SCENES[static_cast<std::size_t>(round) % std::size(SCENES)];
        if (scene == Scene::border || scene == Scene::near_frame || scene == Scene::long_texts) continue;
        LabelCase made = label_case(rng, scene);
        // The others on the left, the new one in the free right third.
        for (LabelledPoint& p : made.points) p.x = 110.0 + (p.x - PLOT_LEFT) * 0.4;
        const PointLabelling before = label_points(made.points, made.texts, made.placed, {});
        LabelCase more = made;
        more.texts.push_back("999.9");
        more.points.insert(more.points.begin(), {470.0, 80.0 + unit(rng) * 180.0, more.texts.size() - 1});
        const PointLabelling after = label_points(more.points, more.texts, more.placed, {});
        std::multiset<std::string> kept = label_set(after);
        for (auto it = kept.begin(); it != kept.end();)
            it = it->starts_with("999.9 ") ? kept.erase(it) : std::next(it);
        EXPECT_EQ(kept, label_set(before)) << "round " << round;
    }
}

// The same points in another order are labelled alike.
TEST(PointLabelProperties, ThePointsInAnotherOrderAreLabelledAlike) {
    std::mt19937_64 rng(77033);
    for (int round = 0; round < 40; ++round) {
        const Scene scene = SCENES[static_cast<std::size_t>(round) % std::size(SCENES)];
        const LabelCase made = label_case(rng, scene);
        std::vector<std::size_t> order(made.points.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<LabelledPoint> shuffled;
        for (std::size_t i : order) shuffled.push_back(made.points[i]);
        const PointLabelling first = label_points(made.points, made.texts, made.placed, {});
        const PointLabelling second = label_points(shuffled, made.texts, made.placed, {});
        EXPECT_EQ(label_set(first), label_set(second)) << "round " << round;
        std::set<std::size_t> left_first(first.unlabelled.begin(), first.unlabelled.end());
        std::set<std::size_t> left_second;
        for (std::size_t k : second.unlabelled) left_second.insert(order[k]);
        EXPECT_EQ(left_first, left_second) << "round " << round;
    }
}

// Points a chain of steps under 2 px long joins stand at one place, however
// far its ends lie apart: any two within 2 px carry one label, never two
// labels side by side over one blot.
TEST(PointLabelProperties, PointsWithin2PxOfEachOtherShareOneLabel) {
    std::mt19937_64 rng(77034);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        LabelCase made;
        made.placed = frame_texts();
        double x = 150.0 + unit(rng) * 250.0;
        double y = 80.0 + unit(rng) * 160.0;
        const int n = 2 + round % 5;
        for (int i = 0; i < n; ++i) {
            made.points.push_back({x, y, static_cast<std::size_t>(i)});
            made.texts.push_back(std::to_string(100 + 11 * i));
            const double step = 1.0 + unit(rng) * 0.95;
            const double angle = unit(rng) * 6.283;
            x += step * std::cos(angle);
            y += step * std::sin(angle);
        }
        std::shuffle(made.points.begin(), made.points.end(), rng);
        const PointLabelling labelling = label_points(made.points, made.texts, made.placed, {});
        const std::vector<ReadLabel> labels = read_labels(labelling);
        for (const LabelledPoint& a : made.points)
            for (const LabelledPoint& b : made.points) {
                if (std::hypot(a.x - b.x, a.y - b.y) > ONE_PLACE) continue;
                for (const ReadLabel& label : labels)
                    EXPECT_EQ(labels_value(label, made.texts[a.value]), labels_value(label, made.texts[b.value]))
                        << "round " << round << ": '" << label.text << "' over " << made.texts[a.value] << " and "
                        << made.texts[b.value] << ", " << std::hypot(a.x - b.x, a.y - b.y) << " px apart";
            }
    }
}

}  // namespace
}  // namespace ko::figures
