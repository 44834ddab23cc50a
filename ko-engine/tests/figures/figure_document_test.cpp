/*
 * Checks the stylesheet as plain text and then the documents that push_figure builds around it.
 * The stylesheet tests scan the string for rule ends, colours and fills, so they need no CSS
 * parser. The push tests start from a list that holds a slug base and a caption suffix, push
 * drafts into it, and read back the figures it kept. The order of pushes matters, because a
 * figure's number is its place among the kept ones and goes into its slug and ids.
 */
#include "figures/figure_document.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"
#include "unicode/utf8.h"

namespace ko::figures {
namespace {

using testing::count_of;

// Title alone is enough for a draft; body and caption default to empty, which the last test relies
// on.
FigureDraft draft(std::string title, std::string body = "", std::string caption = "") {
    return FigureDraft{std::move(title), std::move(body), std::move(caption)};
}

TEST(FigureStylesheet, HasItsThirtyTwoRulesAndOnlyLowerCaseColours) {
    // The exact size is pinned, so any edit to the stylesheet, even a blank, has to change this
    // number too.
    EXPECT_EQ(FIGURE_STYLESHEET.size(), 1543u);
    EXPECT_EQ(count_of(FIGURE_STYLESHEET, "}"), 32u);
    EXPECT_EQ(count_of(FIGURE_STYLESHEET, ";}"), 0u);
    for (std::size_t at = FIGURE_STYLESHEET.find('#'); at != std::string_view::npos;
         at = FIGURE_STYLESHEET.find('#', at + 1)) {
        // The scan stops at the first character that is no hex digit, so a short colour such as
        // #fff gives length 3 and fails; 8 digits are six plus an alpha pair.
        std::size_t end = at + 1;
        while (end < FIGURE_STYLESHEET.size() && std::isxdigit(FIGURE_STYLESHEET[end])) ++end;
        const std::string_view colour = FIGURE_STYLESHEET.substr(at + 1, end - at - 1);
        EXPECT_TRUE(colour.size() == 6 || colour.size() == 8) << colour;
        for (char c : colour) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << colour;
    }
}

// The fill of the rule of `selector`, its six hex digits.
std::string fill_of(std::string_view selector) {
    // The brace is part of the search, so that ".kop-m" does not stop at ".kop-mt{". The first
    // fill after it is taken, so the rule must have a fill of its own.
    const std::size_t rule = FIGURE_STYLESHEET.find(std::string(selector) + "{");
    const std::size_t fill = FIGURE_STYLESHEET.find("fill:#", rule);
    return std::string(FIGURE_STYLESHEET.substr(fill + 6, 6));
}

// A marked point or a star reads as one of the values beside it where it
// takes a series' colour, and the answer above the plot reads as the star
// where it takes the star's: the marker's colour is drawn by nothing else.
TEST(FigureStylesheet, TheMarkerHasAColourOfItsOwn) {
    const std::string marker = fill_of(".kop-m");
    EXPECT_NE(fill_of(".kop-mt"), marker);
    std::size_t uses = 0;
    for (std::size_t at = FIGURE_STYLESHEET.find(marker); at != std::string_view::npos;
         at = FIGURE_STYLESHEET.find(marker, at + 1))
        ++uses;
    // The one use expected is the marker's own rule, which the scan also finds.
    EXPECT_EQ(uses, 1u) << marker;
}

TEST(XmlEscape, EscapesEachSpecialCharacterOnce) {
    EXPECT_EQ(xml_escape("a & b < c > d \"e\" 'f'"),
              "a &amp; b &lt; c &gt; d &quot;e&quot; 'f'");
    // Input is taken as plain text: an ampersand that already starts an entity is escaped again,
    // so the reader sees "&lt;" as typed.
    EXPECT_EQ(xml_escape("&lt;"), "&amp;lt;");
    EXPECT_EQ(xml_escape(""), "");
}

TEST(PushFigure, WritesTheWholeDocumentOnOneLine) {
    // The suffix brings its own leading blank, since the caption and it are joined as they stand.
    FigureList list{"ie-eoq", " Your inputs: D = 1.", {}};
    push_figure(list, draft("Cost & order", "<g clip-path=\"url(#CLIPID)\"/>", "A < B"));
    ASSERT_EQ(list.figures.size(), 1u);
    const Figure& figure = list.figures[0];
    EXPECT_EQ(figure.slug, "ie-eoq-live-1");
    // Title and caption are held unescaped in the figure; only the svg text carries the entities.
    EXPECT_EQ(figure.title, "Cost & order");
    EXPECT_EQ(figure.caption, "A < B Your inputs: D = 1.");
    EXPECT_EQ(figure.svg,
              "<svg class=\"kop\" viewBox=\"0 0 520 340\" role=\"img\" "
              "aria-labelledby=\"kor-ie-eoq-1-t\" aria-describedby=\"kor-ie-eoq-1-d\" "
              "xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" "
              "font-size=\"12\" width=\"520\" height=\"340\"><style>" +
                  std::string(FIGURE_STYLESHEET) +
                  "</style><title id=\"kor-ie-eoq-1-t\">Cost &amp; order</title>"
                  "<desc id=\"kor-ie-eoq-1-d\">A &lt; B Your inputs: D = 1.</desc>"
                  "<g clip-path=\"url(#kor-ie-eoq-1-k)\"/></svg>");
}

TEST(PushFigure, KeepsTheFirstFourAndNumbersOnlyKeptDrafts) {
    FigureList list{"base", "", {}};
    push_figure(list, std::nullopt);
    EXPECT_TRUE(list.figures.empty());
    for (int i = 1; i <= 6; ++i) {
        push_figure(list, draft("t" + std::to_string(i), "<clipPath id=\"CLIPID\"/><use href=\"#CLIPID\"/>",
                                "c\"" + std::to_string(i)));
        // An empty draft between the second and third takes no number, so the third draft still
        // becomes live-3.
        if (i == 2) push_figure(list, std::nullopt);
    }
    // Drafts five and six are dropped without an error.
    ASSERT_EQ(list.figures.size(), 4u);
    for (std::size_t n = 1; n <= 4; ++n) {
        const Figure& figure = list.figures[n - 1];
        const std::string id = "kor-base-" + std::to_string(n);
        EXPECT_EQ(figure.slug, "base-live-" + std::to_string(n));
        EXPECT_EQ(figure.title, "t" + std::to_string(n));
        EXPECT_EQ(figure.caption, "c\"" + std::to_string(n));
        // Both the clip path's id and the reference to it are rewritten; if one kept CLIPID, the
        // clip would point at nothing.
        EXPECT_EQ(count_of(figure.svg, id + "-k"), 2u);
        EXPECT_EQ(count_of(figure.svg, "CLIPID"), 0u);
        EXPECT_NE(figure.svg.find("<desc id=\"" + id + "-d\">c&quot;" + std::to_string(n) + "</desc>"),
                  std::string::npos);
    }
}

TEST(PushFigure, WritesEmptyTitleAndDescription) {
    FigureList list{"k", "", {}};
    push_figure(list, draft(""));
    // The two elements stay even when empty, because the aria attributes of the svg refer to their
    // ids.
    EXPECT_NE(list.figures[0].svg.find("<title id=\"kor-k-1-t\"></title><desc id=\"kor-k-1-d\"></desc></svg>"),
              std::string::npos);
}

}  // namespace
}  // namespace ko::figures
