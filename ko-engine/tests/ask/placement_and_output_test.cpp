// Value placement on small score matrices, and the choice of the asked output
// on hand-built capabilities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ask/asked_output.h"
#include "ask/value_placement.h"

namespace ko::ask {
namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
using Indexes = std::vector<std::size_t>;
// A comparison with NaN is false, so the rows that use it check that such a cell neither wins a
// place nor stands as runner-up to another.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The margin is a ratio, not a difference. With 1.25, a score of 5.0 against 4.0 places because
// 1.25 * 4.0 is exactly 5.0, while 4.01 needs 5.0125 and fails. Rivals count along the row and
// down the column, and a value already placed or marked stays a rival: 3.0 against 2.9 fails, and
// 2.9 still faces that 3.0 afterwards. A score of zero or less places nothing.
TEST(PlaceValues, Table) {
    const struct {
        const char* name;
        // One inner vector per value, one column per input. An empty outer vector therefore
        // carries no input count, and "no values" expects nothing unfilled.
        std::vector<std::vector<float>> scores;
        float margin;
        Pairs pairs;
        // unplaced holds row indexes (values) and unfilled holds column indexes (inputs), so one
        // refused value can appear in the first while its inputs appear in the second.
        Indexes unplaced, unfilled;
    } rows[] = {
        {"one cell", {{3.0f}}, 1.5f, {{0, 0}}, {}, {}},
        {"equal to the margin places", {{5.0f, 4.0f}}, 1.25f, {{0, 0}}, {}, {1}},
        {"below the margin marks the value", {{5.0f, 4.01f}}, 1.25f, {}, {0}, {0, 1}},
        {"two values on one input mark it", {{2.0f}, {2.0f}}, 1.5f, {}, {0, 1}, {0}},
        {"a placed value still competes",
         {{2.9f, 1.0f}, {3.0f, 0.0f}, {0.0f, 0.0f}},
         1.25f,
         {},
         {0, 1, 2},
         {0, 1}},
        {"placed earlier still counts in the column",
         {{4.0f, 0.0f}, {3.0f, 0.0f}},
         1.25f,
         {{0, 0}},
         {1},
         {1}},
        {"nothing scores", {{0.0f, -1.0f}, {NaN, 0.0f}}, 1.5f, {}, {0, 1}, {0, 1}},
        {"NaN is no runner-up", {{2.0f, NaN}}, 1.5f, {{0, 0}}, {}, {1}},
        {"ties keep the earliest cell", {{2.0f, 0.0f}, {0.0f, 2.0f}}, 1.5f, {{0, 0}, {1, 1}}, {}, {}},
        {"no values", {}, 1.5f, {}, {}, {}},
        {"values without inputs", {{}, {}}, 1.5f, {}, {0, 1}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Placement p = place_values(row.scores, row.margin);
        // Vector equality also checks order, so the tied 2.0 scores must give {0, 0} before {1,
        // 1}.
        EXPECT_EQ(p.pairs, row.pairs);
        EXPECT_EQ(p.unplaced, row.unplaced);
        EXPECT_EQ(p.unfilled, row.unfilled);
    }
}

pack::OutputSpec output(const char* symbol, const char* meaning) {
    pack::OutputSpec o;
    o.symbol = symbol;
    o.meaning = meaning;
    return o;
}

// The order of the outputs matters: the head_outputs test expects reorder_point at index 1.
pack::ProcedureSpec safety_stock() {
    pack::ProcedureSpec spec;
    spec.key = "ie_safety_stock";
    spec.name = "Safety stock and reorder point";
    spec.primary = "safety_stock";
    spec.outputs = {output("safety_stock", "Safety stock held against demand variation"),
                    output("reorder_point", "Inventory level at which to reorder"),
                    output("z", "Standard normal quantile of the service level"),
                    output("sd_lead_time_demand", "Standard deviation of lead-time demand"),
                    output("lead_time_demand", "Expected demand during the lead time")};
    return spec;
}

// The three cost outputs sit at indexes 3, 4 and 5, which the head_outputs test relies on. They
// also share "annual" and "cost", which makes the ties the tables below need.
pack::ProcedureSpec eoq() {
    pack::ProcedureSpec spec;
    spec.key = "ie_eoq";
    spec.name = "Economic order quantity";
    spec.primary = "Q";
    spec.outputs = {output("Q", "Economic order quantity"),
                    output("orders_per_year", "Number of orders per year"),
                    output("cycle_time", "Time between orders"),
                    output("ordering_cost", "Annual ordering cost"),
                    output("holding_cost", "Annual holding cost"),
                    output("total_cost", "Total annual inventory cost")};
    return spec;
}

// Gives the chosen symbol, or "-" when no single output is found. No fixture output has that
// symbol, so the two results cannot be confused.
std::string asked(const pack::ProcedureSpec& spec, const char* question) {
    const QuestionTokens tokens = tokenize_question(question);
    return find_asked_output(spec, tokens, tokens.size()).value_or("-");
}

TEST(FindAskedOutput, Table) {
    pack::ProcedureSpec single;
    // "count" stands only in the name, not in the output's symbol or meaning, so "Find the count"
    // can reach n only through the name.
    single.name = "Kanban count";
    single.primary = "n";
    single.outputs = {output("n", "number of kanbans")};
    pack::ProcedureSpec twins = eoq();
    // Its words include both "total" and "cost", as do those of total_cost, so neither word can
    // separate the two.
    twins.outputs.push_back(output("total_costs", "Total annual cost"));
    const struct {
        // Held by value, so the specs returned by the helper functions live as long as the table.
        const pack::ProcedureSpec spec;
        const char* question;
        const char* want;
    } rows[] = {
        {safety_stock(), "What is the reorder point if demand is 40 a day?", "reorder_point"},
        // "total" is passed over before the first phrase word, so three costs tie
        // on "cost"; of those only total_cost holds the passed-over "total"...
        {eoq(), "What is the total cost of the order?", "total_cost"},
        {eoq(), "What is the cost of the order?", "-"},
        // ...and taken after it, only total_cost holds all three words.
        {eoq(), "What is the annual total cost of the order?", "total_cost"},
        {eoq(), "What is the economic order quantity?", "Q"},
        // Two tied outputs that both hold the passed-over word stay tied.
        {twins, "What is the total cost?", "-"},
        {eoq(), "Find the time between orders", "cycle_time"},
        // lead-time gives lead-time, lead and time; only the deviation's meaning holds all.
        {safety_stock(), "What is the lead-time demand?", "sd_lead_time_demand"},
        {safety_stock(), "Find z", "z"},
        // Only dataset words asked: the words after the question word decide.
        {eoq(), "What is the result for the annual holding?", "holding_cost"},
        {single, "What is the value for the kanbans?", "n"},
        {single, "What is the value for the orders?", "-"},
        {eoq(), "What is the value?", "-"},
        // The head is the capability's own last name word.
        {eoq(), "Compute the quantity for demand 100", "Q"},
        {single, "Find the count", "n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(asked(row.spec, row.question), row.want);
    }
}

// The last argument is a number of tokens from the start. The question has six, so passing 4 hides
// "holding cost" although both words are still in the vector.
TEST(FindAskedOutput, ReadsOnlyCountTokens) {
    const QuestionTokens tokens = tokenize_question("What is the annual holding cost");
    EXPECT_EQ(find_asked_output(eoq(), tokens, tokens.size()), "holding_cost");
    // "What is the annual": three outputs hold annual, a tie.
    EXPECT_EQ(find_asked_output(eoq(), tokens, 4), std::nullopt);
}

TEST(AskedTerms, HyphensAndGenericWords) {
    // A hyphenated word stays whole and is followed by its parts, in question order; "values" and
    // "the" drop out.
    EXPECT_EQ(asked_terms({"lead-time", "values", "the", "demand"}),
              (std::vector<std::string>{"lead-time", "lead", "time", "demand"}));
    // "point" is in the symbol reorder_point but not in its meaning, so symbols must be split into
    // words and searched too.
    EXPECT_EQ(head_outputs(safety_stock(), "point"), (std::vector<std::size_t>{1}));
    EXPECT_EQ(head_outputs(eoq(), "cost"), (std::vector<std::size_t>{3, 4, 5}));
}

}  // namespace
}  // namespace ko::ask
