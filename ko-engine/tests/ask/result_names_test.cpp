// Which names written before a value name one of the capability's own
// results or only what an input is counted in, so that the value fills none
// of its inputs, and which name an input even where a result shares words.
#include "ask/result_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/beside_number.h"
#include "ask/question_tokens.h"

namespace ko::ask {
namespace {

pack::InputSpec input(std::string symbol, std::string meaning) {
    pack::InputSpec in;
    in.symbol = std::move(symbol);
    in.type = "number";
    in.meaning = std::move(meaning);
    return in;
}

pack::OutputSpec output(std::string symbol, std::string meaning) {
    return pack::OutputSpec{std::move(symbol), "", pack::SharedText(std::move(meaning)),
                            std::nullopt};
}

pack::ProcedureSpec takt() {
    pack::ProcedureSpec spec;
    spec.key = "takt";
    spec.inputs = {input("available_time", "production time available per period (minutes, say)"),
                   input("demand", "units required per period"),
                   input("total_task_time", "sum of all task times (same time unit), optional")};
    spec.outputs = {
        output("cycle_time", "takt time = available time / demand"),
        output("minimum_stations", "theoretical minimum stations ceil(total task time / C)")};
    return spec;
}

pack::ProcedureSpec eoq() {
    pack::ProcedureSpec spec;
    spec.key = "eoq";
    spec.inputs = {input("demand", "demand per year (units)"),
                   input("order_cost", "fixed cost per order or setup"),
                   input("holding_cost", "holding cost per unit per year")};
    spec.outputs = {output("Q", "economic order quantity Q*"),
                    output("ordering_cost", "annual ordering cost DS/Q*"),
                    output("holding_cost_per_year", "annual holding cost HQ*/2"),
                    output("total_cost", "annual ordering plus holding cost")};
    return spec;
}

pack::ProcedureSpec service_level() {
    pack::ProcedureSpec spec;
    spec.key = "service_level";
    spec.inputs = {input("mean_ltd", "mean demand during the lead time"),
                   input("sd_ltd", "standard deviation of demand during the lead time"),
                   input("reorder_point", "reorder point")};
    spec.outputs = {output("cycle_service_level", "probability of no stock-out in a cycle")};
    return spec;
}

pack::ProcedureSpec k_out_of_n() {
    pack::ProcedureSpec spec;
    spec.key = "k_out_of_n";
    spec.inputs = {input("component_reliability", "reliability of each component"),
                   input("k", "components needed"), input("n", "components installed")};
    spec.outputs = {output("reliability", "P(at least k of n work)")};
    return spec;
}

// The token of the last number of `question`.
std::size_t last_number(const QuestionTokens& tokens) {
    std::size_t at = tokens.size();
    while (at > 0 && tokens[at - 1].kind != TokenKind::Number)
        --at;
    return at - 1;
}

TEST(ResultNames, ResultNamedBeforeValue) {
    const struct {
        pack::ProcedureSpec (*spec)();
        const char* question;
        bool names_result;
    } cases[] = {
        {takt, "Takt time with demand = 60, cycle time = 8.", true},
        {takt, "Takt time with demand = 60, cycle time of 8.", true},
        {takt, "Takt time with demand = 60, cycle time is 8.", true},
        {takt, "Takt time with demand = 60, cycle time 8.", true},
        {takt, "Takt time with demand = 60, takt time = 8.", true},
        {takt, "Takt time with demand = 60, sum of task times = 30.", false},
        {takt, "Takt time with demand = 60, total task time = 30.", false},
        {eoq, "EOQ with demand = 1200, total cost = 900.", true},
        // Its words all name inputs, yet written whole and alone it is the
        // annual holding cost's name, longer than the holding cost's.
        {eoq, "EOQ with demand = 1200, holding cost per year = 6.", true},
        {eoq, "EOQ with demand = 1200, annual ordering cost = 600.", true},
        {eoq, "EOQ with demand = 1200, holding cost per unit per year = 6.", false},
        {eoq, "EOQ with demand = 1200, holding cost = 6.", false},
        // An input's whole name as well, as the documented questions write it.
        {eoq, "EOQ with demand = 1200, ordering cost = 100.", false},
        // The first words of an input's meaning: that input written short.
        {k_out_of_n, "2 of 3 components, each with reliability 0.9.", false},
        {k_out_of_n, "2 of 3 components, component reliability 0.9.", false},
        // The name right before the value is an input's.
        {service_level, "Cycle service level of reorder point 120.", false},
        {service_level, "Find it with cycle service level = 0.95.", true},
    };
    for (const auto& c : cases) {
        const pack::ProcedureSpec spec = c.spec();
        // As the documented questions name the ordering cost.
        const std::vector<SlotPhrase> documented = {{{"ordering", "cost"}, "order_cost"}};
        const ResultNames results = capability_result_names(spec, documented);
        const InputNames names = capability_input_names(spec, documented);
        const QuestionTokens tokens = tokenize_question(c.question);
        const std::size_t at = last_number(tokens);
        EXPECT_EQ(names_own_result(written_name_terms(tokens, at), name_right_before(tokens, at),
                                   results, names),
                  c.names_result)
            << c.question;
    }
}

TEST(ResultNames, NamedOnlyByWhatAnInputIsCountedIn) {
    pack::ProcedureSpec spec;
    spec.inputs = {input("limit", "control limit in MADs (default 4)"),
                   input("lead_time", "lead time in the same periods"),
                   input("n", "number of components in parallel")};
    const ResultNames results = capability_result_names(spec, {});
    const struct {
        const char* question;
        std::size_t input;
        bool only_measure;
    } cases[] = {
        {"Tracking signal, MAD = 8.", 0, true},
        {"Tracking signal, MADs = 8.", 0, true},
        {"Tracking signal, control limit = 3.", 0, false},
        {"Tracking signal, limit in MADs = 3.", 0, false},
        // Only a plural counted right after "in" is a measure.
        {"Reorder point, periods = 3.", 1, false},
        {"Parallel system, parallel = 3.", 2, false},
    };
    for (const auto& c : cases) {
        const QuestionTokens tokens = tokenize_question(c.question);
        EXPECT_EQ(
            names_only_measure(written_name_terms(tokens, last_number(tokens)), results, c.input),
            c.only_measure)
            << c.question;
    }
}

}  // namespace
}  // namespace ko::ask
