/*
 * Checks the search cache and the order of hits with the engine replaced by a callable that
 * returns fixed JSON, then runs one query on the carried model. The recorded queries tell whether
 * a call reached the engine or was answered from the cache. That cache is shared across calls and
 * threads and outlives a single test, so the tests use query texts of their own; a reused text
 * could bring back another test's hits.
 */
#include "search/search_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvel::desktop {
namespace {

// A stand-in for the engine: answers every query with the same JSON text and
// records what it was asked.
struct FakeSearch {
    explicit FakeSearch(std::string json = "[]") : answer(std::move(json)) {}

    std::string answer;
    std::vector<std::string> queries;
    std::vector<std::size_t> limits;

    // The callable keeps a pointer to this object, so the object has to outlive every call made
    // through it.
    [[nodiscard]] CapabilitySearch search() {
        return [this](std::string_view query, std::size_t limit) {
            // The query arrives as a view; storing it as a string keeps the record valid after the
            // caller's text is gone.
            queries.emplace_back(query);
            limits.push_back(limit);
            return answer;
        };
    }
};

std::vector<std::string> keys_of(const std::vector<CapabilityHit>& hits) {
    std::vector<std::string> keys;
    for (const CapabilityHit& hit : hits) keys.push_back(hit.key);
    return keys;
}

TEST(SearchModel, CacheKeepsTrailingWhiteSpaceAndDropsLeading) {
    FakeSearch engine{R"([{"key":"k_one","name":"One","score":2}])"};
    const std::string first = "cache probe";
    EXPECT_EQ(keys_of(search_model_with(first, 60, engine.search())), std::vector<std::string>{"k_one"});
    // Leading spaces (a no-break and an ideographic space too) share the entry.
    EXPECT_EQ(search_model_with("  \u00a0\u3000cache probe", 60, engine.search()).size(), 1U);
    ASSERT_EQ(engine.queries, std::vector<std::string>{"cache probe"});
    // A trailing space is part of both the key and the engine's query.
    EXPECT_EQ(search_model_with("  cache probe ", 60, engine.search()).size(), 1U);
    // The second entry shows both halves of the rule: the two leading spaces were cut, the
    // trailing one reached the engine.
    EXPECT_EQ(engine.queries, (std::vector<std::string>{"cache probe", "cache probe "}));
}

TEST(SearchModel, AlternatingLimitsSearchEveryTime) {
    FakeSearch engine;
    for (int round = 0; round < 2; ++round) {
        (void)search_model_with("alternating limits", 60, engine.search());
        (void)search_model_with("alternating limits", 6, engine.search());
    }
    // The third call repeats the first one's text and limit and still searches, so a result for 60
    // is not used again once 6 has been searched.
    EXPECT_EQ(engine.limits, (std::vector<std::size_t>{60, 6, 60, 6}));
}

TEST(SearchModel, BlankQueryFindsNothingAndKeepsTheCache) {
    FakeSearch engine{R"([{"key":"k_kept","score":1}])"};
    (void)search_model_with("kept query", 60, engine.search());
    for (const char* blank : {"", "   ", "\t\n \u2003"}) {
        SCOPED_TRACE(blank);
        EXPECT_TRUE(search_model_with(blank, 60, engine.search()).empty());
    }
    EXPECT_EQ(keys_of(search_model_with("kept query", 60, engine.search())), std::vector<std::string>{"k_kept"});
    // One engine call in all: the blank queries neither reached the engine nor pushed out the kept
    // entry.
    EXPECT_EQ(engine.queries.size(), 1U);
}

TEST(SearchModel, HitsAreOrderedByScoreThenKeyBytesAndCut) {
    struct Case {
        const char* name;
        std::string answer;
        std::size_t limit;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"higher score first", R"([{"key":"a","score":1},{"key":"b","score":3},{"key":"c","score":2}])", 60,
         {"b", "c", "a"}},
        {"ties by key bytes", R"([{"key":"zeta","score":5},{"key":"Zeta","score":5},{"key":"alpha","score":5}])", 60,
         {"Zeta", "alpha", "zeta"}},
        {"a byte above 0x7f sorts last", R"([{"key":"\u00e9t","score":1},{"key":"zz","score":1}])", 60,
         {"zz", "\u00e9t"}},
        {"cut after sorting", R"([{"key":"a","score":1},{"key":"b","score":3},{"key":"c","score":2}])", 2,
         {"b", "c"}},
        // Two doubles, one float: a tie, ordered by key.
        {"float scores tie", R"([{"key":"y","score":0.1000000001},{"key":"x","score":0.1}])", 60,
         {"x", "y"}},
        {"scores that are not finite numbers count 0",
         R"([{"key":"n","score":"9"},{"key":"m","score":1e400},{"key":"o"},{"key":"p","score":-1}])", 60,
         {"m", "n", "o", "p"}},
        {"elements without a text key are skipped",
         R"([{"name":"no key","score":9},{"key":7,"score":9},"k",null,{"key":"kept","score":0}])", 60, {"kept"}},
        {"not JSON", "[{\"key\":\"a\"", 60, {}},
        {"not an array", R"({"key":"a","score":1})", 60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSearch engine{c.answer};
        // The row's name is part of the query, so that a row is not answered with the hits an
        // earlier row left in the cache.
        EXPECT_EQ(keys_of(search_model_with(std::string("order: ") + c.name, c.limit, engine.search())), c.keys);
    }
}

TEST(SearchModel, ScoresAreNearestFloats) {
    FakeSearch engine{R"([{"key":"k","score":0.1},{"key":"l","score":2.675}])"};
    const std::vector<CapabilityHit> hits = search_model_with("float scores", 60, engine.search());
    ASSERT_EQ(hits.size(), 2U);
    // The F suffix matters: 2.675 and 0.1 as doubles differ from their nearest floats, and an
    // exact comparison with them would fail.
    EXPECT_EQ(hits[0].score, 2.675F);
    EXPECT_EQ(hits[1].score, 0.1F);
}

TEST(SearchModel, LockIsNotHeldDuringTheSearch) {
    // While one search runs, a second thread's search must get through the
    // cache; with the lock held it would wait for the first to finish.
    std::promise<void> searching;
    std::promise<void> other_done;
    std::future<void> done = other_done.get_future();
    bool other_got_through = false;
    // Runs in the middle of the first search: it lets the other thread start, then waits for that
    // thread's whole search to finish. The ten-second limit turns a held lock into a failed
    // expectation instead of a deadlock. It may run once only, since setting the promise a second
    // time throws.
    CapabilitySearch slow = [&](std::string_view, std::size_t) {
        searching.set_value();
        other_got_through = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        return std::string("[]");
    };
    std::thread other([&] {
        // Without this wait the other search could be over before the slow one begins, and the
        // test would pass without any overlap.
        searching.get_future().wait();
        FakeSearch engine;
        (void)search_model_with("the other thread", 60, engine.search());
        other_done.set_value();
    });
    (void)search_model_with("the slow thread", 60, slow);
    other.join();
    EXPECT_TRUE(other_got_through);
}

TEST(SearchModel, CarriedModelAnswersFromTheEngine) {
    const std::vector<CapabilityHit> hits = search_model("break even", 60);
    ASSERT_FALSE(hits.empty());
    EXPECT_LE(hits.size(), 60U);
    EXPECT_EQ(hits.front().key, "ie_break_even");
    // Asks that no hit belongs before its predecessor, which also accepts two hits that compare
    // equal.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_FALSE(hit_before(hits[i], hits[i - 1])) << i;
    for (const CapabilityHit& hit : hits) {
        EXPECT_EQ(hit.model_id, "industrial_engineering");
        EXPECT_EQ(hit.model_display, "Industrial Engineering and Supply Chain");
        EXPECT_FALSE(hit.topic.empty()) << hit.key;
    }
    EXPECT_EQ(search_model("break even", 6).size(), std::min<std::size_t>(hits.size(), 6));
}

}  // namespace
}  // namespace korvel::desktop
