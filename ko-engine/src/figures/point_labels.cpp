/*
 * Places text labels around plotted points and returns them as SVG elements, along with the points
 * that found no room. Points are first gathered into groups that share one place; each group in
 * turn tries fixed offsets next to its point, then positions further out joined by a leader line.
 * The search is greedy: an accepted label or leader becomes an obstacle for later groups and is
 * not moved again, so the order of the points affects the result. Geometry helpers decide whether
 * boxes and segments touch, and distances decide whether a label reads as its own point's.
 */
#include "figures/point_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "figures/chart_axes.h"
#include "figures/figure_document.h"
#include "figures/text_boxes.h"

namespace ko::figures {

namespace {

// The size handed to text_box for measuring. It has to agree with the size that the kop-bt style
// draws, or the boxes tested would not be those of the drawn text.
constexpr double LABEL_SIZE = 13.0;  // kop-bt
constexpr double POINT_HALF = 5.0;   // a point's disc, r 5
// A leader starts clear of its point's disc and stops short of its label.
constexpr double LEADER_START = 7.5;
constexpr double LEADER_END_GAP = 1.5;
// A leader shorter than this is no leader: the label would stand beside.
constexpr double LEADER_SHORTEST = 10.0;
// Tried from short to long, so a label stays as near to its point as the free space allows.
constexpr double LEADER_LENGTHS[] = {22.0, 34.0, 48.0, 64.0};

// Where a label may stand beside its point, in the order tried: the four
// corners first (above right the usual place), then level with it or over
// and under it.
struct BesidePlace {
    // Offsets from the point's centre to the text's baseline position. SVG's y grows downwards, so
    // a negative dy is above the point.
    double dx;
    double dy;
    TextAnchor anchor;
};
constexpr BesidePlace BESIDE_PLACES[] = {
    {7.0, -7.0, TextAnchor::start}, {-7.0, -7.0, TextAnchor::end},
    {7.0, 18.0, TextAnchor::start}, {-7.0, 18.0, TextAnchor::end},
    {8.0, 4.7, TextAnchor::start},  {-8.0, 4.7, TextAnchor::end},
    {0.0, -8.0, TextAnchor::middle}, {0.0, 19.0, TextAnchor::middle}};

// The directions a leader may take, up-right first, round the compass.
constexpr std::pair<double, double> LEADER_DIRECTIONS[] = {
    {0.7071, -0.7071}, {-0.7071, -0.7071}, {0.7071, 0.7071}, {-0.7071, 0.7071},
    {1.0, 0.0},        {-1.0, 0.0},        {0.0, -1.0},      {0.0, 1.0}};

// Points that get a single label together. Both lists hold indices: members into the points,
// values into the value texts.
struct Group {
    std::vector<std::size_t> members;  // points, in order
    std::vector<std::size_t> values;   // their values, by first appearance
};

// Points at one place, in the order their first point comes.
std::vector<Group> groups_of(const std::vector<LabelledPoint>& points) {
    std::vector<Group> groups;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Distance is measured to a group's first point only, so groups do not chain: with x at 0,
        // 1.5 and 3, the first two share a group and the third starts its own, being 3 from the
        // first.
        const auto here = std::find_if(groups.begin(), groups.end(), [&](const Group& group) {
            const LabelledPoint& first = points[group.members.front()];
            return std::hypot(first.x - points[i].x, first.y - points[i].y) <= ONE_PLACE;
        });
        Group& group = here != groups.end() ? *here : groups.emplace_back();
        group.members.push_back(i);
        // A value shared by several points of the group is listed once in its label.
        if (std::find(group.values.begin(), group.values.end(), points[i].value) == group.values.end())
            group.values.push_back(points[i].value);
    }
    return groups;
}

// The sign tells on which side of the direction (ax, ay) the vector (bx, by) lies; segments_cross
// uses only that sign.
double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Two segments cross when the ends of each lie on different sides of the other. For (0,0)-(2,2)
// and (0,2)-(2,0) the four products are -4, 4, 4 and -4, so both pairs differ and they cross.
bool segments_cross(const Segment& a, const Segment& b) {
    const double d1 = cross(b.x2 - b.x1, b.y2 - b.y1, a.x1 - b.x1, a.y1 - b.y1);
    const double d2 = cross(b.x2 - b.x1, b.y2 - b.y1, a.x2 - b.x1, a.y2 - b.y1);
    const double d3 = cross(a.x2 - a.x1, a.y2 - a.y1, b.x1 - a.x1, b.y1 - a.y1);
    const double d4 = cross(a.x2 - a.x1, a.y2 - a.y1, b.x2 - a.x1, b.y2 - a.y1);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// The box is widened by 1 on each side, so a segment that merely passes within that distance
// already counts as meeting it.
bool segment_meets(const Segment& segment, const Box& box) {
    const Box wide{box.left - 1.0, box.top - 1.0, box.right + 1.0, box.bottom + 1.0};
    return clip_to_box(wide, segment).has_value();
}

Box point_box(const LabelledPoint& point) {
    return {point.x - POINT_HALF, point.y - POINT_HALF, point.x + POINT_HALF, point.y + POINT_HALF};
}

// Start is the SVG default for text-anchor and gets no attribute. The text is escaped here, so
// callers pass it raw; escaping it earlier would double the entities.
std::string text_element(const std::string& text, double x, double y, TextAnchor anchor) {
    const char* anchor_attribute = anchor == TextAnchor::end      ? " text-anchor=\"end\""
                                   : anchor == TextAnchor::middle ? " text-anchor=\"middle\""
                                                                  : "";
    return "<text class=\"kop-bt\" x=\"" + coord(x) + "\" y=\"" + coord(y) + "\"" +
           anchor_attribute + ">" + xml_escape(text) + "</text>";
}

}  // namespace

// On each axis the larger of the two overshoots counts, or 0 between the edges. For a box from 10
// to 20 both ways and the point (7, 6) that gives 3 and 4, so a distance of 5.
double distance_to_box(double x, double y, const Box& box) {
    const double dx = std::max({box.left - x, 0.0, x - box.right});
    const double dy = std::max({box.top - y, 0.0, y - box.bottom});
    return std::hypot(dx, dy);
}

// The list `placed` is taken by value because it grows here: first the caller's boxes, then the
// point marks, then each accepted label.
PointLabelling label_points(const std::vector<LabelledPoint>& points,
                            const std::vector<std::string>& value_texts, std::vector<Box> placed,
                            const std::vector<Segment>& lines) {
    PointLabelling labelling;
    const std::vector<Group> groups = groups_of(points);
    // Read before the marks are appended: the leader test below walks placed[0] to placed[fixed -
    // 1] and handles marks separately, so that it can leave out the group's own.
    const std::size_t fixed = placed.size();  // the figure's own texts and marks
    const std::vector<Box> frame_texts = placed;
    std::vector<Box> marks;
    for (const LabelledPoint& point : points) marks.push_back(point_box(point));
    placed.insert(placed.end(), marks.begin(), marks.end());
    std::vector<Box> labels;
    std::vector<Segment> leaders;

    for (const Group& group : groups) {
        std::string text;
        for (std::size_t value : group.values) text += (text.empty() ? "" : ", ") + value_texts[value];
        // Whether a point stands for a value this label names. Such a point elsewhere is no rival
        // in near_own, since the label would be true of it too.
        const auto own = [&](std::size_t i) {
            return std::find(group.values.begin(), group.values.end(), points[i].value) !=
                   group.values.end();
        };
        // With own distance 3, a rival at 4.9 rejects the box and one at 5 lets it pass. Without
        // any rival the other distance stays infinite and the test succeeds.
        const auto near_own = [&](const Box& box) {
            double own_distance = std::numeric_limits<double>::infinity();
            double other_distance = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const double d = distance_to_box(points[i].x, points[i].y, box);
                if (std::find(group.members.begin(), group.members.end(), i) != group.members.end())
                    own_distance = std::min(own_distance, d);
                else if (!own(i))
                    other_distance = std::min(other_distance, d);
            }
            return own_distance + OWN_POINT_MARGIN <= other_distance;
        };
        // Accepted labels are in `placed`, but leaders are segments and have their own list, so a
        // new label must be tested against both.
        const auto free = [&](const Box& box) {
            return clear_of(box, placed) && apart_on_its_line(box, frame_texts) &&
                   std::none_of(leaders.begin(), leaders.end(),
                                [&](const Segment& leader) { return segment_meets(leader, box); });
        };
        // The label is positioned from the group's first point, the one its other members were
        // compared with.
        const LabelledPoint& at = points[group.members.front()];

        bool done = false;
        for (const BesidePlace& place : BESIDE_PLACES) {
            const Box box = text_box(text, TextFace::sans_bold, LABEL_SIZE, at.x + place.dx,
                                     at.y + place.dy, place.anchor);
            if (!free(box) || !near_own(box)) continue;
            placed.push_back(box);
            labels.push_back(box);
            labelling.elements += text_element(text, at.x + place.dx, at.y + place.dy, place.anchor);
            done = true;
            break;
        }
        if (done) continue;

        // A leader from the point to a label further out.
        const Box flat = text_box(text, TextFace::sans_bold, LABEL_SIZE, 0.0, 0.0, TextAnchor::middle);
        // The text is measured once at the origin; its half sizes and the offset of its middle
        // from the baseline then serve for each position tried.
        const double half_width = (flat.right - flat.left) / 2.0;
        const double half_height = (flat.bottom - flat.top) / 2.0;
        // All directions are tried at one length before the next, so a short leader in a late
        // direction beats a longer one up-right.
        for (double length : LEADER_LENGTHS) {
            for (const auto& [ux, uy] : LEADER_DIRECTIONS) {
                // The half width is added in proportion to the direction, so the gap does not
                // shrink for wide labels. With half width 20 and length 22, straight right puts
                // the centre 42 away and the box's left edge 22 away; up-right moves the centre
                // about 25.6 sideways.
                const double cx = at.x + ux * (length + half_width * std::fabs(ux));
                const double cy = at.y + uy * (length + half_height * std::fabs(uy));
                // The baseline that centres the box on (cx, cy).
                const double baseline = cy - (flat.top + flat.bottom) / 2.0;
                const Box box = text_box(text, TextFace::sans_bold, LABEL_SIZE, cx, baseline,
                                         TextAnchor::middle);
                // near_own is not asked here, because the leader itself shows which point the
                // label belongs to.
                if (!free(box)) continue;
                // The leader runs from the point towards the box's nearest point.
                const double tx = std::clamp(at.x, box.left, box.right);
                const double ty = std::clamp(at.y, box.top, box.bottom);
                const double reach = std::hypot(tx - at.x, ty - at.y);
                // This also keeps the divisions below sound, as reach is 0 when the point lies
                // inside the box. At the minimum of 10, a leader of 10 - 7.5 - 1.5 = 1 remains.
                if (reach < LEADER_SHORTEST) continue;
                const double dx = (tx - at.x) / reach;
                const double dy = (ty - at.y) / reach;
                const Segment leader{at.x + dx * LEADER_START, at.y + dy * LEADER_START,
                                     tx - dx * LEADER_END_GAP, ty - dy * LEADER_END_GAP};
                const auto crosses_segment = [&](const Segment& other) { return segments_cross(leader, other); };
                const auto meets_box = [&](const Box& other) { return segment_meets(leader, other); };
                // The new box is not yet in `labels`, so the leader is tested only against the
                // labels of earlier groups.
                bool blocked = std::any_of(leaders.begin(), leaders.end(), crosses_segment) ||
                               std::any_of(lines.begin(), lines.end(), crosses_segment) ||
                               std::any_of(labels.begin(), labels.end(), meets_box);
                // Marks of the group's own members are skipped: the leader starts right beside
                // them and could otherwise be blocked by its own point.
                for (std::size_t i = 0; i < points.size() && !blocked; ++i)
                    blocked = std::find(group.members.begin(), group.members.end(), i) ==
                                  group.members.end() &&
                              segment_meets(leader, marks[i]);
                // Frame texts and the other marks: a leader passes none of them.
                for (std::size_t b = 0; b < fixed && !blocked; ++b)
                    blocked = segment_meets(leader, placed[b]);
                if (blocked) continue;
                placed.push_back(box);
                labels.push_back(box);
                leaders.push_back(leader);
                labelling.elements += "<line class=\"kop-ld\" x1=\"" + coord(leader.x1) + "\" y1=\"" +
                                      coord(leader.y1) + "\" x2=\"" + coord(leader.x2) + "\" y2=\"" +
                                      coord(leader.y2) + "\"/>" +
                                      text_element(text, cx, baseline, TextAnchor::middle);
                done = true;
                break;
            }
            if (done) break;
        }
        // A group fails as a whole, so all its points go to the caption.
        if (!done)
            labelling.unlabelled.insert(labelling.unlabelled.end(), group.members.begin(),
                                        group.members.end());
    }
    // Groups can interleave: if {0, 3} and {1} both fail, the list reads 0, 3, 1 until it is
    // sorted into point order.
    std::sort(labelling.unlabelled.begin(), labelling.unlabelled.end());
    return labelling;
}

}  // namespace ko::figures
