#include "figures/figure_labels.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"

namespace ko::figures {
namespace {

using testing::row;

TEST(CapitalizeFirst, UsesTheFullUpperCaseMapping) {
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
    EXPECT_EQ(strip_unit_suffix("Cost (a) per (unit)"), "Cost (a) per");
    EXPECT_EQ(strip_unit_suffix("Cost (a) per unit"), "Cost (a) per unit");
    EXPECT_EQ(strip_unit_suffix("Cost(units)"), "Cost(units)");
    EXPECT_EQ(strip_unit_suffix(""), "");
}

TEST(OutputTitle, UsesMeaningEntryAndUnit) {
    const std::vector<AnswerRow> rows = {row("Q", "1", "units", "order quantity"), row("v", "[1]", "1"),
                                         row("w", "1", "s", std::string(60, 'm'))};
    EXPECT_EQ(output_title(rows, {std::nullopt, "Q"}), "Order quantity (units)");
    EXPECT_EQ(output_title(rows, {0, "v"}), "V, entry 1");
    EXPECT_EQ(output_title(rows, {std::nullopt, "w"}), "M" + std::string(44, 'm') + "... (s)");
    EXPECT_EQ(output_title(rows, {std::nullopt, "missing"}), "Missing");
    EXPECT_EQ(row_label(rows, "Q"), "order quantity");
    EXPECT_EQ(row_label(rows, "v"), "v");
    EXPECT_EQ(row_label(rows, "missing"), "missing");
}

SweepAxis axis_of(std::string label, std::string unit) {
    SweepAxis axis;
    axis.input_name = "d";
    axis.label = std::move(label);
    axis.display_unit = std::move(unit);
    return axis;
}

TEST(AxisTitle, CapitalisesCutsAndAddsARealUnit) {
    EXPECT_EQ(axis_title(axis_of("annual demand", "units/yr")), "Annual demand (units/yr)");
    EXPECT_EQ(axis_title(axis_of("ratio", "1")), "Ratio");
    EXPECT_EQ(axis_title(axis_of("ratio", "")), "Ratio");
    EXPECT_EQ(axis_title(axis_of(std::string(60, 'x'), "m")), "X" + std::string(48, 'x') + "... (m)");
}

TEST(AxisName, NamesTheInputTheEntryOrTheNumberInAText) {
    SweepAxis plain = axis_of("", "");
    SweepAxis vector = plain;
    vector.axis_kind = AxisKind::entry;
    vector.entry_index = 1;
    SweepAxis matrix = vector;
    matrix.entry_index = 5;
    matrix.matrix_columns = 3;
    SweepAxis no_columns = matrix;
    no_columns.matrix_columns = 0;
    SweepAxis in_text = plain;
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
    EXPECT_EQ(row_category_text(rows, std::string("n")), std::nullopt);
    EXPECT_EQ(row_category_text(rows, std::string("missing")), std::nullopt);
    EXPECT_EQ(row_category_text(rows, std::nullopt), std::nullopt);
}

TEST(ValueLines, WriteEachValueOrNoAnswer) {
    const std::string labels[] = {"Q", "cost"};
    const std::optional<double> values[] = {489.89794, std::nullopt};
    EXPECT_EQ(value_lines(labels, values), (std::vector<std::string>{"Q: 489.9", "cost: no answer"}));
}

TEST(WithInputText, ReplacesEveryInputOfThatName) {
    const std::vector<coerce::GivenInput> inputs = {{"a", coerce::GivenValue::integer(1)},
                                                    {"b", coerce::GivenValue::real(2.0)},
                                                    {"a", coerce::GivenValue::text("x")}};
    const auto changed = with_input_text(inputs, "a", "5 kg");
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(*changed[0].value.as_text(), "5 kg");
    EXPECT_EQ(*changed[1].value.as_float(), 2.0);
    EXPECT_EQ(*changed[2].value.as_text(), "5 kg");
    const auto same = with_input_text(inputs, "c", "1");
    EXPECT_EQ(*same[0].value.as_int(), 1);
    EXPECT_EQ(*same[2].value.as_text(), "x");
}

}  // namespace
}  // namespace ko::figures
