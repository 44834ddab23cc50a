// What is written right beside a stated number decides which inputs it may go
// on: a glued word must name the input, a share of another quantity goes only
// on a share, "period 8" is no count of periods, and the name written right
// before it must be a name of the input.
#include "ask/beside_number.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ask/word_classes.h"

namespace ko::ask {
namespace {

// The last token of the first number of `question`.
std::size_t first_number(const QuestionTokens& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Number) return i;
    return tokens.size();
}

TEST(BesideNumber, GluedWordsAndShares) {
    const struct {
        const char* question;
        const char* glued;
        bool share;
    } rows[] = {
        {"3-sigma limits", "sigma", false},
        {"a 2,500-hour mission", "", false},  // the glued word follows the last group
        {"3 - sigma", "", false},
        {"25% of the unit cost", "", true},
        {"25% of 100", "", false},
        {"25 % of the cost", "", true},
        {"25% per year", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        const std::size_t at = first_number(tokens);
        EXPECT_EQ(glued_word(tokens, at), row.glued);
        EXPECT_EQ(share_of_another(tokens, at), row.share);
    }
}

pack::InputSpec input(std::string symbol, std::string meaning) {
    pack::InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.meaning = std::move(meaning);
    return spec;
}

TEST(BesideNumber, WhichInputsTheWritingFits) {
    const pack::InputSpec limit = input("limit_sigma", "control limits at L sigma");
    const pack::InputSpec p_bar = input("p_bar", "average fraction defective (decimal)");
    const pack::InputSpec level = input("service_level", "cycle service level (decimal)");
    EXPECT_TRUE(writing_fits("sigma", false, limit, input_words(limit)));
    EXPECT_FALSE(writing_fits("sigma", false, p_bar, input_words(p_bar)));
    EXPECT_TRUE(writing_fits("", true, p_bar, input_words(p_bar)));
    EXPECT_FALSE(writing_fits("", true, level, input_words(level)));
    EXPECT_TRUE(writing_fits("", false, level, input_words(level)));
}

// The name right before the last number of `question` against each input of
// a capability: which inputs it lets the number go on, in input order.
std::string inputs_named(const std::vector<pack::InputSpec>& inputs, const char* question) {
    std::vector<ValueName> names;
    TermSet known;
    for (const pack::InputSpec& in : inputs) {
        names.push_back(input_name(in, {}));
        known.insert(names.back().name.begin(), names.back().name.end());
        known.insert(names.back().per.begin(), names.back().per.end());
        known.insert(names.back().base.begin(), names.back().base.end());
    }
    const QuestionTokens tokens = tokenize_question(question);
    std::size_t at = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Number) at = i;
    const ValueName written = name_before(tokens, at, known);
    std::string fits;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (name_fits(written, names[i], known)) fits += (fits.empty() ? "" : " ") + inputs[i].symbol;
    return fits;
}

TEST(BesideNumber, TheNameRightBeforeANumber) {
    const std::vector<pack::InputSpec> eoq = {
        input("demand", "demand per year (units)"),
        input("order_cost", "fixed cost per order or setup"),
        input("holding_cost", "holding cost per unit per year")};
    const std::vector<pack::InputSpec> newsvendor = {input("price", "selling price per unit"),
                                                     input("cost", "purchase cost per unit")};
    const std::vector<pack::InputSpec> discounts = {
        input("order_cost", "fixed cost per order or setup"),
        input("holding_rate", "annual holding cost as a fraction of the unit price (decimal)")};
    const struct {
        const std::vector<pack::InputSpec>* inputs;
        const char* question;
        const char* fits;
    } rows[] = {
        // "unit cost" is the price of a unit: no name of a cost per unit per
        // year, nor of a cost per order; "cost" is no name of a demand.
        {&eoq, "the unit cost is $20", ""},
        {&eoq, "a unit cost of 20", ""},
        {&eoq, "the unit holding cost is $5", "holding_cost"},
        {&eoq, "the annual holding cost is 5", "holding_cost"},
        {&eoq, "the holding cost per unit per year is 5", "holding_cost"},
        {&eoq, "the setup cost is 50", "order_cost"},
        {&eoq, "the cost per order is 50", "order_cost"},
        {&eoq, "the cost is 50", "order_cost holding_cost"},
        // A word no input is named by ends the name; a colon closes a heading.
        {&eoq, "the storage cost is 5", "order_cost holding_cost"},
        {&eoq, "holding cost: 5", "demand order_cost holding_cost"},
        {&eoq, "holding a unit costs 4", "demand order_cost holding_cost"},
        // Where the per phrase is the input's only one, "unit cost" names it.
        {&newsvendor, "the unit cost is 6", "cost"},
        {&newsvendor, "the unit price is 10", "price"},
        // What a share is of is no name of the share.
        {&discounts, "the price is $20", ""},
        {&discounts, "the holding rate is 0.2", "holding_rate"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(inputs_named(*row.inputs, row.question), row.fits);
    }
}

TEST(BesideNumber, OneOfWhatAnInputCounts) {
    EXPECT_TRUE(counts_what_names_one("periods beyond the last observation", "period"));
    EXPECT_TRUE(counts_what_names_one("items per sample", "item"));
    EXPECT_FALSE(counts_what_names_one("unit number (1-based)", "unit"));
    EXPECT_FALSE(counts_what_names_one("number of periods in a period", "period"));
    EXPECT_FALSE(counts_what_names_one("periods ahead", ""));
}

}  // namespace
}  // namespace ko::ask
