/*
 * Runs requests against a one-procedure pack whose native function is FakeSlot::call, so each test
 * decides what gets computed. FakeSlot::reset sets the next answer, answer_request leaves a solved
 * result in the cache, and figures_for_request draws from that result or computes anew. The slot
 * and the cache both outlast a single call, so the order of statements matters: every expectation
 * rests on the latest reset and the latest request before it.
 */
#include "figures/figure_requests.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"
#include "figures/answer_cache.h"
#include "support/fake_procedures.h"

namespace ko::figures {
namespace {

using engine::testing::FakeSlot;

pack::EnginePack slot_pack() {
    pack::EnginePack model;
    pack::ProcedureSpec spec;
    spec.key = "ie_two";
    spec.name = "Two values";
    spec.primary = "a";
    pack::InputSpec x;
    x.symbol = "x";
    x.kind = "number";
    x.type = "number";
    spec.inputs = {x};
    // These names must match the ones two_values fills in. The third text comes back in the
    // captions, as in "a (first) = 3", and in the sweep's title, "First as x varies".
    spec.outputs = {{"a", "number", "first", std::nullopt},
                    {"b", "number", "second", std::nullopt}};
    spec.native = true;
    model.procedures.push_back(spec);
    model.native = &FakeSlot::call;
    return model;
}

engine::ProcedureOutcome two_values(double a, double b) {
    return {engine::Computed{
        {{"a", json::Value::from_double(a)}, {"b", json::Value::from_double(b)}}, 0.0}};
}

constexpr const char* REQUEST = R"({"key":"ie_two","inputs":{"x":"1"},"target":null})";
// Holds the request's key, inputs and target as an array in that order, with x still the quoted
// text "1". The lookups compare against this spelling.
constexpr const char* CACHE_KEY = R"(["ie_two",{"x":"1"},null])";

TEST(AnswerCache, HoldsTheLastSolvedAnswerOfThisThread) {
    const pack::EnginePack model = slot_pack();
    FakeSlot::reset(two_values(1.0, 2.0));
    const std::string result = answer_request(model, REQUEST);
    EXPECT_NE(result.find(R"("outcome":"SOLVED")"), std::string::npos) << result;
    auto cached = look_up_answer(CACHE_KEY);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->result.values.size(), 2u);
    EXPECT_EQ(look_up_answer(R"(["ie_two",{"x":1},null])"), std::nullopt);  // another text
    EXPECT_TRUE(look_up_answer(CACHE_KEY));                                 // still in place

    // Not JSON: refused, and the cache stays.
    EXPECT_EQ(answer_request(model, "{"),
              R"({"outcome":"UNRECOGNIZED_FORMAT","message":"not a JSON request: )" +
                  std::string(json::parse("{").error()) + "\"}");
    EXPECT_TRUE(look_up_answer(CACHE_KEY));

    // Any other outcome empties it.
    FakeSlot::reset(engine::ProcedureOutcome{engine::ValueError{"x must be positive"}});
    (void)answer_request(model, REQUEST);
    EXPECT_EQ(look_up_answer(CACHE_KEY), std::nullopt);
}

TEST(FiguresForRequest, DrawsFromTheCachedAnswer) {
    const pack::EnginePack model = slot_pack();
    FakeSlot::reset(two_values(3.0, 4.0));
    (void)answer_request(model, REQUEST);
    // The slot now answers something else: the cached answer is drawn, and
    // only the other values of x are computed (where the slot's 30 makes a
    // line for the sweep to draw, its user's point at the cached 3).
    FakeSlot::reset(two_values(30.0, 40.0));
    const std::string cached = figures_for_request(model, REQUEST, {true, frozen_clock_hooks()});
    EXPECT_NE(cached.find("a (first) = 3; b (second) = 4."), std::string::npos) << cached;
    EXPECT_NE(cached.find("Marked: your x = 1 gives a = 3."), std::string::npos) << cached;
    EXPECT_TRUE(
        cached.starts_with(R"([{"slug":"ie-two-live-1","title":"First as x varies","svg":"<svg)"))
        << cached.substr(0, 200);
    EXPECT_NE(
        cached.find(
            R"({"slug":"ie-two-live-2","title":"The computed values side by side","svg":"<svg)"),
        std::string::npos);

    // The same request with the flag off passes over the kept 3 and 4, so the slot's 30 and 40
    // reach the caption.
    const std::string uncached = figures_for_request(model, REQUEST, {false, frozen_clock_hooks()});
    EXPECT_NE(uncached.find("a (first) = 30; b (second) = 40."), std::string::npos);

    EXPECT_EQ(figures_for_request(model, "not json"), "[]");
    FakeSlot::reset(engine::ProcedureOutcome{engine::NotComputed{}});
    // Here x is "2", so the answer kept for x = "1" does not fit, and the slot computes nothing:
    // the result is an empty array, not an error.
    EXPECT_EQ(figures_for_request(model, R"({"key":"ie_two","inputs":{"x":"2"}})"), "[]");
}

}  // namespace
}  // namespace ko::figures
