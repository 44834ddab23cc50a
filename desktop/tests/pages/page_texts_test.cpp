/*
 * Checks the wording and the measurements of a capability page through functions that take plain
 * values and return text or sizes, so no application or toolkit context is set up. The text tests
 * fix exact strings, including empty input, long input and characters beyond ASCII. The layout
 * tests place widths just below and at each limit. The last test covers conditions, which arrive
 * as JSON values and are shown as text.
 */
#include "pages/page_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pages/page_layout.h"
#include "unicode/utf8.h"

namespace korvel::desktop {
namespace {

TEST(OutcomeCaption, EveryCodeOfTheTableAndTheRest) {
    // NEEDS_INPUT and INTERNAL_ERROR share the caption of unknown codes; the seven codes before
    // them have captions of their own.
    const std::pair<const char*, const char*> cases[] = {
        {"SOLVED", "Answer"},
        {"NO_SOLUTION", "No admissible answer"},
        {"UNRECOGNIZED_FORMAT", "Not understood"},
        {"AMBIGUOUS", "More than one reading"},
        {"OUT_OF_SCOPE", "Outside this model"},
        {"MISSING_INPUT", "A value is missing"},
        {"INVALID_INPUT", "An input cannot be used"},
        {"NEEDS_INPUT", "Not computed"},
        {"INTERNAL_ERROR", "Not computed"},
        {"solved", "Not computed"},  // exact text, not case-folded
        {"SOLVED ", "Not computed"},
        {"", "Not computed"},
    };
    for (auto [code, caption] : cases) EXPECT_EQ(outcome_caption(code), caption) << code;
}

TEST(InputMeaningText, OptionalSaidOnce) {
    struct Case {
        const char* meaning;
        bool required;
        const char* shown;
    };
    // The suffix is added only if the input is optional and its meaning does not already say so,
    // in whatever case or position. The whole word counts: "options to exercise" still gets the
    // suffix. An empty meaning leaves the suffix alone, with its leading space.
    for (const Case c : {Case{"annual demand", true, "annual demand"},
                         Case{"target profit", false, "target profit (optional)"},
                         Case{"target profit (optional)", false, "target profit (optional)"},
                         Case{"salvage value per unsold unit (optional, default 0)", false,
                              "salvage value per unsold unit (optional, default 0)"},
                         Case{"order quantity Q (optional; gives the fill rate)", false,
                              "order quantity Q (optional; gives the fill rate)"},
                         Case{"sum of all task times (same time unit), optional", false,
                              "sum of all task times (same time unit), optional"},
                         Case{"Optional cap on the batch", false, "Optional cap on the batch"},
                         Case{"options to exercise", false, "options to exercise (optional)"},
                         Case{"", false, " (optional)"}}) {
        EXPECT_EQ(input_meaning_text(c.meaning, c.required), c.shown) << c.meaning;
    }
}

TEST(ElapsedText, DecimalsChosenOnTheUnroundedValue) {
    // Below 1 there are two decimals, below 100 one, and from 100 on none. The choice is made
    // before rounding, so 0.999 is shown as "1.00" and not "1.0", and 99.99 as "100.0" and not
    // "100". 1234.5 is an exact tie and goes to the even 1234. Negative values fall under the
    // first rule.
    const std::pair<double, const char*> cases[] = {
        {0.4, "0.40 ms"},     {0.0, "0.00 ms"},   {0.999, "1.00 ms"}, {0.9951, "1.00 ms"},
        {1.0, "1.0 ms"},      {12.34, "12.3 ms"}, {99.99, "100.0 ms"}, {99.94, "99.9 ms"},
        {100.0, "100 ms"},    {250.0, "250 ms"},  {1234.5, "1234 ms"}, {-3.0, "-3.00 ms"},
    };
    for (auto [ms, text] : cases) EXPECT_EQ(elapsed_text(ms), text) << ms;
    EXPECT_EQ(elapsed_text(std::numeric_limits<double>::quiet_NaN()), "nan ms");
    EXPECT_EQ(elapsed_text(std::numeric_limits<double>::infinity()), "inf ms");
    EXPECT_EQ(computed_in_line(0.4), "Computed in 0.40 ms on this computer.");
}

TEST(AssumptionsLine, JoinedBySemicolons) {
    // No assumptions means no line at all, not a lead with nothing after it.
    EXPECT_EQ(assumptions_line({}), "");
    EXPECT_EQ(assumptions_line({"arrival_rate < service_rate",
                                "Poisson arrivals, exponential service, FCFS, infinite queue"}),
              "Assumes: arrival_rate < service_rate; Poisson arrivals, exponential service, FCFS, infinite queue");
}

TEST(ShownValueText, CutAfter1500ScalarValues) {
    const std::string ascii1500(1500, '7');
    EXPECT_EQ(shown_value_text(ascii1500), ascii1500);
    // One character over the limit is enough for the cut: the first 1500 stay, followed by a space
    // and an ellipsis.
    EXPECT_EQ(shown_value_text(ascii1500 + "8"), ascii1500 + " \u2026");
    // Multi-byte characters count once each: 1500 "é" are 3000 bytes and stay whole.
    std::string accents;
    for (int i = 0; i < 1500; ++i) accents += "\u00e9";
    EXPECT_EQ(shown_value_text(accents), accents);
    std::string cut = shown_value_text(accents + "\u20ac");
    EXPECT_EQ(cut, accents + " \u2026");
    // The 1500 characters kept, plus the space and the ellipsis.
    EXPECT_EQ(ko::unicode::count_code_points(cut), 1502U);
    EXPECT_EQ(shown_value_text(""), "");
    EXPECT_EQ(shown_value_text("0.666667"), "0.666667");
}

TEST(CopyText, ExactDigitsAndTheUnit) {
    // The copy takes the fourth field, with the full digits, and not the shorter third one. A unit
    // follows after one space, and an empty unit adds nothing.
    EXPECT_EQ(copy_text({"utilization", "", "0.666667", "0.666666666667", ""}), "0.666666666667");
    EXPECT_EQ(copy_text({"W", "", "1", "1.0", "h"}), "1.0 h");
    std::string long_value(2000, '9');
    EXPECT_EQ(copy_text({"x", "", "9", long_value, ""}), long_value);  // never cut
}

// The display name is the same whatever model id is passed, so the link tests can vary the id
// alone.
CapabilityHit hit(std::string_view model, const char* key, const char* name) {
    CapabilityHit h;
    h.model_id = model;
    h.key = key;
    h.name = name;
    h.model_display = "Industrial engineering and supply chain";
    return h;
}

TEST(LinkTexts, ClosestNamesTheModelOtherReadingsOnlyAcrossModels) {
    CapabilityHit h = hit("industrial_engineering", "ie_mm1_queue", "M/M/1 queue");
    EXPECT_EQ(closest_link_text(h), "M/M/1 queue (Industrial engineering and supply chain)");
    EXPECT_EQ(other_reading_link_text(h, "industrial_engineering"), "M/M/1 queue");
    // The model is named only when the hit belongs to a different model from the page it is shown
    // on.
    EXPECT_EQ(other_reading_link_text(h, "another_model"), "M/M/1 queue (Industrial engineering and supply chain)");
}

TEST(ReadFromQuestionLine, UnitsOnlyWhenRead) {
    EXPECT_EQ(read_from_question_line({}), "");
    EXPECT_EQ(read_from_question_line({{"arrival_rate", "2", ""}, {"service_rate", "3", ""}}),
              "Read from the question: arrival_rate = 2, service_rate = 3.");
    // The unit stands after its value; in the line above, the empty units leave no stray space
    // before the comma.
    EXPECT_EQ(read_from_question_line({{"mass", "12", "kg"}}), "Read from the question: mass = 12 kg.");
}

TEST(YourQuestionLine, TrimsUnicodeWhiteSpace) {
    // The no-break space, the em space and the newline all count as white space at the ends, while
    // the space between the words stays.
    EXPECT_EQ(your_question_line("\u00a0 hello there\u2003\n"), "Your question: hello there");
}

TEST(YourQuestionLine, AnOverLongQuestionIsCutWithItsLengthSaid) {
    const std::string whole(QUESTION_ECHO_LIMIT, 'a');
    EXPECT_EQ(your_question_line(whole), "Your question: " + whole);
    // Counted in characters, not bytes: a limit's worth of "é" stays whole.
    std::string accents;
    for (std::size_t i = 0; i < QUESTION_ECHO_LIMIT; ++i)
        accents += "\u00e9";
    EXPECT_EQ(your_question_line(accents), "Your question: " + accents);
    // The character at the limit is a space, so the cut piece ends in one. It has to be trimmed
    // before " …" is added, or two spaces would stand there.
    const std::string pasted =
        std::string(QUESTION_ECHO_LIMIT - 1, 'q') + " " + std::string(100000, 'w');
    // The length given is that of the trimmed question: the two leading spaces and the newline do
    // not count. The text is ASCII, so its size in bytes equals its number of characters.
    EXPECT_EQ(your_question_line("  " + pasted + "\n"),
              "Your question: " + std::string(QUESTION_ECHO_LIMIT - 1, 'q') + " \u2026 (" +
                  std::to_string(pasted.size()) + " characters)");
}

TEST(KickerText, DisplayAndTopicUpperCased) {
    EXPECT_EQ(kicker_text("industrial_engineering", "Queueing"),
              "INDUSTRIAL ENGINEERING AND SUPPLY CHAIN \u00b7 QUEUEING");
    // An empty topic still leaves the separator in place.
    EXPECT_EQ(kicker_text("industrial_engineering", ""), "INDUSTRIAL ENGINEERING AND SUPPLY CHAIN \u00b7 ");
    // An id that no model has is shown itself, in upper case. The sharp s becomes two letters, so
    // the conversion must be able to lengthen the text.
    EXPECT_EQ(kicker_text("no_such_model", "stra\u00dfe"), "NO_SUCH_MODEL \u00b7 STRASSE");  // full upper-casing
}

TEST(PageLayout, FormGridColumns) {
    // One column for each full 330, between one and three: 659 gives 1, 660 gives 2, 990 gives 3,
    // and 2000 stays at 3.
    const std::pair<float, int> cases[] = {{659, 1}, {660, 2}, {989, 2}, {990, 3}, {2000, 3}, {904, 2},
                                           {329, 1}, {0, 1},   {-40, 1}, {NAN, 1}};
    for (auto [width, columns] : cases) EXPECT_EQ(form_grid_columns(width), columns) << width;
}

TEST(PageLayout, FiguresPerRow) {
    const std::pair<float, int> cases[] = {{899, 1}, {900, 2}, {904, 2}, {1180, 2}, {0, 1}, {NAN, 1}};
    for (auto [width, per_row] : cases) EXPECT_EQ(figures_per_row(width), per_row) << width;
}

TEST(PageLayout, FigureDisplaySize) {
    struct Case {
        float available, w, h, width, height;
    };
    // A figure is shown at 0.8 of its pixel size or at the available width, whichever is smaller,
    // with its proportions kept. 1040 x 680 becomes at most 832 x 544; in 600 it is 600 wide and
    // 600 * 680 / 1040 = 392.3 high.
    for (const Case& c : {Case{600, 1040, 680, 600, 392.3077F}, Case{900, 1040, 680, 832, 544},
                          Case{832, 1040, 680, 832, 544}, Case{100, 200, 400, 100, 200}}) {
        FigureSize size = figure_display_size(c.available, c.w, c.h);
        EXPECT_NEAR(size.width, c.width, 1e-3) << c.available;
        EXPECT_NEAR(size.height, c.height, 1e-3) << c.available;
    }
}

TEST(PageLayout, FieldWidths) {
    // The combo box takes the width less 8, up to 460, so 468 is the first width that reaches the
    // limit.
    EXPECT_FLOAT_EQ(find_combo_width(468), 460);
    EXPECT_FLOAT_EQ(find_combo_width(467), 459);
    EXPECT_FLOAT_EQ(find_combo_width(1000), 460);
    EXPECT_FLOAT_EQ(unit_room(""), 0);
    // A unit of "1" is treated like no unit, so no room is set aside for it.
    EXPECT_FLOAT_EQ(unit_room("1"), 0);
    EXPECT_FLOAT_EQ(unit_room("m"), 96);
    EXPECT_FLOAT_EQ(value_field_width(400, 0), 392);
    EXPECT_FLOAT_EQ(value_field_width(400, 96), 296);
    // The field gets the width less the unit's room and 8, but no less than 60; here 100 - 96 - 8
    // would be -4.
    EXPECT_FLOAT_EQ(value_field_width(100, 96), 60);
}

}  // namespace
}  // namespace korvel::desktop

#include "json/reader.h"
#include "pages/capability_header.h"

namespace korvel::desktop {
namespace {

TEST(ConditionText, TextsAsTheyAreOtherValuesAsCompactJson) {
    // A JSON string is shown without its quotes, while other values are written out without
    // spaces. 12.50 keeps its final zero, so the number's digits have to survive parsing as they
    // were written.
    const std::pair<const char*, const char*> cases[] = {
        {R"("arrival_rate < service_rate")", "arrival_rate < service_rate"},
        {R"({"op": "lt", "args": [1, 2]})", R"({"op":"lt","args":[1,2]})"},
        {"12.50", "12.50"},
        {"null", "null"},
        {"true", "true"},
    };
    for (auto [json, text] : cases) {
        auto value = ko::json::parse(json);
        ASSERT_TRUE(value) << json;
        EXPECT_EQ(condition_text(*value), text) << json;
    }
}

}  // namespace
}  // namespace korvel::desktop
