// The procedure reader on the carried model's capabilities and index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/index_cache.h"
#include "ask/procedure_reader.h"
#include "ask/reader_state.h"
#include "lib/engine_pack.h"

namespace ko::ask {
namespace {

const pack::ProcedureSpec& carried(const char* key) {
    const pack::EnginePack& pack = ie::engine_pack();
    return pack.procedures[pack.procedure_index.at(key)];
}

Reading read(const char* key, const char* question) {
    return read_procedure(*reader_index(ie::engine_pack()), ie::engine_pack(), carried(key),
                          tokenize_question(question));
}

std::string inputs_text(const Reading& r) {
    std::string out;
    for (const coerce::GivenInput& in : r.inputs) {
        out += (out.empty() ? "" : " ") + in.name + "=";
        if (const double* f = in.value.as_float()) out += std::to_string(*f);
        if (const std::string* t = in.value.as_text()) out += *t;
        if (const std::int64_t* i = in.value.as_int()) out += std::to_string(*i);
    }
    return out;
}

TEST(CarriedReader, DistinctiveThreshold) {
    const ReaderIndex& index = *reader_index(ie::engine_pack());
    const float threshold = distinctive_threshold(index);
    EXPECT_NEAR(threshold, 1.9833f, 1e-4f);
    // Found in exactly 15 capabilities: the threshold itself, so distinctive.
    EXPECT_TRUE(is_distinctive(index, threshold, "limit"));
    EXPECT_FALSE(is_distinctive(index, threshold, "ie"));
    // Every input of the carried model names the plain kind "number".
    EXPECT_FALSE(dimensioned_kind(ie::engine_pack(), carried("ie_eoq").inputs[0].kind));
}

TEST(CarriedReader, NamedValuesOfOtherCapabilities) {
    const struct {
        const char* question;
        const char* inputs;
        std::uint64_t unread;
    } rows[] = {
        {"What is the economic order quantity for demand = 1200, order_cost = 50, holding_cost = 2?",
         "demand=1200.000000 order_cost=50.000000 holding_cost=2.000000", 0},
        // x is an input of another capability: its value is read, and unread.
        {"What is the economic order quantity for demand = 1200, x = 3?", "demand=1200.000000", 1},
        // So is cost, which the newsvendor capabilities take, written alone.
        {"What is the economic order quantity for demand = 1200, cost = 100?",
         "demand=1200.000000", 1},
        // Ending the name the documented questions give order_cost, it is that name.
        {"What is the economic order quantity for demand = 1200, ordering cost = 100?",
         "demand=1200.000000 order_cost=100.000000", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const Reading r = read("ie_eoq", row.question);
        EXPECT_EQ(inputs_text(r), row.inputs);
        EXPECT_EQ(r.unread, row.unread);
        EXPECT_EQ(r.target.value_or("-"), "Q");
    }
}

TEST(CarriedReader, PlainQuestion) {
    const Reading r = read("ie_eoq",
                           "What is the economic order quantity for an annual demand of 1200 units, "
                           "a fixed cost per order of 50 and a holding cost of 2 per unit per year?");
    // Each number goes on the input its words name.
    EXPECT_EQ(inputs_text(r), "demand=1200.000000 order_cost=50.000000 holding_cost=2.000000");
    for (const std::string& d : r.doubts) ADD_FAILURE() << d;
    EXPECT_TRUE(r.needs.empty());
    EXPECT_EQ(r.unread, 0u);
    EXPECT_EQ(r.target.value_or("-"), "Q");
    // economic, order and quantity describe the primary output.
    EXPECT_EQ(r.own_score, 4.5f);
    EXPECT_TRUE(r.complete());
}

}  // namespace
}  // namespace ko::ask
