/*
 * Checks the network figure: where nodes, names, edge weights and node values go, which inputs and
 * outputs are read, and when nothing is drawn. The tests build a context from text, mostly an
 * edges input g with further inputs or answer rows, pass it to network_figure and read the
 * returned SVG body. Fixed cases compare exact coordinates and captions; generated cases rebuild a
 * box for each text and measure its distance to discs and other texts. The patterns that read the
 * body follow the exact attribute order of the drawn elements, so a change in how an element is
 * written shows up as missing matches.
 */
#include "figures/network_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "figure_test_support.h"
#include "figures/drawing_box.h"
#include "figures/figure_document.h"
#include "figures/text_boxes.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::row;

// The name and type go into both the spec and the input. They are copied into the spec first and
// moved into the input last, since a moved-from string no longer has a value to rely on.
FigureInput declared(std::string name, std::string type) {
    pack::InputSpec spec;
    spec.symbol = name;
    spec.type = type;
    FigureInput input;
    input.spec = spec;
    input.name = std::move(name);
    input.type = std::move(type);
    return input;
}

coerce::GivenInput given(std::string name, std::string text) {
    return {std::move(name), coerce::GivenValue::text(std::move(text))};
}

// A network from the edges input "g", with more declared inputs as needed.
FigureContext network_of(std::string edges, std::vector<AnswerRow> rows = {}) {
    // The edges input stands first in both lists, so a test can append an input of its own and
    // later replace it through back() without touching g. The tests push a further input to the
    // declared and the given list alike.
    FigureContext context;
    context.answer_label = "top";
    context.declared_inputs.push_back(declared("g", "edges"));
    context.given_inputs.push_back(given("g", std::move(edges)));
    context.rows = std::move(rows);
    return context;
}

// A chain of n edges has n + 1 nodes, which is how the tests reach the node and edge limits:
// chain_of(2) is "n0-n1 1; n1-n2 1; ", three nodes with a weight of 1 on each edge.
std::string chain_of(std::size_t n_edges) {
    std::string text;
    for (std::size_t i = 0; i < n_edges; ++i)
        text += "n" + std::to_string(i) + "-n" + std::to_string(i + 1) + " 1; ";
    return text;
}

// Binary mode keeps line endings as stored, which a byte-for-byte comparison needs. A file that
// cannot be opened yields an empty string, so it shows as a mismatch and not as an error of its
// own.
std::string read_data(const std::string& name) {
    std::ifstream file(std::string(KO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Nodes take their ring places in order of first appearance, clockwise from the top. The centre is
// at y 165 and the half-height is 109, so A stands at 165 - 109 = 56, and B and C at 165 + 109 / 2
// = 219.5, each 118 px to one side of x 300.
TEST(NetworkFigure, DrawsAnEdgesInputOnTheRing) {
    auto figure = network_figure(network_of("A-B 4; B-C 2"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The network of g (3 nodes, 2 edges)");
    EXPECT_EQ(figure->caption, "The 2 edges as given (weights written on them), drawn with the nodes on a circle.");
    // -90, 30 and 150 degrees on the ellipse.
    EXPECT_NE(figure->body.find("<line class=\"kop-k\" x1=\"300.0\" y1=\"56.0\" x2=\"418.0\" y2=\"219.5\"/>"),
              std::string::npos);
    // Each name beside its node, away from the ring's centre: above the top
    // node, below left of C.
    EXPECT_NE(figure->body.find("<circle class=\"kop-d4\" cx=\"182.0\" cy=\"219.5\" r=\"13\"/>"
                                "<text class=\"kop-bt\" x=\"161.4\" y=\"233.3\" text-anchor=\"middle\">C</text>"),
              std::string::npos);
    // A's baseline at 35 is 21 px above its centre at 56; less the disc's radius of 13, that
    // leaves 8 px between baseline and rim.
    EXPECT_NE(figure->body.find("<text class=\"kop-bt\" x=\"300.0\" y=\"35.0\" text-anchor=\"middle\">A</text>"),
              std::string::npos);
    EXPECT_NE(figure->body.find("text-anchor=\"middle\">4</text>"), std::string::npos);
    EXPECT_NE(figure->body.find("text-anchor=\"middle\">2</text>"), std::string::npos);

    // The draft is also taken through push_figure, and the finished SVG is compared whole with a
    // stored file. A deliberate change to the drawing therefore needs that file renewed as well.
    FigureList list{"test-net", "", {}};
    push_figure(list, figure);
    ASSERT_EQ(list.figures.size(), 1u);
    EXPECT_EQ(list.figures[0].svg, read_data("network_a_b_c.svg"));
}

TEST(NetworkFigure, WritesWeightsOnThirtyEdgesAtMost) {
    auto thirty = network_figure(network_of(chain_of(30)));
    ASSERT_TRUE(thirty);
    // A weight that would overprint another text gives way, named in the caption.
    const std::size_t left_out =
        count_of(thirty->caption, "Weights not written") == 1
            ? count_of(thirty->caption.substr(thirty->caption.find("Weights not")), "-")
            : 0;
    // A weight left out is listed by its edge, and an edge such as n3-n4 holds one hyphen, while
    // the node names hold none. The hyphens after "Weights not" thus count the missing weights,
    // and written plus listed must come to 30, so that no weight vanishes unmentioned.
    EXPECT_EQ(count_of(thirty->body, "<text class=\"kop-vt\"") + left_out, 30u) << thirty->caption;
    // Kept as designed: the caption still speaks of the weights that a crowded
    // drawing leaves out.
    auto crowded = network_figure(network_of(chain_of(31)));
    ASSERT_TRUE(crowded);
    EXPECT_EQ(count_of(crowded->body, "<text class=\"kop-vt\""), 0u);
    EXPECT_NE(crowded->caption.find(" (weights written on them)"), std::string::npos);
}

TEST(NetworkFigure, ShrinksNodesBeyondSixteen) {
    auto figure = network_figure(network_of(chain_of(16) + "x-y 1"));  // 17 nodes, with y ringed below
    ASSERT_TRUE(figure);
    // chain_of(16) brings 17 nodes, and x and y add two more, so 19 circles of radius 9 are
    // expected.
    EXPECT_EQ(count_of(figure->body, "r=\"9\"/>"), 19u);
    EXPECT_EQ(count_of(figure->body, "r=\"13\""), 0u);

    // Seventeen nodes are one past the limit, so the small discs apply here too. The ring runs 5
    // px outside the disc: 9 + 5 = 14, as 13 + 5 = 18 around full-size discs.
    FigureContext ringed = network_of(chain_of(16));
    ringed.declared_inputs.push_back(declared("start", "text"));
    ringed.given_inputs.push_back(given("start", "n3"));
    auto with_ring = network_figure(ringed);
    ASSERT_TRUE(with_ring);
    EXPECT_NE(with_ring->body.find("r=\"14.0\"/>"), std::string::npos);
}

// The texts, node circles and lines of a drawing, read back from its elements.
struct Drawing {
    struct Text {
        std::string class_name;
        double left, top, right, bottom;  // estimated
        std::string text;
    };
    struct Node {
        double x, y, r;
    };
    std::vector<Text> texts;
    std::vector<Node> nodes;
    // A Box serves here as a directed segment: an edge drawn leftwards or upwards has left greater
    // than right, or top greater than bottom, so these entries must not go to tests that expect an
    // ordered box.
    std::vector<Box> lines;  // from (left, top) to (right, bottom)
};

// Bold 13 px digits and lower-case letters stay within 0.72 em of advance,
// monospace ones take 0.602 em; 10 above the baseline, 3 below.
Drawing read_drawing(const std::string& body) {
    Drawing drawing;
    // An element written with other attributes or in another order is skipped without a word.
    // Tests that rely on the result therefore check how many texts and nodes came back, or account
    // for the ones not found.
    const std::regex text(R"re(<text class="(kop-bt|kop-vt)" x="([-0-9.]+)" y="([-0-9.]+)" text-anchor="middle">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), text); it != std::sregex_iterator(); ++it) {
        const std::string class_name = (*it)[1];
        // 0.72 x 13 = 9.36 and 0.602 x 13 = 7.83, each rounded up, so the estimated box is no
        // narrower than those advances. A name of three letters gets 28.2 px, centred on x because
        // the anchor is the middle.
        const double width = (class_name == "kop-bt" ? 9.4 : 7.9) * static_cast<double>((*it)[4].length());
        const double x = std::stod((*it)[2]);
        const double y = std::stod((*it)[3]);
        drawing.texts.push_back({class_name, x - width / 2, y - 10, x + width / 2, y + 3, (*it)[4]});
    }
    // Only whole-number radii match, which takes in the node discs (9 or 13) and leaves out the
    // rings, written with a decimal such as 18.0 and under another class.
    const std::regex node(R"re(<circle class="kop-d4?" cx="([-0-9.]+)" cy="([-0-9.]+)" r="([0-9]+)"/>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), node); it != std::sregex_iterator(); ++it)
        drawing.nodes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
    const std::regex line(R"re(<line class="kop-k" x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)"/>)re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), line); it != std::sregex_iterator(); ++it)
        drawing.lines.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return drawing;
}

bool overlap(const Drawing::Text& a, const Drawing::Text& b) {
    // Strict comparisons: boxes that share just an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool on_node(const Drawing::Text& t, const Drawing::Node& n) {
    // Clamping the centre into the box gives the box's nearest point to it. If the centre lies
    // inside the box, that point is the centre itself and the distance is 0, which counts as on
    // the node.
    const double nx = std::clamp(n.x, t.left, t.right);
    const double ny = std::clamp(n.y, t.top, t.bottom);
    return std::hypot(nx - n.x, ny - n.y) < n.r;
}

// The contrast ratio of a #rrggbb colour with white, by relative luminance.
double contrast_with_white(std::string_view hex) {
    // Expects "#" and six hex digits: channel i starts at character 1 + 2 * i, so the pairs begin
    // at 1, 3 and 5. Each channel is turned from its sRGB value into linear light before
    // weighting.
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const double c = std::stoi(std::string(hex.substr(1 + 2 * i, 2)), nullptr, 16) / 255.0;
        channels[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    const double luminance = 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
    // The 0.05 on both sides bounds the ratio: white has luminance 1 and gives 1.05 / 1.05 = 1,
    // black has 0 and gives 1.05 / 0.05 = 21.
    return 1.05 / (luminance + 0.05);
}

TEST(NetworkFigure, AValueThatWouldOverprintIsLeftOutAndListed) {
    // Values of 5 characters on the 32 nodes of a chain: side by side they
    // would read "988123200208".
    std::string values = "[123.4";
    // One opening value and 31 more make 32, one for each node of chain_of(31). The two numbers
    // alternate so that neighbours differ.
    for (int i = 0; i < 31; ++i)
        values += i % 2 ? ", 123.4" : ", 987.6";
    values += "]";
    auto figure = network_figure(network_of(chain_of(31), {row("load", values)}));
    ASSERT_TRUE(figure);
    const Drawing drawing = read_drawing(figure->body);
    // The chain's 31 edges are one too many for weights to be written, so every kop-vt text in
    // this drawing is a node value.
    std::size_t drawn_values = 0;
    for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
        if (drawing.texts[i].class_name == "kop-vt") ++drawn_values;
        for (std::size_t j = i + 1; j < drawing.texts.size(); ++j)
            EXPECT_FALSE(overlap(drawing.texts[i], drawing.texts[j]))
                << drawing.texts[i].text << " and " << drawing.texts[j].text;
    }
    const std::size_t at =
        figure->caption.find(" Left out where they would overprint another text: ");
    ASSERT_NE(at, std::string::npos) << figure->caption;
    const std::string listed = figure->caption.substr(at);
    // The list is separated by commas, so its length is the number of commas plus one. Drawn and
    // listed values must add up to the 32 nodes; a value dropped without mention would break the
    // sum.
    EXPECT_EQ(
        drawn_values + static_cast<std::size_t>(std::count(listed.begin(), listed.end(), ',')) + 1,
        32u)
        << listed;
}

TEST(NetworkFigure, NamesStandClearOfNodesLinesAndValues) {
    // 32 nodes, the most a figure draws, each with its degree.
    std::string degrees = "[1";
    // The two ends of the chain have degree 1 and the 30 nodes between them degree 2, which makes
    // the 32 values that 32 nodes need.
    for (int i = 0; i < 30; ++i) degrees += ", 2";
    degrees += ", 1]";
    auto figure = network_figure(network_of(chain_of(31), {row("degree", degrees)}));
    ASSERT_TRUE(figure);
    const Drawing drawing = read_drawing(figure->body);
    // On the plot's background the names' grey reads at 4:1 at least.
    const std::size_t rule = FIGURE_STYLESHEET.find(".kop-bt{fill:");
    ASSERT_NE(rule, std::string_view::npos);
    // The searched text ".kop-bt{fill:" is 13 characters long, so the colour starts right after it
    // and takes the next 7, "#" included. The rule must therefore begin with a fill in six-digit
    // form.
    EXPECT_GE(contrast_with_white(FIGURE_STYLESHEET.substr(rule + 13, 7)), 4.0);
    ASSERT_EQ(drawing.nodes.size(), 32u);
    // 32 names and 32 values: with digits this short none may be left out. The count also shows
    // that the pattern in read_drawing found every text, without which the checks below would
    // prove little.
    ASSERT_EQ(drawing.texts.size(), 64u);
    for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
        const Drawing::Text& t = drawing.texts[i];
        for (std::size_t j = i + 1; j < drawing.texts.size(); ++j)
            EXPECT_FALSE(overlap(t, drawing.texts[j])) << t.text << " and " << drawing.texts[j].text;
        for (const Drawing::Node& n : drawing.nodes)
            EXPECT_FALSE(on_node(t, n)) << t.text << " on the node at " << n.x << "," << n.y;
        EXPECT_TRUE(t.left >= 0 && t.right <= 520 && t.top >= 28 && t.bottom <= 340) << t.text;
        // Values are let off the check against edges; names are not.
        if (t.class_name != "kop-bt") continue;
        // A name lies on the plot's background, where its grey reads.
        const Box box{t.left, t.top, t.right, t.bottom};
        // The segment goes in as a start point and an extent, not as two end points. A result
        // means that some part of the edge runs through the name's box.
        for (const Box& l : drawing.lines)
            EXPECT_FALSE(clip_segment(box, l.left, l.top, l.right - l.left, l.bottom - l.top)) << t.text;
    }
}

// Rings of 25 to 32 nodes named by numbers of one width, joined in a ring
// with chords: every name stands 2 px from every other name and from every
// disc and ring as drawn ("1168" and "1210" once read "11681210").
TEST(NetworkFigure, CrowdedNamesKeepApartFromEachOtherAndEveryDisc) {
    // The fixed seed repeats the same engine output on every run. How std::shuffle uses that
    // output is left to the standard library, so another library may build other graphs; the
    // checks must hold for whatever comes out.
    std::mt19937_64 rng(20261217);
    static const std::regex name_text(
        R"re(<text class="kop-bt" x="([^"]*)" y="([^"]*)" text-anchor="middle">([^<]*)</text>)re");
    static const std::regex disc(R"re(<circle class="kop-(?:d4?|k)" cx="([^"]*)" cy="([^"]*)" r="([^"]*)"/>)re");
    for (int round = 0; round < 60; ++round) {
        // Digits run through 1 to 4 and the wanted node count through 25 to 32. Round 5, for
        // instance, takes two-digit names and 30 nodes.
        const int digits = 1 + round % 4;
        const std::size_t n = 25 + static_cast<std::size_t>(round % 8);
        std::vector<int> pool;
        // One-digit names start at 0 and not at 10^0 = 1, which gives the full ten. That is still
        // fewer than 25, so the node count is cut to the size of the pool in those rounds.
        const int low = digits == 1 ? 0 : static_cast<int>(std::pow(10, digits - 1));
        for (int v = low; v < static_cast<int>(std::pow(10, digits)); ++v) pool.push_back(v);
        std::shuffle(pool.begin(), pool.end(), rng);
        const std::size_t count = std::min(n, pool.size());
        std::string edges;
        for (std::size_t k = 0; k < count; ++k)
            edges += std::to_string(pool[k]) + "-" + std::to_string(pool[(k + 1) % count]) + "; ";
        // Every fifth node gets a chord to the node seven places on, without wrapping round. With
        // 32 nodes the chords start at 0, 5, 10, 15 and 20; with 10 nodes only at 0. They add no
        // nodes, as the ring already names each one.
        for (std::size_t k = 0; k + 7 < count; k += 5)
            edges += std::to_string(pool[k]) + "-" + std::to_string(pool[k + 7]) + "; ";
        auto figure = network_figure(network_of(edges));
        ASSERT_TRUE(figure);
        std::vector<std::pair<std::string, Box>> names;
        for (auto it = std::sregex_iterator(figure->body.begin(), figure->body.end(), name_text);
             it != std::sregex_iterator(); ++it)
            names.push_back({(*it)[3], text_box((*it)[3].str(), TextFace::sans_bold, 13.0, std::stod((*it)[1]),
                                                std::stod((*it)[2]), TextAnchor::middle)});
        // Each node's name has to be found in the drawing; a name left out or written differently
        // would otherwise escape the distance checks.
        ASSERT_EQ(names.size(), count);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto& [name, box] = names[i];
            EXPECT_TRUE(box.left >= 0.0 && box.right <= 520.0 && box.top >= 0.0 && box.bottom <= 340.0) << name;
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(within_gap(box, names[j].second, 2.0)) << name << " and " << names[j].first;
            for (auto it = std::sregex_iterator(figure->body.begin(), figure->body.end(), disc);
                 it != std::sregex_iterator(); ++it) {
                const double cx = std::stod((*it)[1]), cy = std::stod((*it)[2]), r = std::stod((*it)[3]);
                // The sideways distance from the disc's centre to the box, 0 while the centre lies
                // between left and right. A box from 110 to 140 and a centre at 95 give max(110 -
                // 95, 0, 95 - 140) = 15. dy works the same way.
                const double dx = std::max({box.left - cx, 0.0, cx - box.right});
                const double dy = std::max({box.top - cy, 0.0, cy - box.bottom});
                // With dx 15, dy 0 and a radius of 9 the gap is 6. The 0.05 allows for positions
                // that were rounded when written.
                EXPECT_GE(std::hypot(dx, dy) - r, 2.0 - 0.05) << name << " by the disc at " << cx << "," << cy;
            }
        }
    }
}

TEST(NetworkFigure, RefusesSourcesOutOfBounds) {
    EXPECT_FALSE(network_figure(network_of(chain_of(61))));
    EXPECT_FALSE(network_figure(network_of(chain_of(32))));  // 33 nodes
    EXPECT_TRUE(network_figure(network_of(chain_of(31))));   // 32 nodes
    // A context with neither inputs nor rows has nothing to read edges from, which gives no figure
    // and not an empty one.
    FigureContext none;
    EXPECT_FALSE(network_figure(none));
    // An edges output with a plain number among its pairs spoils the figure.
    FigureContext bad;
    bad.rows = {row("edges", R"([["a", "b"], 3])")};
    EXPECT_FALSE(network_figure(bad));
}

// Edges are gathered from several outputs into one graph, while cost, a plain number, is passed
// over. The number 1 serves as a node name, and the third entry 9 is not written as a weight. The
// title names the last of the two edge outputs.
TEST(NetworkFigure, ReadsPairsFromAnswerOutputs) {
    FigureContext context;
    context.rows = {row("tree_edges", R"([["a", "b"], [1, "c", 9]])"), row("cost", "3"),
                    row("more_edges", R"([["c", "d"]])")};
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The computed more_edges as a graph");
    EXPECT_EQ(figure->caption, "The 3 edges as given, drawn with the nodes on a circle.");
    // Three edges have six ends, but c is named in both outputs and is one node, which leaves five
    // circles.
    EXPECT_EQ(count_of(figure->body, "<circle"), 5u);  // a, b, 1, c, d
    EXPECT_EQ(count_of(figure->body, "<text class=\"kop-vt\""), 0u);
}

TEST(NetworkFigure, FillsNodesTheAnswerNames) {
    struct Case {
        const char* name;
        const char* value;
        const char* filled;  // empty: no fill
    };
    // A fill needs an output name that speaks of nodes, values that are all known nodes, and fewer
    // of them than the network has. One unknown name, as in A and Z, cancels the whole fill; A is
    // not filled by itself.
    const Case cases[] = {
        {"best_node", "\"B\"", "B"},
        {"path", R"(["A", "C"])", "A, C"},
        {"cost", "\"B\"", ""},             // the name does not say it names a node
        {"path", R"(["A", "B", "C"])", ""},  // as many as there are nodes
        {"path", R"(["A", "Z"])", ""},
    };
    for (const Case& c : cases) {
        auto figure = network_figure(network_of("A-B 4; B-C 2", {row(c.name, c.value)}));
        ASSERT_TRUE(figure);
        const std::string filled = c.filled;
        if (filled.empty()) {
            EXPECT_EQ(figure->caption.find("Filled"), std::string::npos) << c.name << c.value;
            EXPECT_EQ(count_of(figure->body, "class=\"kop-d\""), 0u);
        } else {
            EXPECT_NE(figure->caption.find(" Filled: nodes named by the answer (" + filled + ")."),
                      std::string::npos)
                << c.value;
        }
    }
    // x 418 is B's place on the three-node ring, so this ties the fill to the right node, where
    // the caption only gives its name.
    auto best = network_figure(network_of("A-B 4; B-C 2", {row("best_node", "\"B\"")}));
    EXPECT_NE(best->body.find("<circle class=\"kop-d\" cx=\"418.0\""), std::string::npos);
}

TEST(NetworkFigure, WritesOneValueUnderEachNode) {
    // Three numbers for three nodes are matched by position. A's value has its baseline at 84,
    // which is 28 px below the centre at 56 and 15 px below the rim of its disc.
    auto figure = network_figure(network_of("A-B 4; B-C 2", {row("degree", "[1, 2.25, 1]")}));
    ASSERT_TRUE(figure);
    EXPECT_NE(figure->body.find("<text class=\"kop-vt\" x=\"300.0\" y=\"84.0\" text-anchor=\"middle\">1</text>"),
              std::string::npos);
    EXPECT_NE(figure->body.find(">2.25</text>"), std::string::npos);
    EXPECT_TRUE(figure->caption.ends_with(" Under each node: its degree."));

    // Numbers that all name nodes are neither values nor fills.
    auto names = network_figure(network_of("1-2; 2-3", {row("order", "[3, 1, 2]")}));
    ASSERT_TRUE(names);
    EXPECT_EQ(names->caption, "The 2 edges as given, drawn with the nodes on a circle.");
}

TEST(NetworkFigure, RingsNodesOtherInputsName) {
    FigureContext context = network_of("A-B; B-C; C-D; D-E");
    context.declared_inputs.push_back(declared("stops", "text"));
    context.given_inputs.push_back(given("stops", "A, C"));
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    // The two named nodes get a second circle of radius 13 + 5 = 18 around their discs.
    EXPECT_EQ(count_of(figure->body, "r=\"18.0\""), 2u);
    EXPECT_TRUE(figure->caption.ends_with(" Ringed: nodes named in the inputs (A, C)."));

    // The mixed separators split into five names, which is every node of the network, and then no
    // node is ringed.
    context.given_inputs.back() = given("stops", "A B;C,D E");
    figure = network_figure(context);
    EXPECT_EQ(count_of(figure->body, "r=\"18.0\""), 0u);

    // A number input is read for node names as well, and the blanks around D are dropped before it
    // is compared.
    context.declared_inputs.back() = declared("stops", "number");
    context.given_inputs.back() = given("stops", " D ");
    figure = network_figure(context);
    EXPECT_TRUE(figure->caption.ends_with(" Ringed: nodes named in the inputs (D)."));
}

TEST(NetworkFigure, PlacesNodesAtGivenCoordinates) {
    FigureContext context = network_of("0-1; 1-2");
    context.declared_inputs.push_back(declared("xy", "matrix"));
    // There are four rows for three nodes. A node is named by its row number, counted from 0, so
    // the row 9 9 belongs to none and must not widen the range either.
    context.given_inputs.push_back(given("xy", "0 0; 2 0; 2 1; 9 9"));
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    // The plot is 408 x 234 px about (300, 161). Its height of 234 over a y range of 2.32 gives
    // about 100.9 px a unit, so node 0 lies 1 unit left of the centre at 300 - 100.9 = 199.1, and
    // half a unit below it at 161 + 50.4 = 211.4.
    EXPECT_EQ(figure->caption, "The 2 edges as given, drawn at the given coordinates.");
    // x range 1 +- 2.0226, y range 0.5 +- 1.16, one scale for both.
    EXPECT_NE(figure->body.find("<line class=\"kop-k\" x1=\"199.1\" y1=\"211.4\" x2=\"400.9\" y2=\"211.4\"/>"),
              std::string::npos)
        << figure->body;

    // A and B name no rows of the matrix, so the coordinates are not used and the ring is drawn,
    // although there are as many rows as nodes.
    FigureContext letters = network_of("A-B");
    letters.declared_inputs.push_back(declared("xy", "matrix"));
    letters.given_inputs.push_back(given("xy", "0 0; 2 0"));
    EXPECT_TRUE(network_figure(letters)->caption.ends_with("with the nodes on a circle."));
}

// Both nodes have the same point, so the span is 0 on both axes and cannot be divided by. They are
// expected at the plot's centre, (300, 161).
TEST(NetworkFigure, KeepsOnePointFinite) {
    FigureContext context = network_of("0-1");
    context.declared_inputs.push_back(declared("xy", "matrix"));
    context.given_inputs.push_back(given("xy", "5 5; 5 5"));
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    EXPECT_NE(figure->body.find("cx=\"300.0\" cy=\"161.0\""), std::string::npos) << figure->body;
    // A number that went wrong would be printed as "nan" inside an attribute. The node names here
    // are digits, so the search cannot hit one of them.
    EXPECT_EQ(figure->body.find("nan"), std::string::npos);
}

TEST(NetworkFigure, CentresAnAxisWhoseCoordinatesAreAllNan) {
    FigureContext context = network_of("0-1");
    context.declared_inputs.push_back(declared("xy", "matrix"));
    context.given_inputs.push_back(given("xy", "nan 0; nan 4"));
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    // Both nodes stand on the plot's middle line; the finite axis spreads them.
    EXPECT_NE(figure->body.find("<line class=\"kop-k\" x1=\"300.0\" y1=\"56.0\" x2=\"300.0\" y2=\"274.0\"/>"),
              std::string::npos)
        << figure->body;
    EXPECT_EQ(figure->body.find("nan"), std::string::npos);
}

// Node names of one style: long and alike but for a number, alike up to
// their last word, or one letter.
std::string node_name(int style, std::size_t k) {
    // The number counts from 1. In the last style the letters run out after Z, so the number joins
    // in from k = 26 on: that node is "A27", distinct from the "A" of k = 0.
    const std::string number = std::to_string(k + 1);
    switch (style) {
        case 0: return "warehouse_of_the_northern_region_number_" + number;
        case 1: return "station" + number;
        default: return std::string(1, static_cast<char>('A' + k % 26)) + (k >= 26 ? number : "");
    }
}

TEST(NetworkFigure, GeneratedNetworksKeepEveryWeightClearOfDiscsAndTexts) {
    std::mt19937 rng(20261213);
    // Counted over all trials so that the test cannot pass by writing no weights at all, in which
    // case the checks inside the loop would never run.
    std::size_t drawn_weights = 0;
    for (int trial = 0; trial < 240; ++trial) {
        const std::size_t n = 2 + rng() % 31;
        const int style = trial % 3;
        std::vector<std::string> nodes;
        for (std::size_t k = 0; k < n; ++k) nodes.push_back(node_name(style, k));
        std::shuffle(nodes.begin(), nodes.end(), rng);
        // Every node on an edge: the shuffled names in pairs, then edges at random.
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        // An edges input knows a node only through its edges, so one left without an edge would be
        // missing from the drawing. An odd count leaves the last node over, which is joined to
        // node 0.
        for (std::size_t k = 0; k + 1 < n; k += 2) pairs.emplace_back(k, k + 1);
        if (n % 2) pairs.emplace_back(n - 1, 0);
        // 32 nodes need 16 pairs at most, and the random count ends at 30, so the network stays
        // within the 30 edges up to which weights are written.
        const std::size_t edges = std::max<std::size_t>(pairs.size(), 1 + rng() % 30);
        while (pairs.size() < edges) {
            const std::size_t a = rng() % n;
            const std::size_t b = rng() % n;
            // An edge from a node to itself is drawn again, not counted. With at least two nodes a
            // usable pair turns up sooner or later, so the loop ends; the same pair may come
            // twice.
            if (a != b) pairs.emplace_back(a, b);
        }
        std::uniform_real_distribution<double> decade(-9.0, 12.0);
        std::string text;
        for (const auto& [a, b] : pairs) {
            char weight[32];
            // Six significant digits over 21 decades give weights of very different widths, from a
            // digit or so up to texts like "3.16228e-09", eleven characters long.
            std::snprintf(weight, sizeof weight, "%.6g", std::pow(10.0, decade(rng)));
            text += nodes[a] + "-" + nodes[b] + " " + weight + "; ";
        }
        const auto figure = network_figure(network_of(text));
        ASSERT_TRUE(figure) << text;
        const std::string& body = figure->body;
        std::vector<Box> texts = drawn_boxes(body);
        const std::regex disc(R"re(<circle class="kop-(?:d4?|k)" cx="([-0-9.]+)" cy="([-0-9.]+)" r="([0-9.]+)"/>)re");
        const std::regex weight(R"re(<text class="kop-vt" x="([-0-9.]+)" y="([-0-9.]+)" text-anchor="middle">([^<]*)</text>)re");
        for (auto w = std::sregex_iterator(body.begin(), body.end(), weight); w != std::sregex_iterator(); ++w) {
            ++drawn_weights;
            const Box box = text_box((*w)[3].str(), TextFace::monospace, 13.0, std::stod((*w)[1]),
                                     std::stod((*w)[2]), TextAnchor::middle);
            const std::string where = (*w)[3].str() + " in " + text;
            for (auto d = std::sregex_iterator(body.begin(), body.end(), disc); d != std::sregex_iterator(); ++d) {
                const double cx = std::stod((*d)[1]);
                const double cy = std::stod((*d)[2]);
                // The distance from the disc's centre to the nearest point of the weight's box, 0
                // if the centre lies inside. It must reach the radius plus the clearance, less 0.1
                // for rounded coordinates.
                const double nearest = std::hypot(std::clamp(cx, box.left, box.right) - cx,
                                                  std::clamp(cy, box.top, box.bottom) - cy);
                EXPECT_GE(nearest, std::stod((*d)[3]) + TEXT_CLEARANCE - 0.1) << where;
            }
            // The list of boxes includes the weight under test. Because of the short-circuit the
            // counter moves only when a box matches, so one match is passed over and a second text
            // printed on the same spot is still compared.
            std::size_t itself = 0;
            for (const Box& other : texts) {
                // The weight's own box, as every text's, to a tenth of a pixel.
                if (std::fabs(other.left - box.left) < 0.06 && std::fabs(other.top - box.top) < 0.06 &&
                    std::fabs(other.right - box.right) < 0.06 && itself++ == 0)
                    continue;
                // Coordinates are written to a tenth: each end may move by 0.05.
                EXPECT_FALSE(within_gap(box, other, TEXT_CLEARANCE - 0.1)) << where;
            }
            EXPECT_TRUE(box.left >= 0 && box.right <= 520 && box.top >= 0 && box.bottom <= 340) << where;
        }
    }
    // Most weights find a place; the rest are listed in the caption.
    EXPECT_GT(drawn_weights, 1000u);
}

// A weight is placed clear of discs and texts, not of the edges, which cross
// everywhere in a dense network: every edge is painted before every weight, so
// an edge runs beneath a weight's halo, never over its digits.
TEST(NetworkFigure, EveryEdgeIsPaintedBeneathTheWeights) {
    std::mt19937 rng(20261215);
    std::size_t weighted = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const std::size_t n = 4 + rng() % 12;
        std::string text;
        // Up to 45 pairs are tried for 15 nodes, self-pairs being dropped, so some networks have
        // too many edges for weights to be written.
        for (std::size_t e = 0; e < 3 * n; ++e) {
            const std::size_t a = rng() % n;
            const std::size_t b = rng() % n;
            if (a != b) text += "n" + std::to_string(a) + "-n" + std::to_string(b) + " " + std::to_string(rng() % 9000) + "; ";
        }
        const auto figure = network_figure(network_of(text));
        ASSERT_TRUE(figure) << text;
        const std::string& body = figure->body;
        const std::size_t first_weight = body.find("<text class=\"kop-vt\"");
        // Without a weight there is no order to check. The count after the loop asks that more
        // than half of the 60 trials did have one.
        if (first_weight == std::string::npos) continue;
        ++weighted;
        // SVG paints elements in the order they are written, so a line found after the first
        // weight would cover digits.
        EXPECT_EQ(body.find("<line", first_weight), std::string::npos) << text;
    }
    EXPECT_GT(weighted, 30u);
}

TEST(SplitNodeTokens, SplitsOnCommasSemicolonsAndSpaces) {
    // A run of separators counts as one, and separators at either end add nothing, so no empty
    // token comes out.
    EXPECT_EQ(split_node_tokens(" a, b;;c  d ,"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(split_node_tokens(" ; ").empty());
}

// Networks of 2 to 32 nodes, on the ring or at given coordinates (spread,
// crowded into a corner, or on one line), two of them ringed now and then,
// with a number under each node and weights on the edges: no text comes within 2 px of another text or of a
// node's disc or ring, and every text stays in the view box.
TEST(NetworkFigure, GeneratedNetworksKeepNamesAndValuesClearOfDiscsAndTexts) {
    std::mt19937 rng(20261218);
    const std::regex disc(R"re(<circle class="kop-(d4?|k)" cx="([-0-9.]+)" cy="([-0-9.]+)" r="([0-9.]+)"/>)re");
    const std::regex text_element(R"re(<text class="([^"]*)"[^>]*>([^<]*)</text>)re");
    for (int trial = 0; trial < 240; ++trial) {
        const std::size_t n = 2 + rng() % 31;
        std::vector<std::string> nodes;
        // Odd trials use four-digit numbers, 1000 to 2302 in steps of 42; even trials go through
        // the three styles of node_name. None of these names holds a hyphen, blank, comma or
        // semicolon, which the edge text and the node lists use as separators.
        for (std::size_t k = 0; k < n; ++k) nodes.push_back(trial % 2 ? std::to_string(1000 + 42 * k) : node_name(trial % 3, k));
        std::string edges;
        // The step from k is 1 + rng() % (n - 1), between 1 and n - 1, so after the modulo the
        // partner is never k itself.
        for (std::size_t k = 0; k + 1 < n; ++k)
            edges += nodes[k] + "-" + nodes[(k + 1 + rng() % (n - 1)) % n] + " " + std::to_string(rng() % 1000) + "; ";
        if (n == 2) edges = nodes[0] + "-" + nodes[1] + " 7";
        std::string values = "[";
        std::uniform_real_distribution<double> decade(-9.0, 12.0);
        for (std::size_t k = 0; k < n; ++k) {
            char value[32];
            // Powers of ten with a minus sign make the widest values, up to twelve characters such
            // as "-3.16228e+11".
            std::snprintf(value, sizeof value, "%s%.6g", k ? ", " : "", -std::pow(10.0, decade(rng)));
            values += value;
        }
        values += "]";
        FigureContext context = network_of(edges, {row("load", values)});
        // Layout 0 gives no matrix. Layout 1 scatters the rows over 0 to 100, layout 2 keeps them
        // within 0 to 2 except that the first is lifted by 100, which stretches the range, and
        // layout 3 sets them in steps of 1 along y = 0.
        const int layout = trial % 4;
        if (layout) {
            std::string xy;
            std::uniform_real_distribution<double> spread(0.0, 100.0);
            for (std::size_t k = 0; k < n; ++k) {
                const double x = layout == 1 ? spread(rng) : layout == 2 ? spread(rng) / 50.0 : static_cast<double>(k);
                const double y = layout == 1 ? spread(rng) : layout == 2 ? spread(rng) / 50.0 + (k == 0 ? 100.0 : 0.0) : 0.0;
                xy += std::to_string(x) + " " + std::to_string(y) + "; ";
            }
            context.declared_inputs.push_back(declared("xy", "matrix"));
            context.given_inputs.push_back(given("xy", xy));
        }
        // With two nodes the entries 0 and n / 2 = 1 would name the whole network, and then
        // nothing is ringed, so that case is passed over.
        if (trial % 3 == 0 && n > 2) {  // two nodes ringed
            context.declared_inputs.push_back(declared("pick", "text"));
            context.given_inputs.push_back(given("pick", nodes[0] + ", " + nodes[n / 2]));
        }
        const auto figure = network_figure(context);
        ASSERT_TRUE(figure) << edges;
        const std::string& body = figure->body;
        const std::vector<Box> boxes = drawn_boxes(body);
        std::vector<std::string> texts;
        for (auto t = std::sregex_iterator(body.begin(), body.end(), text_element); t != std::sregex_iterator(); ++t)
            texts.push_back((*t)[1].str() + " '" + (*t)[2].str() + "'");
        // boxes and texts come from two separate readings of the body and are paired by index.
        // Unequal sizes would attach a box to the wrong text in the messages below.
        ASSERT_EQ(texts.size(), boxes.size());
        std::vector<std::string> problems;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& box = boxes[i];
            // Left out as the first of a pair, and from the view box and disc checks too.
            if (texts[i].starts_with("kop-mt")) continue;  // the label above, over the whole plot
            if (box.left < -0.05 || box.top < -0.05 || box.right > 520.05 || box.bottom > 340.05)
                problems.push_back(texts[i] + " leaves the view box");
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (within_gap(box, boxes[j], TEXT_CLEARANCE - 0.1))
                    problems.push_back(texts[i] + " touches " + texts[j]);
            for (auto d = std::sregex_iterator(body.begin(), body.end(), disc); d != std::sregex_iterator(); ++d) {
                const double cx = std::stod((*d)[2]);
                const double cy = std::stod((*d)[3]);
                const double nearest = std::hypot(std::clamp(cx, box.left, box.right) - cx,
                                                  std::clamp(cy, box.top, box.bottom) - cy);
                // A ring's stroke reaches 1 px beyond its radius.
                const double reach = std::stod((*d)[4]) + ((*d)[1] == "k" ? 1.0 : 0.0);
                // A disc of radius 9 reaches 9 px; a ring of radius 14 reaches 15 with its stroke.
                if (nearest < reach + TEXT_CLEARANCE - 0.1)
                    problems.push_back(texts[i] + " over the disc at " + (*d)[2].str() + ", " + (*d)[3].str());
            }
        }
        // The message is streamed only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << trial << ": " << problems.front() << "\n" << edges << "\n" << body;
        // One failing trial already prints its edges and whole body; stopping here keeps the
        // output readable.
        if (!problems.empty()) break;
    }
}

}  // namespace
}  // namespace ko::figures
