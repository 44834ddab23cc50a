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
    const std::vector<pack::InputSpec> safety = {
        input("lead_time", "lead time in periods"),
        input("service_level", "cycle service level: probability of no stock-out per cycle (decimal)")};
    const std::vector<pack::InputSpec> fill = {
        input("mean_ltd", "mean demand during the lead time"),
        input("sd_ltd", "standard deviation of lead-time demand")};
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
        // A part of a word the meaning joins by hyphens names the input only
        // beside the other parts: stock is no probability of a stock-out.
        {&safety, "safety stock 100", ""},
        {&safety, "the stock is 40", ""},
        {&safety, "stock out probability = 0.95", "service_level"},
        {&safety, "service level = 0.95", "service_level"},
        // Parts the meaning writes apart too name it alone as before.
        {&fill, "lead time demand = 75", "mean_ltd sd_ltd"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(inputs_named(*row.inputs, row.question), row.fits);
    }
}

// A capability of the inputs (symbol, meaning) whose documented questions
// write these names before their values, as the reader names them.
InputNames names_of(const std::vector<pack::InputSpec>& inputs,
                    const std::vector<std::pair<const char*, const char*>>& written) {
    pack::ProcedureSpec spec;
    spec.inputs = inputs;
    std::vector<SlotPhrase> phrases;
    for (const auto& [name, symbol] : written)
        phrases.push_back({phrase_words(name), symbol});
    return capability_input_names(spec, phrases);
}

// The inputs the noun right after the first number of `question` names, in
// input order; "-" where that number is not named by its noun.
std::string inputs_the_noun_names(const std::vector<pack::InputSpec>& inputs,
                                  const InputNames& names, const char* question) {
    const QuestionTokens tokens = tokenize_question(question);
    const std::size_t at = first_number(tokens);
    if (!named_by_noun(tokens, at, at, names)) return "-";
    const ValueName noun = noun_after(tokens, at, names.known).name;
    std::string named;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (noun_names(noun, names.inputs[i]))
            named += (named.empty() ? "" : " ") + inputs[i].symbol;
    return named;
}

TEST(BesideNumber, TheNounRightAfterANumber) {
    const std::vector<pack::InputSpec> dpmo = {
        input("defects", "number of defects found"), input("units", "number of units inspected"),
        input("opportunities", "defect opportunities per unit")};
    const InputNames dpmo_names = names_of(
        dpmo, {{"defects", "defects"}, {"units inspected", "units"},
               {"opportunities per unit", "opportunities"}});
    const std::vector<pack::InputSpec> turnover = {
        input("cost_of_goods_sold", "annual cost of goods sold"),
        input("average_inventory", "average inventory value (at cost)"),
        input("days_per_year", "days in the year used (default 365)")};
    const InputNames turnover_names = names_of(
        turnover, {{"cost of goods sold", "cost_of_goods_sold"},
                   {"average inventory", "average_inventory"},
                   {"working days per year", "days_per_year"}});
    std::vector<pack::InputSpec> eoq = {input("demand", "demand per year (units)"),
                                        input("order_cost", "fixed cost per order or setup"),
                                        input("holding_cost", "holding cost per unit per year")};
    const InputNames eoq_names =
        names_of(eoq, {{"ordering cost", "order_cost"}, {"holding cost", "holding_cost"}});
    std::vector<pack::InputSpec> p_chart = {input("defectives", "defectives in each sample")};
    p_chart.front().type = "vector";
    const InputNames p_chart_names = names_of(p_chart, {});
    const struct {
        const std::vector<pack::InputSpec>* inputs;
        const InputNames* names;
        const char* question;
        const char* named;
    } rows[] = {
        {&dpmo, &dpmo_names, "we found 12 defects, with 4 opportunities", "defects"},
        {&dpmo, &dpmo_names, "with 4 opportunities for a defect in each unit", "opportunities"},
        {&dpmo, &dpmo_names, "in 2000 units we found 12 defects", "units"},
        {&dpmo, &dpmo_names, "500 units inspected", "units"},
        // A per phrase the input's name does not write, a word no input is
        // named by, a name stated before the number: no noun names it.
        {&dpmo, &dpmo_names, "12 defects per month", "-"},
        {&dpmo, &dpmo_names, "12 defects boards", "-"},
        {&dpmo, &dpmo_names, "12 boards", "-"},
        {&dpmo, &dpmo_names, "defects = 12 defects", "-"},
        {&dpmo, &dpmo_names, "the count is 12 defects", "-"},
        {&turnover, &turnover_names, "250 working days per year.", "days_per_year"},
        {&turnover, &turnover_names, "250 days per year", "days_per_year"},
        {&turnover, &turnover_names, "75000 average inventory", "average_inventory"},
        {&eoq, &eoq_names, "100 ordering cost,", "order_cost"},
        {&eoq, &eoq_names, "$4 holding cost", "holding_cost"},
        {&eoq, &eoq_names, "50 cost", "order_cost holding_cost"},
        {&eoq, &eoq_names, "1200 units a year", "-"},
        // The noun after the last number of a run says what the run counts.
        {&p_chart, &p_chart_names, "and 4 defectives", "-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(inputs_the_noun_names(*row.inputs, *row.names, row.question), row.named);
    }
}

TEST(BesideNumber, OneOfWhatAnInputCounts) {
    EXPECT_TRUE(counts_what_names_one("periods beyond the last observation", "period"));
    EXPECT_TRUE(counts_what_names_one("items per sample", "item"));
    EXPECT_FALSE(counts_what_names_one("unit number (1-based)", "unit"));
    EXPECT_FALSE(counts_what_names_one("number of periods in a period", "period"));
    EXPECT_FALSE(counts_what_names_one("periods ahead", ""));
}

// A whole number right after a noun closes its clause: a label, unless the
// noun is a word of an input. It is no value at all only after a word
// pointing at a thing, where the model knows the noun and no input of any
// capability is called by it.
TEST(BesideNumber, Labels) {
    const std::vector<pack::InputSpec> inputs = {
        input("demand", "demand per year (units)"),
        input("order_quantity", "order quantity Q"),
    };
    TermSet words;
    for (const pack::InputSpec& in : inputs)
        words.merge(input_words(in));
    ReaderIndex index;
    for (const char* word : {"part", "line", "machine", "order", "demand", "quantity", "least"})
        index.idf.emplace(word, 1.0f);
    index.symbols = {"demand", "order_quantity", "unit_cost"};
    const struct {
        const char* question;
        bool label;  // labels_one
        bool only;   // only_labels
    } rows[] = {
        {"Demand runs 6000. We allow backorders on part 88.", true, true},
        {"EOQ with demand 1200, for line 3.", true, true},
        {"EOQ with demand 1200, at machine 7", true, true},
        {"EOQ with demand 1200, from machine 7.", true, true},
        // The model knows no budget: it may be a quantity no capability takes.
        {"EOQ with demand 1200, for budget 25.", true, false},
        // A word of an input names it; the model calls a unit cost by "unit":
        // a label there, but left unplaced, not dropped.
        {"EOQ with demand 1200, for order 1135.", false, false},
        {"EOQ with demand 1200, with part 1135.", true, false},
        {"EOQ for demand 1200.", false, false},
        {"EOQ with demand 1200, on unit 5.", false, false},
        // Not closing its clause, not whole, glued, or a bound (which a
        // label may take for a noun, but never drops).
        {"EOQ on line 3 thousand.", false, false},
        {"EOQ on line 3.5.", false, false},
        {"EOQ on line 1,200.", false, false},
        {"EOQ with demand 1200, at least 2.", true, false},
        {"EOQ with demand at part 88.", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        std::size_t at = tokens.size();
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].kind == TokenKind::Number) at = i;
        EXPECT_EQ(labels_one(tokens, at, at, words), row.label);
        EXPECT_EQ(only_labels(tokens, at, words, index), row.only);
    }
}

// The inputs' names as the index builds them from their meanings, symbols and
// the names documented questions write.
InputNames names_of(const std::vector<pack::InputSpec>& inputs,
                    const std::vector<SlotPhrase>& phrases) {
    pack::ProcedureSpec spec;
    spec.inputs = inputs;
    return capability_input_names(spec, phrases);
}

// A name that holds a word no input is called by stands for a value of its
// own, unless it writes an input's name whole.
TEST(BesideNumber, ANameWithAWordNoInputIsCalledBy) {
    const InputNames names = names_of(
        {input("failure_rate", "constant failure rate of each unit"),
         input("time", "mission time"), input("units", "total units (1 active + standbys)")},
        {{{"failure", "rate"}, "failure_rate"}, {{"mission", "time"}, "time"},
         {{"total", "units"}, "units"}});
    const struct {
        const char* question;
        bool foreign;
    } rows[] = {
        {"with budget = 1200", true},
        {"with invoice total = 1274", true},
        {"with order total: 1274", true},
        {"with chiffre d'affaires = 9343", true},
        {"with chiffre d\u2019affaires = 9343", true},
        // A whole name with a word before it, a name ending with the noun an
        // input is called by or with a noun of its own, a possessive of a
        // time word, a lone letter or an abbreviation may each name an input.
        {"with customer failure rate = 0.002", false},
        {"with hazard rate = 0.002", false},
        {"with mission duration = 1000", false},
        {"with total units = 3", false},
        {"with next year's total = 260", false},
        {"the plan uses k = 3", false},
        {"with CSL total = 3", false},
        {"with total = 3", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        EXPECT_EQ(named_by_foreign_word(tokens, first_number(tokens), names), row.foreign);
    }
}

// The words before a value write an input's whole name, or only a part of it
// ("time" of "failure-free time"); "of" phrases belong to the name, and the
// longest whole name written tells which input it is.
TEST(BesideNumber, AWholeNameWrittenBeforeAValue) {
    const InputNames names = names_of(
        {input("time", "time t"), input("location", "location gamma, failure-free time"),
         input("mean_demand", "mean demand per period"),
         input("sd_demand", "standard deviation of demand per period")},
        {{{"time"}, "time"}, {{"location"}, "location"}, {{"demand"}, "mean_demand"},
         {{"standard", "deviation", "of", "demand"}, "sd_demand"}});
    const struct {
        const char* question;
        std::vector<std::size_t> terms;  // per input, in order: the longest whole name's
    } rows[] = {
        {"Also: time 8442", {1, 0, 0, 0}},
        {"the location is 20", {0, 1, 0, 0}},
        {"with failure-free time = 300", {1, 3, 0, 0}},
        {"standard deviation of demand: 20", {0, 0, 1, 3}},
        {"standard deviation of the demand = 20", {0, 0, 1, 3}},
        {"deviation 20", {0, 0, 0, 0}},
        {"with 20", {0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        const TermSet written = written_name_terms(tokens, first_number(tokens));
        for (std::size_t i = 0; i < names.inputs.size(); ++i) {
            EXPECT_EQ(whole_name_written(written, names.inputs[i]), row.terms[i]) << i;
            EXPECT_EQ(writes_whole_name(written, names.inputs[i]), row.terms[i] > 0) << i;
        }
    }
}

// A list is named by its own words where the name right before it fits one
// input only; a name several inputs share, or none written, names nothing.
TEST(BesideNumber, TheInputAListsOwnNameNames) {
    const std::vector<pack::InputSpec> inputs = {
        input("data", "observations in time order (oldest first)"),
        input("weights", "weights for the last k observations, oldest first"),
    };
    const std::vector<SlotPhrase> phrases = {{{"demand"}, "data"}, {{"weights"}, "weights"}};
    const InputNames names = names_of(inputs, phrases);
    const std::vector<std::size_t> both = {0, 1};
    const std::vector<std::size_t> data_only = {0};
    const struct {
        const char* question;
        const std::vector<std::size_t>* candidates;
        int named;  // the input's index, or -1 for none
    } rows[] = {
        {"use weights [0.1, 0.3, 0.6]", &both, 1},
        {"a weighted moving average of demand [100, 110]", &both, 0},
        {"on demand = [12, 15]", &both, 0},
        {"using observations [1, 2]", &both, -1},
        {"with [1, 2]", &both, -1},
        {"the weights [1, 2]", &data_only, -1},
        {"holding: [1, 2]", &both, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        std::size_t at = 0;
        while (tokens[at].kind != TokenKind::List)
            ++at;
        const std::optional<std::size_t> named = named_input(tokens, at, names, *row.candidates);
        EXPECT_EQ(named ? static_cast<int>(*named) : -1, row.named);
    }
}

}  // namespace
}  // namespace ko::ask
