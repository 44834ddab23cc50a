#include "figures/network_figure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::row;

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
    FigureContext context;
    context.answer_label = "top";
    context.declared_inputs.push_back(declared("g", "edges"));
    context.given_inputs.push_back(given("g", std::move(edges)));
    context.rows = std::move(rows);
    return context;
}

std::string chain_of(std::size_t n_edges) {
    std::string text;
    for (std::size_t i = 0; i < n_edges; ++i)
        text += "n" + std::to_string(i) + "-n" + std::to_string(i + 1) + " 1; ";
    return text;
}

std::string read_data(const std::string& name) {
    std::ifstream file(std::string(KO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(NetworkFigure, DrawsAnEdgesInputOnTheRing) {
    auto figure = network_figure(network_of("A-B 4; B-C 2"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The network of g (3 nodes, 2 edges)");
    EXPECT_EQ(figure->caption, "The 2 edges as given (weights written on them), drawn with the nodes on a circle.");
    // -90, 30 and 150 degrees on the ellipse.
    EXPECT_NE(figure->body.find("<line class=\"kop-k\" x1=\"300.0\" y1=\"56.0\" x2=\"418.0\" y2=\"219.5\"/>"),
              std::string::npos);
    EXPECT_NE(figure->body.find("<circle class=\"kop-d4\" cx=\"182.0\" cy=\"219.5\" r=\"13\"/>"
                                "<text class=\"kop-bt\" x=\"182.0\" y=\"224.0\" text-anchor=\"middle\">C</text>"),
              std::string::npos);
    EXPECT_NE(figure->body.find("text-anchor=\"middle\">4</text>"), std::string::npos);
    EXPECT_NE(figure->body.find("text-anchor=\"middle\">2</text>"), std::string::npos);

    FigureList list{"test-net", "", {}};
    push_figure(list, figure);
    ASSERT_EQ(list.figures.size(), 1u);
    EXPECT_EQ(list.figures[0].svg, read_data("network_a_b_c.svg"));
}

TEST(NetworkFigure, WritesWeightsOnThirtyEdgesAtMost) {
    auto thirty = network_figure(network_of(chain_of(30)));
    ASSERT_TRUE(thirty);
    EXPECT_EQ(count_of(thirty->body, "<text class=\"kop-vt\""), 30u);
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
    EXPECT_EQ(count_of(figure->body, "r=\"9\"/>"), 19u);
    EXPECT_EQ(count_of(figure->body, "r=\"13\""), 0u);

    FigureContext ringed = network_of(chain_of(16));
    ringed.declared_inputs.push_back(declared("start", "text"));
    ringed.given_inputs.push_back(given("start", "n3"));
    auto with_ring = network_figure(ringed);
    ASSERT_TRUE(with_ring);
    EXPECT_NE(with_ring->body.find("r=\"14.0\"/>"), std::string::npos);
}

TEST(NetworkFigure, RefusesSourcesOutOfBounds) {
    EXPECT_FALSE(network_figure(network_of(chain_of(61))));
    EXPECT_FALSE(network_figure(network_of(chain_of(32))));  // 33 nodes
    EXPECT_TRUE(network_figure(network_of(chain_of(31))));   // 32 nodes
    FigureContext none;
    EXPECT_FALSE(network_figure(none));
    // An edges output with a plain number among its pairs spoils the figure.
    FigureContext bad;
    bad.rows = {row("edges", R"([["a", "b"], 3])")};
    EXPECT_FALSE(network_figure(bad));
}

TEST(NetworkFigure, ReadsPairsFromAnswerOutputs) {
    FigureContext context;
    context.rows = {row("tree_edges", R"([["a", "b"], [1, "c", 9]])"), row("cost", "3"),
                    row("more_edges", R"([["c", "d"]])")};
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "The computed more_edges as a graph");
    EXPECT_EQ(figure->caption, "The 3 edges as given, drawn with the nodes on a circle.");
    EXPECT_EQ(count_of(figure->body, "<circle"), 5u);  // a, b, 1, c, d
    EXPECT_EQ(count_of(figure->body, "<text class=\"kop-vt\""), 0u);
}

TEST(NetworkFigure, FillsNodesTheAnswerNames) {
    struct Case {
        const char* name;
        const char* value;
        const char* filled;  // empty: no fill
    };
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
    auto best = network_figure(network_of("A-B 4; B-C 2", {row("best_node", "\"B\"")}));
    EXPECT_NE(best->body.find("<circle class=\"kop-d\" cx=\"418.0\""), std::string::npos);
}

TEST(NetworkFigure, WritesOneValueUnderEachNode) {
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
    EXPECT_EQ(count_of(figure->body, "r=\"18.0\""), 2u);
    EXPECT_TRUE(figure->caption.ends_with(" Ringed: nodes named in the inputs (A, C)."));

    context.given_inputs.back() = given("stops", "A B;C,D E");
    figure = network_figure(context);
    EXPECT_EQ(count_of(figure->body, "r=\"18.0\""), 0u);

    context.declared_inputs.back() = declared("stops", "number");
    context.given_inputs.back() = given("stops", " D ");
    figure = network_figure(context);
    EXPECT_TRUE(figure->caption.ends_with(" Ringed: nodes named in the inputs (D)."));
}

TEST(NetworkFigure, PlacesNodesAtGivenCoordinates) {
    FigureContext context = network_of("0-1; 1-2");
    context.declared_inputs.push_back(declared("xy", "matrix"));
    context.given_inputs.push_back(given("xy", "0 0; 2 0; 2 1; 9 9"));
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->caption, "The 2 edges as given, drawn at the given coordinates.");
    // x range 1 +- 2.0226, y range 0.5 +- 1.16, one scale for both.
    EXPECT_NE(figure->body.find("<line class=\"kop-k\" x1=\"199.1\" y1=\"211.4\" x2=\"400.9\" y2=\"211.4\"/>"),
              std::string::npos)
        << figure->body;

    FigureContext letters = network_of("A-B");
    letters.declared_inputs.push_back(declared("xy", "matrix"));
    letters.given_inputs.push_back(given("xy", "0 0; 2 0"));
    EXPECT_TRUE(network_figure(letters)->caption.ends_with("with the nodes on a circle."));
}

TEST(NetworkFigure, KeepsOnePointFinite) {
    FigureContext context = network_of("0-1");
    context.declared_inputs.push_back(declared("xy", "matrix"));
    context.given_inputs.push_back(given("xy", "5 5; 5 5"));
    auto figure = network_figure(context);
    ASSERT_TRUE(figure);
    EXPECT_NE(figure->body.find("cx=\"300.0\" cy=\"161.0\""), std::string::npos) << figure->body;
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

TEST(SplitNodeTokens, SplitsOnCommasSemicolonsAndSpaces) {
    EXPECT_EQ(split_node_tokens(" a, b;;c  d ,"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(split_node_tokens(" ; ").empty());
}

}  // namespace
}  // namespace ko::figures
