// Questions as a user types them, beyond the documented wordings: a documented
// question with any one of its numbers changed reads through its form and
// computes what the capability computes for those inputs; a number written in
// a notation the tokenizer splits is read whole or left unplaced, never
// computed from its first piece; the asked output of "the total cost".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ask/ask_question.h"
#include "ask/asked_output.h"
#include "ask/form_check.h"
#include "ask/question_tokens.h"
#include "engine/compute_result_json.h"
#include "engine/native_solve.h"
#include "engine/request_inputs.h"
#include "json/writer.h"
#include "lib/engine_pack.h"
#include "num/decimal_text.h"
#include "procedures/capability_table.h"
#include "support/answer_fields.h"

namespace ko::ask {
namespace {

using ko::ask::testing::text_of;

// Gives null both when the value is not a JSON object and when the key is absent, so a caller that
// dereferences the result at once relies on the member being there.
const json::Value* member(const json::Value& object, std::string_view key) {
    return object.as_object() ? object.as_object()->find(key) : nullptr;
}

// The answer must carry an inputs object, whatever its outcome. An input that is absent or not a
// number gives nullopt, which is how the fragment test sees that nothing was placed on it.
std::optional<double> input_of(const json::Value& answer, std::string_view name) {
    const json::Value* value = member(*member(answer, "inputs"), name);
    const json::Number* number = value ? value->as_number() : nullptr;
    return number ? num::read_decimal(number->text()) : std::nullopt;
}

// One of the computed values, listed as [name, value, unit].
std::optional<double> output_of(const json::Value& answer, std::string_view name) {
    const json::Value* computed = member(answer, "answer");
    const json::Value* values = computed ? member(*computed, "values") : nullptr;
    // An answer that computed nothing ends here as nullopt, so a comparison with an expected
    // number fails instead of crashing.
    if (!values || !values->as_array()) return std::nullopt;
    for (const json::Value& row : *values->as_array()) {
        const json::Array& cells = *row.as_array();
        // The size test comes first because both cells are read afterwards; a row without a text
        // name is passed over.
        if (cells.size() < 2 || !cells[0].as_string() || *cells[0].as_string() != name) continue;
        // The first row with the name decides: if its value is not a number the result is nullopt,
        // and later rows are not tried.
        const json::Number* number = cells[1].as_number();
        return number ? num::read_decimal(number->text()) : std::nullopt;
    }
    return std::nullopt;
}

// The question written back from its tokens, the token at `at` written as `text`.
std::string written_back(const QuestionTokens& tokens, std::size_t at, const std::string& text) {
    std::string question;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // The first token never gets a space before it, and any gap comes back as one space. An
        // `at` equal to the token count replaces nothing and gives the question itself.
        if (i > 0 && tokens[i].spaced) question += ' ';
        question += i == at ? text : tokens[i].text;
    }
    return question;
}

// Other values for a stated number, the closest first: whole numbers stay whole.
std::vector<double> other_values(double v) {
    // The order matters, since the caller stops at the first value the capability solves. 50 gives
    // 51, 49, 50.5, 49.5, 52, 100; 0.8 gives 0.88, 0.72, 0.808, 0.792, 0.4.
    if (std::trunc(v) == v) return {v + 1, v - 1, v * 1.01, v * 0.99, v + 2, v * 2};
    return {v * 1.1, v * 0.9, v * 1.01, v * 0.99, v * 0.5};
}

std::string number_text(double v) {
    char buffer[32];
    // Six significant digits can change the value: 1234567 is written 1.23457e+06. The text is
    // therefore what counts, and the caller reads its number back from it.
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

bool is_documented(const std::string& question) {
    // Compares the exact text, so a changed question that happens to equal another documented one
    // is recognised and not counted as a new wording.
    for (const json::Value& entry : ie::engine_pack().forms)
        if (text_of(entry, "q") == question) return true;
    return false;
}

// Each changed input is computed twice, once directly from the stated inputs and once from the
// rewritten question, and the two results must agree. No expected numbers are stored here.
TEST(TypedQuestions, EveryStatedNumberChangedReadsThroughItsForm) {
    const pack::EnginePack& pack = ie::engine_pack();
    std::size_t variants = 0;
    for (const json::Value& entry : pack.forms) {
        if (text_of(entry, "outcome") != "SOLVED") continue;
        const std::string& key = text_of(entry, "key");
        const ie::procedures::CapabilityEntry* built = ie::procedures::find_capability_entry(key);
        if (!built || !built->body) continue;
        const std::string& question = text_of(entry, "q");
        const QuestionTokens tokens = tokenize_question(question);
        // Shows that tokenizing and writing back loses nothing, so a variant differs from the
        // documented question only in the token replaced.
        ASSERT_EQ(written_back(tokens, tokens.size(), ""), question);
        const json::Object& stated = *member(entry, "inputs")->as_object();
        for (const json::Member& input : stated) {
            const json::Number* number = input.value.as_number();
            if (!number) continue;
            const double value = *num::read_decimal(number->text());
            // The number as the question writes it, once.
            std::vector<std::size_t> at;
            for (std::size_t i = 0; i < tokens.size(); ++i)
                if (tokens[i].kind == TokenKind::Number && tokens[i].value == value) at.push_back(i);
            // With two matches, say a demand and a cost both 50, the value alone cannot tell which
            // token belongs to this input; with none there is no token to replace.
            if (at.size() != 1) continue;
            // Set only once a candidate has been computed, so that an input for which every
            // candidate was skipped fails below instead of silently dropping out of the test.
            bool tried = false;
            for (const double other : other_values(value)) {
                const std::string text = number_text(other);
                const std::string variant = written_back(tokens, at[0], text);
                if (is_documented(variant)) continue;
                // Works on a copy, because `stated` refers to the pack's own entry. The new value
                // is parsed from the written text, so both computations start from the same
                // rounded number.
                json::Object inputs = stated;
                *inputs.find(input.key) = json::Value::from_double(*num::read_decimal(text));
                const engine::ComputeResult direct = engine::compute_capability(
                    pack, key, engine::read_request_inputs(json::Value::object(inputs)),
                    std::nullopt);
                // A candidate can leave the valid range: 0.95 * 1.1 = 1.045 is no probability. The
                // next one, 0.95 * 0.9 = 0.855, is then tried.
                if (direct.outcome != "SOLVED") continue;
                tried = true;
                ++variants;
                const json::Value answer = ask_question(pack, variant);
                SCOPED_TRACE(variant + "\n" + json::write_compact(answer));
                EXPECT_EQ(text_of(answer, "reading"), "form");
                EXPECT_EQ(text_of(answer, "capability"), key);
                const json::Value* computed = member(answer, "answer");
                ASSERT_NE(computed, nullptr);
                // Comparing the serialized results covers everything they hold, not just the asked
                // output.
                EXPECT_EQ(json::write_compact(*computed),
                          json::write_compact(engine::compute_result_json(direct)));
                // One solved variant for each input is enough; the remaining candidates are only
                // fallbacks.
                break;
            }
            EXPECT_TRUE(tried) << question << ": no other valid value of " << input.key;
        }
    }
    // Without this the test would pass even if every entry had been skipped.
    EXPECT_GT(variants, 0u);
    RecordProperty("variants", static_cast<int>(variants));
}

TEST(TypedQuestions, ChangedLastNumbersOfTheIssueExamples) {
    const pack::EnginePack& pack = ie::engine_pack();
    const json::Value eoq = ask_question(
        pack, "Economic order quantity with annual demand = 1200, ordering cost = 100, "
              "carrying cost = 7.");
    EXPECT_EQ(text_of(eoq, "outcome"), "SOLVED");
    EXPECT_EQ(text_of(eoq, "reading"), "form");
    EXPECT_EQ(input_of(eoq, "holding_cost"), 7.0);
    // sqrt(2 * 1200 * 100 / 7) = 185.164..., compared exactly with the answer's 12 significant
    // digits. A missing output is nullopt and fails the comparison.
    EXPECT_EQ(output_of(eoq, "Q"), 185.164019955);

    const json::Value mm1 = ask_question(pack, "M/M/1 queue with lambda = 2, service rate = 5.");
    EXPECT_EQ(text_of(mm1, "outcome"), "SOLVED");
    EXPECT_EQ(text_of(mm1, "capability"), "ie_mm1_queue");
    EXPECT_EQ(text_of(mm1, "reading"), "form");
    // The load is 2 / 5 = 0.4, and L = 0.4 / (1 - 0.4) = 0.666...
    EXPECT_EQ(output_of(mm1, "L"), 0.666666666667);
}

// Each notation at the end of a question and in its middle: read whole, or
// unplaced with a doubt that names it as written.
TEST(TypedQuestions, NoNumberIsComputedFromAFragment) {
    const pack::EnginePack& pack = ie::engine_pack();
    // Commas count as grouping only before three digits: 1,200,000 is read, while 12,00 and
    // 1,200,00 are not. Powers of ten are read, but 2^10 is not.
    const struct {
        const char* written;
        double whole;  // NaN: not read
    } rows[] = {
        {"1,200", 1200},     {"1,200,000", 1200000}, {"1_200", 1200},     {"10^3", 1000},
        {"1.2*10^3", 1200},  {"1.2×10^3", 1200},     {"10²", 100},        {"12k", NAN},
        {"1.2M", NAN},       {"1.2e3k", NAN},        {"2^10", NAN},       {"2¹⁰", NAN},
        {"1½", NAN},         {"0x10", NAN},          {"1j", NAN},         {"{0}", NAN},
        {"--5", NAN},        {"12,00", NAN},         {"1,200,00", NAN},   {"1__200", NAN},
    };
    // Wordings the reader takes apart value by value, so that every notation
    // reaches the stated-value phases rather than a form.
    const struct {
        // The notation stands between `before` and `after`. Each capability is asked with it
        // before a comma, which must not be taken for digit grouping, and before the closing mark.
        const char* before;
        const char* after;
        const char* input;
    } questions[] = {
        {"What is the economic order quantity if demand = ",
         ", order_cost = 100 and holding_cost = 6?", "demand"},
        {"What is the economic order quantity if order_cost = 100, holding_cost = 6 and demand = ",
         "?", "demand"},
        {"Cold standby redundancy with mission time = ", ", failure rate = 0.001.", "time"},
        {"Cold standby redundancy with failure rate = 0.001, mission time = ", ".", "time"},
    };
    for (const auto& question : questions)
        for (const auto& row : rows) {
            const std::string text = std::string(question.before) + row.written + question.after;
            const json::Value answer = ask_question(pack, text);
            SCOPED_TRACE(text + "\n" + json::write_compact(answer));
            // NaN equals nothing, itself included, so the marker needs isnan.
            if (std::isnan(row.whole)) {
                EXPECT_EQ(text_of(answer, "outcome"), "NEEDS_INPUT");
                // The quotes on both sides matter: a doubt naming only '12' would not pass for
                // 12k.
                EXPECT_NE(text_of(answer, "message").find("'" + std::string(row.written) + "'"),
                          std::string::npos);
                // The first piece, such as the 12 of 12k, must not have reached the input either.
                EXPECT_EQ(input_of(answer, question.input), std::nullopt);
            } else {
                EXPECT_EQ(text_of(answer, "outcome"), "SOLVED");
                EXPECT_EQ(input_of(answer, question.input), row.whole);
            }
        }
}

TEST(TypedQuestions, TheEoqOfAThousandWrittenAsAPower) {
    const json::Value answer =
        ask_question(ie::engine_pack(), "What is the economic order quantity if demand = 10^3, "
                                        "order_cost = 100 and holding_cost = 6?");
    SCOPED_TRACE(json::write_compact(answer));
    EXPECT_EQ(text_of(answer, "outcome"), "SOLVED");
    EXPECT_EQ(input_of(answer, "demand"), 1000.0);
    // sqrt(2 * 1000 * 100 / 6) = 182.574...; reading only the 10 of 10^3 would give about 18.26.
    EXPECT_EQ(output_of(answer, "Q"), 182.574185835);
}

TEST(TypedQuestions, OtherRelationsAndWordedValuesAreNotReadAsValues) {
    // Taking the number after ≠ or != as the value would turn the statement into its opposite, so
    // the doubt must quote the relation together with the number.
    const struct {
        const char* question;
        const char* doubt;
    } rows[] = {
        {"Cold standby redundancy with failure rate ≠ 0.0002, mission time = 1000.",
         "'≠ 0.0002' is not read as a value"},
        {"Cold standby redundancy with mission time = 1000, failure rate != 0.0002.",
         "'!= 0.0002' is not read as a value"},
        {"Cold standby redundancy with failure rate = 0.001, mission time = 1000, units = a dozen.",
         "'a dozen' is not read as a value"},
    };
    for (const auto& row : rows) {
        const json::Value answer = ask_question(ie::engine_pack(), row.question);
        SCOPED_TRACE(json::write_compact(answer));
        EXPECT_EQ(text_of(answer, "outcome"), "NEEDS_INPUT");
        EXPECT_NE(text_of(answer, "message").find(row.doubt), std::string::npos);
    }
}

TEST(TypedQuestions, TheTotalCostIsTheAskedOutputOfTheEoq) {
    const pack::EnginePack& pack = ie::engine_pack();
    const pack::ProcedureSpec* eoq = nullptr;
    for (const pack::ProcedureSpec& spec : pack.procedures)
        if (spec.key == "ie_eoq") eoq = &spec;
    ASSERT_NE(eoq, nullptr);
    // Calls the output search directly on the tokens, so neither form matching nor computing
    // affects the result.
    const auto asked = [&](const char* question) {
        const QuestionTokens tokens = tokenize_question(question);
        return find_asked_output(*eoq, tokens, tokens.size());
    };
    // The word order also occurs in the input name order_cost, yet the asked output must stay
    // total_cost.
    EXPECT_EQ(asked("What is the total cost of the order?"), "total_cost");
    EXPECT_EQ(asked("What is the total cost?"), "total_cost");
    // Without "total" the three costs still tie.
    EXPECT_EQ(asked("What is the cost of the order?"), std::nullopt);
}

}  // namespace
}  // namespace ko::ask
