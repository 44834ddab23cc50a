#include "figures/network_figure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "coerce/coerce_input.h"
#include "figures/answer_readers.h"
#include "figures/chart_axes.h"
#include "figures/drawing_box.h"
#include "figures/text_boxes.h"
#include "figures/text_measure.h"
#include "figures/value_texts.h"
#include "json/writer.h"
#include "pyfmt/format_sig.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

constexpr std::size_t MAX_EDGES = 60;
constexpr std::size_t MAX_NODES = 32;
constexpr std::size_t MAX_WEIGHTED_EDGES = 30;
constexpr double WEIGHT_SIZE = 13.0;  // kop-vt, monospace
constexpr std::size_t MAX_LIST_ELEMENTS = 64;
constexpr double TWO_PI = 6.283185307179586;
constexpr double HALF_PI = 1.5707963267948966;

struct NetworkEdge {
    std::string first;
    std::string second;
    std::optional<double> weight;
};

struct EdgeList {
    std::vector<NetworkEdge> edges;
    std::string name;
    bool from_input = false;
};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

constexpr Point RING_CENTRE{300.0, 165.0};
constexpr Point PLOT_CENTRE{300.0, 161.0};  // where given coordinates are centred

// Per-node values: the row that gave them and one text per node.
struct NodeValues {
    std::string row_name;
    std::vector<std::string> texts;
};

using Names = std::vector<std::string>;

bool contains(const Names& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

void add_once(Names& names, const std::string& name) {
    if (!contains(names, name)) names.push_back(name);
}

// The value of a given input read under its declared input of `type`.
std::optional<coerce::InputValue> coerced(const FigureContext& context,
                                          const coerce::GivenInput& given, std::string_view type) {
    const FigureInput* declared = declared_input(context, given.name);
    if (!declared || declared->type != type || !declared->spec) return std::nullopt;
    auto value = coerce::coerce_input(*declared->spec, given.value);
    if (!value) return std::nullopt;
    return std::move(*value);
}

// A node name from an answer: a string's text, any other value's compact JSON.
std::string node_name(const json::Value& item) {
    if (const std::string* text = item.as_string()) return *text;
    return json::write_compact(item);
}

// The edges of an "edges" input; an empty list read there sends the search on to
// the answer, as does an input with no such list.
std::optional<EdgeList> input_edges(const FigureContext& context) {
    for (const coerce::GivenInput& given : context.given_inputs) {
        auto value = coerced(context, given, "edges");
        const std::vector<coerce::InputEdge>* edges = value ? value->as_edges() : nullptr;
        if (!edges) continue;
        if (edges->empty()) return std::nullopt;
        EdgeList list{{}, given.name, true};
        for (const coerce::InputEdge& edge : *edges) list.edges.push_back({edge.u, edge.v, edge.weight});
        return list;
    }
    return std::nullopt;
}

// The pairs of every answer output named with "edge"; a malformed pair spoils
// the whole figure.
std::optional<EdgeList> answer_edges(const FigureContext& context) {
    EdgeList list;
    for (const AnswerRow& row : context.rows) {
        const json::Array* items = row.value.as_array();
        if (!items || row.name.find("edge") == std::string::npos) continue;
        const std::size_t read = std::min(items->size(), MAX_EDGES);
        for (std::size_t i = 0; i < read; ++i) {
            const json::Array* pair = (*items)[i].as_array();
            if (!pair || pair->size() < 2) return std::nullopt;
            list.edges.push_back({node_name((*pair)[0]), node_name((*pair)[1]), std::nullopt});
        }
        list.name = row.name;
    }
    return list;
}

std::optional<EdgeList> edge_list(const FigureContext& context) {
    std::optional<EdgeList> list = input_edges(context);
    if (!list) list = answer_edges(context);
    if (!list || list->edges.empty() || list->edges.size() > MAX_EDGES) return std::nullopt;
    return list;
}

Names nodes_of(const std::vector<NetworkEdge>& edges) {
    Names nodes;
    for (const NetworkEdge& edge : edges) {
        add_once(nodes, edge.first);
        add_once(nodes, edge.second);
    }
    return nodes;
}

// The row number a node name spells: digits, optionally after one "+".
std::optional<std::uint64_t> row_number(std::string_view name) {
    if (name.starts_with('+')) name.remove_prefix(1);
    if (name.empty() || !std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return number;
}

std::optional<std::vector<Point>> placed_by(const coerce::InputMatrix& rows, const Names& nodes) {
    if (rows.empty() || rows.front().size() != 2) return std::nullopt;
    std::vector<Point> points;
    for (const std::string& node : nodes) {
        auto k = row_number(node);
        if (!k || *k >= rows.size()) return std::nullopt;
        points.push_back({rows[*k][0], rows[*k][1]});
    }
    return points;
}

// The node coordinates of the last matrix input that places every node.
std::optional<std::vector<Point>> given_coordinates(const FigureContext& context,
                                                    const Names& nodes) {
    std::optional<std::vector<Point>> found;
    for (const coerce::GivenInput& given : context.given_inputs) {
        auto value = coerced(context, given, "matrix");
        const coerce::InputMatrix* rows = value ? value->as_matrix() : nullptr;
        if (!rows) continue;
        if (auto points = placed_by(*rows, nodes)) found = std::move(points);
    }
    return found;
}

std::vector<Point> ring_positions(std::size_t n) {
    std::vector<Point> points;
    for (std::size_t k = 0; k < n; ++k) {
        const double a = static_cast<double>(k) * TWO_PI / static_cast<double>(n) - HALF_PI;
        points.push_back({RING_CENTRE.x + 136.25 * std::cos(a), RING_CENTRE.y + 109.0 * std::sin(a)});
    }
    return points;
}

// A range that has no width, or an infinite one, opened around its lower end.
std::pair<double, double> widened(double lo, double hi) {
    if (hi > lo && std::isfinite(hi - lo)) return {lo, hi};
    const double p = lo == 0.0 ? 1.0 : 0.1 * std::abs(lo);
    return {lo - p, hi + p};
}

// Coordinates mapped onto the plot at one scale for both axes.
std::vector<Point> scaled_positions(const std::vector<Point>& coordinates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double xmin = inf, xmax = -inf, ymin = inf, ymax = -inf;
    for (const Point& p : coordinates) {
        if (!std::isnan(p.x)) xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        if (!std::isnan(p.y)) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    // Only NaN on an axis: centre that axis on 0 rather than on a NaN.
    if (xmin > xmax) xmin = xmax = 0.0;
    if (ymin > ymax) ymin = ymax = 0.0;
    const double span = std::max({xmax - xmin, ymax - ymin, 1e-300});
    const double cx = (xmin + xmax) / 2.0;
    const double cy = (ymin + ymax) / 2.0;
    const double h = 0.58 * span;
    const double hx = h * 408.0 / 234.0;
    const auto [xlo, xhi] = widened(cx - hx, cx + hx);
    const auto [ylo, yhi] = widened(cy - h, cy + h);
    std::vector<Point> points;
    for (const Point& p : coordinates)
        points.push_back(
            {96.0 + 408.0 * (p.x - xlo) / (xhi - xlo), 278.0 - 234.0 * (p.y - ylo) / (yhi - ylo)});
    return points;
}

// A list element's text: a string, or a whole number's decimal digits.
std::optional<std::string> element_text(const json::Value& item) {
    if (const std::string* text = item.as_string()) return *text;
    if (const json::Number* number = item.as_number())
        if (auto whole = number->to_int64()) return std::to_string(*whole);
    return std::nullopt;
}

bool names_a_node_kind(std::string_view row_name) {
    for (std::string_view word : {"best", "most", "node", "nearest", "farthest"})
        if (row_name.find(word) != std::string_view::npos) return true;
    return false;
}

// One number per node, unless every number also names a node.
std::optional<NodeValues> per_node_values(const AnswerRow& row, const json::Array& items,
                                          const Names& nodes) {
    if (items.size() != nodes.size()) return std::nullopt;
    NodeValues values{row.name, {}};
    bool all_names = true;
    for (const json::Value& item : items) {
        const json::Number* number = item.as_number();
        if (!number || !std::isfinite(number->to_double())) return std::nullopt;
        auto text = element_text(item);
        all_names = all_names && text && contains(nodes, *text);
        values.texts.push_back(pyfmt::format_sig(number->to_double(), 3));
    }
    if (all_names) return std::nullopt;
    return values;
}

void fill_from_list(const json::Array& items, const Names& nodes, Names& filled) {
    if (items.size() >= nodes.size()) return;
    Names texts;
    for (const json::Value& item : items) {
        auto text = element_text(item);
        if (!text || !contains(nodes, *text)) return;
        texts.push_back(std::move(*text));
    }
    for (const std::string& text : texts) add_once(filled, text);
}

struct AnswerMarks {
    Names filled;
    std::optional<NodeValues> values;
};

AnswerMarks answer_marks(const FigureContext& context, const Names& nodes) {
    AnswerMarks marks;
    for (const AnswerRow& row : context.rows) {
        if (const json::Array* items = row.value.as_array()) {
            if (items->empty() || items->size() > MAX_LIST_ELEMENTS) continue;
            if (!marks.values)
                if (auto values = per_node_values(row, *items, nodes)) {
                    marks.values = std::move(values);
                    continue;
                }
            fill_from_list(*items, nodes, marks.filled);
        } else if (row.value.as_string() || row.value.as_number()) {
            auto text = element_text(row.value);
            if (text && contains(nodes, *text) && names_a_node_kind(row.name))
                marks.filled.push_back(std::move(*text));
        }
    }
    return marks;
}

// The nodes the other inputs name.
Names ringed_nodes(const FigureContext& context, const EdgeList& list, const Names& nodes) {
    Names ringed;
    for (const coerce::GivenInput& given : context.given_inputs) {
        if (given.name == list.name) continue;
        const FigureInput* declared = declared_input(context, given.name);
        if (!declared) continue;
        const std::string text = given_value_text(given.value).value_or("");
        const std::string& type = declared->type;
        if (type == "text" || type == "integer" || type == "vector") {
            const Names tokens = split_node_tokens(text);
            const bool all_nodes =
                std::ranges::all_of(tokens, [&](const std::string& t) { return contains(nodes, t); });
            if (!tokens.empty() && tokens.size() < nodes.size() && all_nodes)
                for (const std::string& token : tokens) add_once(ringed, token);
        } else if (type == "number") {
            const std::string token(unicode::trim_white_space(text));
            if (nodes.size() >= 2 && contains(nodes, token)) add_once(ringed, token);
        }
    }
    return ringed;
}

// A node's disc: smaller where many nodes share the ring; a ring stands 5 beyond it.
int node_radius(std::size_t nodes) {
    return nodes <= 16 ? 13 : 9;
}
constexpr double RING_GAP = 5.0;
// Half the ring's stroke (kop-k): its ink reaches this far beyond its radius.
constexpr double RING_INK = 1.0;

// The edges, and the weights of at most 30 edges, each written where it stays
// in the view box and clear of `others` (the nodes' discs and texts) and of
// the weights before it; the edges whose weight could not be written so are
// returned. A weight is placed clear of texts, not of edges: the weights are
// painted after every edge, so an edge that crosses one runs beneath its halo
// rather than over its digits.
std::vector<const NetworkEdge*> draw_edges(std::string& body, const std::vector<NetworkEdge>& edges,
                                           const Names& nodes, const std::vector<Point>& at,
                                           std::vector<Box> others) {
    const auto position = [&](const std::string& name) {
        return at[static_cast<std::size_t>(std::ranges::find(nodes, name) - nodes.begin())];
    };
    std::vector<const NetworkEdge*> left_out;
    std::string weights;
    for (const NetworkEdge& edge : edges) {
        const Point a = position(edge.first);
        const Point b = position(edge.second);
        body += "<line class=\"kop-k\" x1=\"" + coord(a.x) + "\" y1=\"" + coord(a.y) + "\" x2=\"" +
                coord(b.x) + "\" y2=\"" + coord(b.y) + "\"/>";
        if (edges.size() > MAX_WEIGHTED_EDGES || !edge.weight) continue;
        const std::string weight = pyfmt::format_sig(*edge.weight, 4);
        // Above the edge's middle, else further along it either way, else
        // below it.
        std::optional<Point> placed;
        for (const double baseline : {-4.0, 13.0}) {
            for (const double t : {0.5, 0.35, 0.65, 0.2, 0.8}) {
                const double x = a.x + t * (b.x - a.x) + 4.0;
                const double y = a.y + t * (b.y - a.y) + baseline;
                const Box box =
                    text_box(weight, TextFace::monospace, WEIGHT_SIZE, x, y, TextAnchor::middle);
                if (!clear_of(box, others)) continue;
                others.push_back(box);
                placed = Point{x, y};
                break;
            }
            if (placed) break;
        }
        if (!placed) {
            left_out.push_back(&edge);
            continue;
        }
        const double x = placed->x;
        const double y = placed->y;
        weights += "<text class=\"kop-vt\" x=\"" + coord(x) + "\" y=\"" + coord(y) +
                   "\" text-anchor=\"middle\">" + xml_escape(weight) + "</text>";
    }
    body += weights;
    return left_out;
}

// Estimated widths of a character at 13 px: bold proportional (the node
// names) and monospace (the values), both rather wide so that the estimate
// errs towards room.
constexpr double NAME_CHARACTER = 9.4;
constexpr double VALUE_CHARACTER = 7.9;
constexpr double TEXT_HEIGHT = 13.0;  // 10 above the baseline, 3 below
constexpr double TEXT_GAP = 5.0;      // between a node's circle and its texts
constexpr double MIN_TEXT_GAP = 2.0;  // between two texts

// A text beside a node: its box touches the point r + 5 from the node's
// centre in direction u and lies beyond it, so it stays clear of the circle
// whichever way u points. Written centred on its box.
struct Beside {
    double cx = 0.0;
    double cy = 0.0;
};

Beside beside(const Point& node, int r, const Point& u, double width) {
    const double reach = r + TEXT_GAP;
    return {node.x + reach * u.x + u.x * width / 2.0,
            node.y + reach * u.y + u.y * TEXT_HEIGHT / 2.0};
}

std::string text_at(const char* class_name, const Beside& at, const std::string& text) {
    return std::string("<text class=\"") + class_name + "\" x=\"" + coord(at.cx) + "\" y=\"" +
           coord(at.cy + 3.5) + "\" text-anchor=\"middle\">" + xml_escape(text) + "</text>";
}

// The drawn box of a 13 px monospace value centred at `at`: room for
// descenders below the baseline whether it has any or not, and its ink.
Box drawn_box(const Beside& at, const std::string& text) {
    const double baseline = at.cy + 3.5;
    const Box ink =
        text_box(text, TextFace::monospace, TEXT_HEIGHT, at.cx, baseline, TextAnchor::middle);
    return {ink.left, ink.top, ink.right, std::max(ink.bottom, baseline + 0.24 * TEXT_HEIGHT)};
}

// A node's disc, with its ring where it has one.
struct Disc {
    Point centre;
    double reach = 0.0;
};

bool clear_of_discs(const Box& box, const std::vector<Disc>& discs) {
    return std::ranges::none_of(discs, [&](const Disc& disc) {
        const double dx = std::max({box.left - disc.centre.x, 0.0, disc.centre.x - box.right});
        const double dy = std::max({box.top - disc.centre.y, 0.0, disc.centre.y - box.bottom});
        return std::hypot(dx, dy) < disc.reach + MIN_TEXT_GAP;
    });
}

// Where a node's name stands: beside its disc, else further out or turned a
// little either way, at the first place where it stays inside the view box
// and 2 px from the texts before it and from every disc: names of a crowded
// ring would otherwise run into one ("1168" and "1210" read "11681210").
// Where no place is clear, the first.
Beside name_place(const std::string& name, const Point& node, int r, const Point& u,
                  const std::vector<Box>& taken, const std::vector<Disc>& discs) {
    constexpr double FURTHER[] = {0.0, 6.0, 12.0, 18.0, 24.0, 30.0};
    constexpr double TURNS[] = {0.0, 0.3, -0.3, 0.6, -0.6};
    const double estimate = NAME_CHARACTER * static_cast<double>(unicode::count_code_points(name));
    for (const double further : FURTHER)
        for (const double turn : TURNS) {
            const Point v{u.x * std::cos(turn) - u.y * std::sin(turn),
                          u.x * std::sin(turn) + u.y * std::cos(turn)};
            const Beside near = beside(node, r, v, estimate);
            const Beside at{near.cx + v.x * further, near.cy + v.y * further};
            const Box box = text_box(name, TextFace::sans_bold, TEXT_HEIGHT, at.cx, at.cy + 3.5,
                                     TextAnchor::middle);
            if (clear_of(box, taken) && clear_of_discs(box, discs)) return at;
        }
    return beside(node, r, u, estimate);
}

// Where a node's value stands: beside its disc towards the layout's inside,
// else turned a little either way or further out, at the first place where it stays inside
// the view box and 2 px from the texts before it and from every disc (a value
// over another node's disc would read as that node's); nowhere when no place is.
std::optional<Beside> value_place(const std::string& text, const Point& node, int r, const Point& u,
                                  double estimate, const std::vector<Box>& taken,
                                  const std::vector<Disc>& discs) {
    // Further out clears the node's own ring.
    constexpr double FURTHER[] = {0.0, RING_GAP + RING_INK};
    constexpr double TURNS[] = {0.0, 0.3, -0.3, 0.6, -0.6};
    for (const double further : FURTHER)
        for (const double turn : TURNS) {
            const Point v{u.x * std::cos(turn) - u.y * std::sin(turn), u.x * std::sin(turn) + u.y * std::cos(turn)};
            const Beside near = beside(node, r, v, estimate);
            const Beside at{near.cx + v.x * further, near.cy + v.y * further};
            const Box box = drawn_box(at, text);
            const bool apart = std::ranges::none_of(
                taken, [&](const Box& other) { return within_gap(box, other, MIN_TEXT_GAP); });
            if (apart && clear_of_discs(box, discs) && clear_of(box, {})) return at;
        }
    return std::nullopt;
}

// Node names stand outside the layout, on the plot's background (the grey of
// their class reads there in both themes, unlike on a node's fill), the
// values inside it; both point away from or towards the layout's centre. A
// value that would overprint a name or another value is left out; the nodes
// left without theirs are returned.
std::vector<std::size_t> draw_nodes(std::string& body, const Names& nodes,
                                    const std::vector<Point>& at, const Point& centre,
                                    const Names& filled, const Names& ringed,
                                    const std::optional<NodeValues>& values,
                                    std::vector<Box> taken) {
    const int r = node_radius(nodes.size());
    const auto width = [](const std::string& text, double character) {
        return character * static_cast<double>(unicode::count_code_points(text));
    };
    std::vector<Disc> discs;
    for (std::size_t k = 0; k < nodes.size(); ++k)
        discs.push_back(
            {at[k], contains(ringed, nodes[k]) ? r + RING_GAP + RING_INK : static_cast<double>(r)});
    std::vector<Point> outward;
    std::vector<Beside> name_at;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const double dx = at[k].x - centre.x;
        const double dy = at[k].y - centre.y;
        const double length = std::hypot(dx, dy);
        outward.push_back(length > 0.0 ? Point{dx / length, dy / length} : Point{0.0, -1.0});
        const std::string name = cut_text(nodes[k], 4);
        name_at.push_back(name_place(name, at[k], r, outward[k], taken, discs));
        taken.push_back(text_box(name, TextFace::sans_bold, TEXT_HEIGHT, name_at[k].cx,
                                 name_at[k].cy + 3.5, TextAnchor::middle));
    }
    std::vector<std::size_t> left_out;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const std::string x = coord(at[k].x);
        const std::string y = coord(at[k].y);
        if (contains(ringed, nodes[k]))
            body += "<circle class=\"kop-k\" cx=\"" + x + "\" cy=\"" + y + "\" r=\"" + coord(r + RING_GAP) +
                    "\"/>";
        const char* fill = contains(filled, nodes[k]) ? "kop-d" : "kop-d4";
        body += std::string("<circle class=\"") + fill + "\" cx=\"" + x + "\" cy=\"" + y +
                "\" r=\"" + std::to_string(r) + "\"/>";
        body += text_at("kop-bt", name_at[k], cut_text(nodes[k], 4));
        if (!values) continue;
        const std::string& text = values->texts[k];
        const Point inward{-outward[k].x, -outward[k].y};
        const std::optional<Beside> placed = value_place(text, at[k], r, inward, width(text, VALUE_CHARACTER),
                                                         taken, discs);
        if (!placed) {
            left_out.push_back(k);
            continue;
        }
        taken.push_back(drawn_box(*placed, text));
        body += text_at("kop-vt", *placed, text);
    }
    return left_out;
}

}  // namespace

std::vector<std::string> split_node_tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(",; ", start), text.size());
        const std::string_view piece = unicode::trim_white_space(text.substr(start, end - start));
        if (!piece.empty()) tokens.emplace_back(piece);
        start = end + 1;
    }
    return tokens;
}

std::optional<FigureDraft> network_figure(const FigureContext& context) {
    const std::optional<EdgeList> list = edge_list(context);
    if (!list) return std::nullopt;
    const Names nodes = nodes_of(list->edges);
    if (nodes.size() > MAX_NODES) return std::nullopt;
    auto coordinates = given_coordinates(context, nodes);
    std::vector<Point> at;
    if (coordinates) at = scaled_positions(*coordinates);
    // Coordinates that the plot cannot place (beyond the double range) give
    // way to the ring.
    if (!std::ranges::all_of(at, [](const Point& p) { return inside_drawing_box(p.x, p.y); }))
        coordinates.reset();
    if (!coordinates) at = ring_positions(nodes.size());
    const Point centre = coordinates ? PLOT_CENTRE : RING_CENTRE;
    const AnswerMarks marks = answer_marks(context, nodes);
    const Names ringed = ringed_nodes(context, *list, nodes);

    std::string body;
    top_label(body, context.answer_label);
    // The nodes are drawn over the edges, but placed first: a weight gives way
    // to a node's texts.
    std::string node_body;
    const std::vector<std::size_t> left_out = draw_nodes(node_body, nodes, at, centre, marks.filled,
                                                         ringed, marks.values, drawn_boxes(body));
    std::vector<Box> taken = drawn_boxes(body + node_body);
    const double disc = node_radius(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const double reach = contains(ringed, nodes[k]) ? disc + RING_GAP + RING_INK : disc;
        taken.push_back({at[k].x - reach, at[k].y - reach, at[k].x + reach, at[k].y + reach});
    }
    const std::vector<const NetworkEdge*> weights_left_out =
        draw_edges(body, list->edges, nodes, at, std::move(taken));
    body += node_body;

    const std::size_t n_edges = list->edges.size();
    std::string title = list->from_input
                            ? "The network of " + list->name + " (" + std::to_string(nodes.size()) +
                                  " nodes, " + std::to_string(n_edges) + " edges)"
                            : "The computed " + list->name + " as a graph";
    const bool weighted = std::ranges::any_of(list->edges, [](const NetworkEdge& e) { return e.weight.has_value(); });
    std::string caption = "The " + std::to_string(n_edges) + " edges as given" +
                          (weighted ? " (weights written on them)" : "") + ", drawn " +
                          (coordinates ? "at the given coordinates" : "with the nodes on a circle") + ".";
    if (!marks.filled.empty()) caption += " Filled: nodes named by the answer (" + joined(marks.filled, ", ") + ").";
    if (!ringed.empty()) caption += " Ringed: nodes named in the inputs (" + joined(ringed, ", ") + ").";
    if (marks.values) caption += " Under each node: its " + marks.values->row_name + ".";
    if (!left_out.empty()) {
        caption += " Left out where they would overprint another text:";
        for (std::size_t i = 0; i < left_out.size(); ++i)
            caption +=
                (i ? ", " : " ") + nodes[left_out[i]] + " " + marks.values->texts[left_out[i]];
        caption += ".";
    }
    if (!weights_left_out.empty()) {
        caption += " Weights not written where they would overprint another text:";
        for (std::size_t i = 0; i < weights_left_out.size(); ++i)
            caption += std::string(i ? ", " : " ") + weights_left_out[i]->first + "-" +
                       weights_left_out[i]->second + " " +
                       pyfmt::format_sig(*weights_left_out[i]->weight, 4);
        caption += ".";
    }
    return FigureDraft{std::move(title), std::move(body), std::move(caption)};
}

}  // namespace ko::figures
