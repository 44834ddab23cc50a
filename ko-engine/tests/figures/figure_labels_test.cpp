/*
 * Checks the small text functions that word a figure's titles, axis names, value lines and labels.
 * Most cases are tables of input and expected text, where neighbouring rows differ in the one
 * feature that decides the result. The title functions build on the same rules: a meaning or a
 * name gets a capital unless it starts with a symbol, and a unit follows in parentheses unless it
 * is empty or "1". The last two tests hold the line between prose and formulas, where dropping a
 * parenthesis or raising a letter would change what the text says.
 */
#include "figures/figure_labels.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::row;

TEST(CapitalizeFirst, UsesTheFullUpperCaseMapping) {
    // One letter may become two: ß turns into "SS" and the ligature ﬁ into "FI", so the result can
    // have more letters than the input.
    EXPECT_EQ(capitalize_first("ßtraße"), "SStraße");
    EXPECT_EQ(capitalize_first("order quantity"), "Order quantity");
    EXPECT_EQ(capitalize_first("ﬁnal"), "FInal");
    EXPECT_EQ(capitalize_first("1st"), "1st");
    EXPECT_EQ(capitalize_first(""), "");
}

TEST(LowerFirstWord, LowersOnlyOrdinaryCapitalisedWords) {
    struct Case {
        const char* text;
        const char* result;
    };
    // Only a capital followed by lower-case letters alone is lowered. A single letter, an inner
    // capital, a digit or a hyphen marks a symbol, an abbreviation or a compound, which stays.
    // Leading blanks are skipped but kept.
    const Case cases[] = {
        {"Reorder point", "reorder point"},
        {"Éclair time", "éclair time"},
        {"  Reorder point", "  reorder point"},
        {"Q", "Q"},
        {"EOQ value", "EOQ value"},
        {"McDonald index", "McDonald index"},
        {"X2 rate", "X2 rate"},
        {"Lead-time demand", "Lead-time demand"},
        {"3 servers", "3 servers"},
        {"reorder point", "reorder point"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lower_first_word(c.text), c.result) << c.text;
}

TEST(StripUnitSuffix, DropsOnlyAFinalParenthesis) {
    EXPECT_EQ(strip_unit_suffix("Order quantity (units)"), "Order quantity");
    // Only the last group goes; an earlier one stays inside the text.
    EXPECT_EQ(strip_unit_suffix("Cost (a) per (unit)"), "Cost (a) per");
    EXPECT_EQ(strip_unit_suffix("Cost (a) per unit"), "Cost (a) per unit");
    // Without a blank before it, the parenthesis belongs to the word, as in a function call.
    EXPECT_EQ(strip_unit_suffix("Cost(units)"), "Cost(units)");
    EXPECT_EQ(strip_unit_suffix(""), "");
}

TEST(OutputTitle, UsesMeaningEntryAndUnit) {
    const std::vector<AnswerRow> rows = {row("Q", "1", "units", "order quantity"), row("v", "[1]", "1"),
                                         row("w", "1", "s", std::string(60, 'm'))};
    EXPECT_EQ(output_title(rows, {std::nullopt, "Q"}), "Order quantity (units)");
    // The entry index counts from 0 and is written from 1, so 0 reads as "entry 1". The unit "1"
    // is left out, and the lone letter v gets no capital.
    EXPECT_EQ(output_title(rows, {0, "v"}), "v, entry 1");
    // The meaning is cut before the unit is added: 60 letters become 45 and three dots, and " (s)"
    // follows whole.
    EXPECT_EQ(output_title(rows, {std::nullopt, "w"}), "M" + std::string(44, 'm') + "... (s)");
    // A name with no row stands in for its own meaning, so a title is still written.
    EXPECT_EQ(output_title(rows, {std::nullopt, "missing"}), "Missing");
    // Unlike output_title, row_label gives the meaning as it is, with no capital and no unit;
    // without a meaning or a row it gives the name.
    EXPECT_EQ(row_label(rows, "Q"), "order quantity");
    EXPECT_EQ(row_label(rows, "v"), "v");
    EXPECT_EQ(row_label(rows, "missing"), "missing");
}

SweepAxis axis_of(std::string label, std::string unit) {
    SweepAxis axis;
    // Every axis here reads input "d", the name that the expected axis names start with.
    axis.input_name = "d";
    axis.label = std::move(label);
    axis.display_unit = std::move(unit);
    return axis;
}

TEST(AxisTitle, CapitalisesCutsAndAddsARealUnit) {
    EXPECT_EQ(axis_title(axis_of("annual demand", "units/yr")), "Annual demand (units/yr)");
    // A unit of "1" means a plain ratio and is treated like no unit.
    EXPECT_EQ(axis_title(axis_of("ratio", "1")), "Ratio");
    EXPECT_EQ(axis_title(axis_of("ratio", "")), "Ratio");
    // Whole: the frame cuts it by its measure where it is drawn.
    EXPECT_EQ(axis_title(axis_of(std::string(60, 'x'), "m")), "X" + std::string(59, 'x') + " (m)");
}

TEST(AxisName, NamesTheInputTheEntryOrTheNumberInAText) {
    SweepAxis plain = axis_of("", "");
    SweepAxis vector = plain;
    vector.axis_kind = AxisKind::entry;
    vector.entry_index = 1;
    SweepAxis matrix = vector;
    // Entry 5 in a matrix of 3 columns, counted row by row from 0: 5 / 3 = 1 and 5 % 3 = 2,
    // written from 1 as d[2,3].
    matrix.entry_index = 5;
    matrix.matrix_columns = 3;
    SweepAxis no_columns = matrix;
    // A column count of 0 is read as one column, so entry 5 becomes row 6, column 1.
    no_columns.matrix_columns = 0;
    SweepAxis in_text = plain;
    // A number text names the input itself rather than an entry of it.
    in_text.number_text = "order 12 units";
    EXPECT_EQ(axis_name(plain), "d");
    EXPECT_EQ(axis_name(vector), "d[2]");
    EXPECT_EQ(axis_name(matrix), "d[2,3]");
    EXPECT_EQ(axis_name(no_columns), "d[6,1]");
    EXPECT_EQ(axis_name(in_text), "the number in d");
}

TEST(RowCategoryText, ReadsTheNamedRowsVerdict) {
    const std::vector<AnswerRow> rows = {row("ok", "true"), row("n", "2")};
    EXPECT_EQ(row_category_text(rows, std::string("ok")), "yes");
    // A number is no verdict, so it gives nothing, just as a missing row or no row name does.
    EXPECT_EQ(row_category_text(rows, std::string("n")), std::nullopt);
    EXPECT_EQ(row_category_text(rows, std::string("missing")), std::nullopt);
    EXPECT_EQ(row_category_text(rows, std::nullopt), std::nullopt);
}

TEST(ValueLines, WriteEachValueOrNoAnswer) {
    const std::string labels[] = {"Q", "cost"};
    const std::optional<double> values[] = {489.89794, std::nullopt};
    // Labels and values are paired by position. The number is shortened for display, 489.89794 to
    // 489.9, and a missing value still gets its line.
    EXPECT_EQ(value_lines(labels, values), (std::vector<std::string>{"Q: 489.9", "cost: no answer"}));
}

TEST(WithInputText, ReplacesEveryInputOfThatName) {
    const std::vector<coerce::GivenInput> inputs = {{"a", coerce::GivenValue::integer(1)},
                                                    {"b", coerce::GivenValue::real(2.0)},
                                                    {"a", coerce::GivenValue::text("x")}};
    // Both inputs named "a" change, whatever kind they held before: the integer 1 becomes text as
    // well. Order and count stay the same.
    const auto changed = with_input_text(inputs, "a", "5 kg");
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(*changed[0].value.as_text(), "5 kg");
    EXPECT_EQ(*changed[1].value.as_float(), 2.0);
    EXPECT_EQ(*changed[2].value.as_text(), "5 kg");
    // A name that matches nothing adds no input; the values keep their kinds.
    const auto same = with_input_text(inputs, "c", "1");
    EXPECT_EQ(*same[0].value.as_int(), 1);
    EXPECT_EQ(*same[2].value.as_text(), "x");
}

TEST(StripUnitSuffix, KeepsAFormulaWholeOverEveryCarriedMeaning) {
    // Every output meaning of the carried model that ends in a parenthesis
    // after a blank: what a title keeps of it.
    struct Case {
        const char* meaning;
        const char* kept;  // nullptr: the whole meaning
    };
    // A parenthesis that is an operand stays: cutting "F / (p - v)" would leave "F /", and cutting
    // "a + b (n + h)" would lose a factor. One that explains goes, even after a formula, as in
    // "cycle Q/D (years)", and even with an operator or an equals sign inside, as in "(makespan -
    // its work)" or "(0 = never)".
    const Case cases[] = {
        {"F / (p - v)", nullptr},
        {"p F / (p - v)", nullptr},
        {"sum w_i (|x - x_i| + |y - y_i|)", nullptr},
        {"mean absolute percentage error, in percent (when no actual is 0)",
         "mean absolute percentage error, in percent"},
        {"mean error (positive: forecasts too low)", "mean error"},
        {"a + b (n + h)", nullptr},
        {"moving averages: forecast for periods n+1, ..., (last period + 1)", nullptr},
        {"next-year forecast of each season (annual total / seasons x index)",
         "next-year forecast of each season"},
        {"first period with |TS| > limit (0 = never)", "first period with |TS| > limit"},
        {"time between orders Q*/D (years)", "time between orders Q*/D"},
        {"price tier chosen (1 = first)", "price tier chosen"},
        {"length of a production run Q/P (years)", "length of a production run Q/P"},
        {"cycle Q/D (years)", "cycle Q/D"},
        {"number of kanbans (rounded up)", "number of kanbans"},
        {"optimal order quantity (one of the demand values)", "optimal order quantity"},
        {"optimal order quantity a + CR (b - a)", nullptr},
        {"order size S - inventory position (when given)", "order size S - inventory position"},
        {"fill rate 1 - ESC/Q (when Q is given)", "fill rate 1 - ESC/Q"},
        {"sum t / (N C)", nullptr},  // three line balancing capabilities
        {"Lq = lambda^2 (sigma^2 + E[S]^2)/(2(1 - rho))", nullptr},
        {"lambda (1 - P_K)", nullptr},
        {"1 - product (1 - R_i)", nullptr},
        {"product (1 - R_i)", nullptr},
        {"product over stages of 1 - product (1 - r)", nullptr},
        {"exp(-sum lambda_i t) (when a time is given)", "exp(-sum lambda_i t)"},
        {"shape beta (slope of ln ln(1/(1-F)) on ln t)", "shape beta"},
        {"h(t) = beta/eta ((t - gamma)/eta)^(beta - 1)", nullptr},
        {"average tardiness (job lateness)", "average tardiness"},  // three scheduling capabilities
        {"idle time of machine 2 (makespan - its work)", "idle time of machine 2"},
        {"average total inspection n + (1 - Pa)(N - n)", nullptr},
        {"lower control limit (not below 0)", "lower control limit"},  // four control charts
        {"Cp = (USL - LSL)/(6 sigma)", nullptr},
        {"first sample number with C+ or C- above H (0 = none)",
         "first sample number with C+ or C- above H"},
        {"observations needed (rounded up)", "observations needed"},  // two sample sizes
    };
    for (const Case& c : cases)
        EXPECT_EQ(strip_unit_suffix(c.meaning), c.kept ? c.kept : c.meaning) << c.meaning;
}

TEST(CapitalizeFirst, LeavesAFormulasFirstSymbolAlone) {
    struct Case {
        const char* text;
        const char* title;
    };
    // A symbol shows by a digit, a power, an index or a bracket, as in d2, z^2, w_i and h(t), or
    // by standing alone or before another symbol or operator. A single letter before an ordinary
    // word is raised, as in "x coordinate", since the text then reads as a phrase.
    const Case cases[] = {
        {"d2 constant", "d2 constant"},
        {"z^2 p (1 - p) / h^2", "z^2 p (1 - p) / h^2"},
        {"h(t) = beta/eta", "h(t) = beta/eta"},
        {"w_i weights", "w_i weights"},
        {"c C_s + C_w L at that number", "c C_s + C_w L at that number"},
        {"b", "b"},
        {"a + b (n + h)", "a + b (n + h)"},
        {"p F / (p - v)", "p F / (p - v)"},
        {"x coordinate of each demand point", "X coordinate of each demand point"},
        {"an order", "An order"},
        {"rho = lambda/(c mu)", "Rho = lambda/(c mu)"},  // a Greek name is a word to start with
        {"lq rho", "lq rho"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capitalize_first(c.text), c.title) << c.text;
}

}  // namespace
}  // namespace ko::figures
