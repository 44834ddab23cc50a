// Every answered documented question, rewritten so its documented form no
// longer matches but its meaning stays, is read by the general reader to the
// form's own answer: outcome, capability, inputs and target. The rewriting is
// drawn from a seeded set of connectives users put between a capability's
// title and its values; each cause the reader once stumbled on has its rows.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ask/ask_question.h"
#include "ask/form_check.h"
#include "json/writer.h"
#include "lib/engine_pack.h"
#include "support/answer_fields.h"

namespace ko::ask {
namespace {

using ko::ask::testing::text_of;

const json::Value* member(const json::Value& object, std::string_view key) {
    return object.as_object() ? object.as_object()->find(key) : nullptr;
}

// The inputs of two answers agree name by name, a list written as text
// against the same list read as numbers included.
bool same_inputs(const json::Value& read, const json::Value& meant) {
    const json::Object* a = read.as_object();
    const json::Object* b = meant.as_object();
    if (!a || !b || a->size() != b->size()) return false;
    for (const auto& [name, value] : *b) {
        const json::Value* other = a->find(name);
        if (!other || !values_agree(*other, value, false)) return false;
    }
    return true;
}

// The title and its values joined otherwise than the form writes them.
constexpr std::array<std::string_view, 4> JOINS = {" where ", " given ", ", given ", " when "};

std::string rewritten(const std::string& question, std::string_view join) {
    const std::size_t at = question.find(" with ");
    if (at == std::string::npos) return {};
    return question.substr(0, at) + std::string(join) + question.substr(at + 6);
}

// Lists named with a digit ("machine 1 times") are read by another rule.
bool read_elsewhere(const std::string& question) {
    return question.find("machine 1 times") != std::string::npos;
}

TEST(ReaderRewritings, EveryAnsweredDocumentedQuestionReadsAsItsForm) {
    const pack::EnginePack& pack = ie::engine_pack();
    std::mt19937 draw(1010);
    std::size_t asked = 0;
    for (const json::Value& entry : pack.forms) {
        if (text_of(entry, "outcome") != "SOLVED") continue;
        const std::string question = text_of(entry, "q");
        if (read_elsewhere(question)) continue;
        const std::string variant = rewritten(question, JOINS[draw() % JOINS.size()]);
        if (variant.empty()) continue;
        const json::Value form = ask_question(pack, question);
        const json::Value read = ask_question(pack, variant);
        ++asked;
        SCOPED_TRACE(variant + "\n" + json::write_compact(read) + "\n" +
                     json::write_compact(form));
        EXPECT_EQ(text_of(read, "reading"), "reader");
        EXPECT_EQ(text_of(read, "outcome"), text_of(form, "outcome"));
        EXPECT_EQ(text_of(read, "capability"), text_of(form, "capability"));
        EXPECT_EQ(text_of(read, "target"), text_of(form, "target"));
        const json::Value* read_inputs = member(read, "inputs");
        const json::Value* form_inputs = member(form, "inputs");
        EXPECT_TRUE(read_inputs && form_inputs && same_inputs(*read_inputs, *form_inputs));
    }
    EXPECT_GT(asked, 150u);
    RecordProperty("asked", static_cast<int>(asked));
}

struct Row {
    const char* question;
    const char* capability;
    const char* target;  // empty: the results as a whole
};

void expect_solved(const std::vector<Row>& rows) {
    const pack::EnginePack& pack = ie::engine_pack();
    for (const Row& row : rows) {
        const json::Value answer = ask_question(pack, row.question);
        SCOPED_TRACE(std::string(row.question) + "\n" + json::write_compact(answer));
        EXPECT_EQ(text_of(answer, "outcome"), "SOLVED");
        EXPECT_EQ(text_of(answer, "capability"), row.capability);
        EXPECT_EQ(text_of(answer, "target"), row.target);
    }
}

// An input's own name, written before its value, is stated, not asked, even
// where it holds the words of the title before it.
TEST(ReaderRewritings, AnInputGivenAValueIsNeverTheAskedQuantity) {
    expect_solved({
        {"Learning curve unit time where first unit time = 100, learning curve rate = 0.8, unit "
         "number = 8.",
         "ie_learning_curve_unit", "unit_time"},
        {"EWMA chart limits where target mean = 10, sigma = 1, smoothing constant = 0.1, limit "
         "width = 2.7, sample number = 1.",
         "ie_ewma_limits", "ucl"},
        {"Forecast accuracy given actual = [100, 110, 120, 130], forecasts = [105, 108, 125, 126].",
         "ie_forecast_errors", "mad"},
        {"Series system failure rate where component failure rates = [0.002, 0.001, 0.004].",
         "ie_system_failure_rate", "system_failure_rate"},
    });
    // Asked for by a question word, an input with no value stays the asked one.
    const json::Value asked = ask_question(
        ie::engine_pack(), "What is the first unit time if learning curve rate = 0.8, unit number = "
                           "8 and unit time = 51.2?");
    EXPECT_NE(text_of(asked, "outcome"), "SOLVED") << json::write_compact(asked);
}

// A capability's own title, its qualifier included, asks for the capability
// as a whole and names no result of its own.
TEST(ReaderRewritings, ACapabilitysOwnTitleIsNoQuestionAboutAResult) {
    expect_solved({
        {"Number of kanbans where demand rate = 350, lead time = 0.5, container size = 25.",
         "ie_kanban_count", "kanbans"},
        {"MTTF of parallel components given failure rate = 0.001, components in parallel = 2.",
         "ie_parallel_mttf", ""},
        {"Series system of parallel stages: stage reliabilities = [[0.9, 0.9], [0.8, 0.8]].",
         "ie_series_parallel_reliability", "reliability"},
        {"X-bar and R chart limits when grand mean = 50, average range = 2, subgroup size = 5.",
         "ie_xbar_r_limits", ""},
        {"Locational cost-volume analysis where fixed cost = [150000, 250000], variable cost = "
         "[62, 38], expected volume = 3500.",
         "ie_location_cost_volume", ""},
        {"Weber problem location where x coordinates = [0, 10, 5, 2], y coordinates = [0, 0, 8, "
         "6], loads = [1, 1, 1, 1].",
         "ie_weber_location", "total_weighted_distance"},
        {"MTBF confidence bounds where total test time = 10000, failures = 4, confidence level = "
         "0.9, test type = time.",
         "ie_mtbf_confidence", ""},
    });
}

// A word an optional input shares with another input or with the
// capability's name mentions those, not the optional input.
TEST(ReaderRewritings, AWordSharedWithAnotherNameIsNoMentionOfAnOptionalInput) {
    expect_solved({
        {"Exponential smoothing forecast where demand = [20, 24, 22, 27, 25], smoothing constant "
         "= 0.4.",
         "ie_exponential_smoothing", ""},
        {"Fraction nonconforming given process mean = 205, standard deviation = 8, upper "
         "specification limit = 230.",
         "ie_fraction_nonconforming", "fraction_out"},
        {"Optimal number of servers where lambda = 8, service rate = 3, server cost = 15, waiting "
         "cost = 20.",
         "ie_queue_server_cost", ""},
        {"Regression forecast where driver = [10, 12, 15, 18, 20], dependent variable = [110, "
         "125, 140, 170, 182].",
         "ie_regression_forecast", "forecast"},
    });
    // A word of the optional input's own still mentions it.
    const json::Value lower = ask_question(
        ie::engine_pack(), "Fraction nonconforming where process mean = 205, standard deviation = "
                           "8, upper specification limit = 230 and the lower one is unknown.");
    EXPECT_NE(text_of(lower, "outcome"), "SOLVED") << json::write_compact(lower);
}

// A capability's own name or keyword written tells it from a twin whose name
// the question does not write, and from a capability that reads those words
// only as one of its results; a choice stated as a value outweighs its word
// inside another input's name.
TEST(ReaderRewritings, TheCapabilitysOwnWordingNeedsNoTellingApart) {
    expect_solved({
        {"Newsvendor order quantity where selling price = 5, unit cost = 1.5, average daily "
         "demand = 1000, standard deviation of daily demand = 250.",
         "ie_newsvendor_normal", "Q"},
        {"Tracking signal where actual = [52, 48, 60, 55, 62], forecasts = [50, 50, 54, 58, 58], "
         "control limit = 3.",
         "ie_tracking_signal", ""},
        // Its keyword is also a result of the forecast accuracy measures,
        // which read the same two series completely.
        {"Tracking signal where actual = [90, 95, 115, 100, 125, 140], forecasts = [100, 100, "
         "100, 110, 110, 110].",
         "ie_tracking_signal", ""},
        {"MTBF confidence bounds given total test time = 5000, failures = 2, confidence level = "
         "0.95, test type = failure.",
         "ie_mtbf_confidence", ""},
    });
    const json::Value test = ask_question(
        ie::engine_pack(), "MTBF confidence bounds given total test time = 5000, failures = 2, "
                           "confidence level = 0.95, test type = failure.");
    const json::Value* inputs = member(test, "inputs");
    const json::Value* type = inputs ? member(*inputs, "test") : nullptr;
    ASSERT_NE(type, nullptr) << json::write_compact(test);
    EXPECT_EQ(json::write_compact(*type), "\"failure\"");
}

}  // namespace
}  // namespace ko::ask
