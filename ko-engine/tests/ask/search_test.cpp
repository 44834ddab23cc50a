// The reader index, its cache, term expansion, ranking and the capability
// search, on small hand-built models where the numbers can be followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ask/capability_search.h"
#include "ask/index_cache.h"
#include "ask/ranking.h"
#include "ask/reader_index.h"
#include "ask/siphash.h"
#include "ask/term_expansion.h"

namespace ko::ask {
namespace {

// Tests the parts of the capability search one by one, then the search as a whole: the hash, the
// expansion of a typed word into weighted vocabulary words, the index built from a model, the
// ranking, and the cache that shares indexes. Expansion yields a group of weighted words and
// ranking takes a list of such groups, so the ranking tests write their groups by hand and can
// state exact scores. One model of three procedures serves the index, ranking, search and cache
// tests. The cache is state shared by the whole process, so its tests reset it before and after.
TEST(SipHash13, KeysZero) {
    EXPECT_EQ(SipHash13().finish(), 0xd1fba762150c532cULL);
    SipHash13 h;
    h.write("ab");
    h.write_byte(0xFF);
    h.write_u64(1);
    EXPECT_EQ(h.finish(), 0x9e8ed5e74d4ed183ULL);
    // Pieces hash as their concatenation.
    SipHash13 pieces;
    // The same eleven bytes as above, cut elsewhere. write_u64(1) stands for the byte 01 and seven
    // zeros, lowest byte first, so the 01 can join the second piece. The last piece runs across
    // the eight-byte block of the hash, which tests the carrying over of partial blocks.
    pieces.write("a");
    pieces.write("b\xff\x01");
    // Built with a length, since a literal of zero bytes would be read as an empty string.
    pieces.write(std::string(7, '\0'));
    EXPECT_EQ(pieces.finish(), h.finish());
}

// Weights are cut to four characters, not rounded there. to_string has already rounded to six
// decimals, so 0.65f, which lies just under 0.65, still prints as 0.65.
std::string group_text(const TermGroup& group) {
    std::string out;
    for (const TermExpansion& e : group) {
        if (!out.empty()) out += " ";
        out += e.word + ":" + std::to_string(e.weight).substr(0, 4);
    }
    return out;
}

TEST(ExpandTerm, MatchKinds) {
    const std::vector<std::string> vocabulary = {
        "cast", "co", "coat", "cost", "costs", "dement", "demand", "demands", "eoq", "eoqs",
        "forecasting", "inventor", "inventory", "mu", "mub", "mux", "q", "qa", "remand"};
    // Results come by falling weight, with equal weights in vocabulary order, as cast and coat
    // show. One edit gives 0.65 and two give 0.50, but two are allowed only for longer words:
    // "forcastng" reaches "forecasting", while "demand" does not reach "dement". Short terms stay
    // strict, so "q" never grows into "qa".
    const struct {
        const char* term;
        // When set, the term may be the start of a word still being typed, and longer words
        // beginning with it weigh 0.85 instead of 0.70, as for "inventor" and "inventory".
        bool prefix;
        const char* want;
    } rows[] = {
        {"q", true, "q:1.00"},
        {"q", false, "q:1.00"},
        {"mu", true, "mu:1.00 mub:0.85 mux:0.85"},
        {"mu", false, "mu:1.00"},
        {"eoq", false, "eoq:1.00 eoqs:0.70"},
        {"inventor", false, "inventor:1.00 inventory:0.70"},
        {"inventor", true, "inventor:1.00 inventory:0.85"},
        {"inventory", false, "inventory:1.00 inventor:0.65"},
        {"forcasting", false, "forecasting:0.65"},
        {"forcastng", false, "forecasting:0.50"},
        {"cost", false, "cost:1.00 costs:0.70 cast:0.65 coat:0.65"},
        {"demand", false, "demand:1.00 demands:0.70 remand:0.65"},
        {"zzzz", false, ""},
        {"", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.term);
        EXPECT_EQ(group_text(expand_term(vocabulary, row.term, row.prefix)), row.want);
    }
    EXPECT_TRUE(expand_term({}, "cost", true).empty());
}

TEST(ExpandTerm, AtMost40AndLongWordsByTheirWindow) {
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 50; ++i)
        vocabulary.push_back("cost" + std::string(1, static_cast<char>('a' + i % 26)) +
                             std::to_string(i));
    // The loop makes costa0, costb1 and so on up to costz25, then costa26, which is out of order.
    // Sorting puts costa0 first, the word expected to survive the cut among equal weights.
    std::ranges::sort(vocabulary);
    const TermGroup group = expand_term(vocabulary, "cost", false);
    ASSERT_EQ(group.size(), 40u);
    EXPECT_EQ(group.front().word, vocabulary.front());
    // Taken whole, the two words are three edits apart: two letters changed and one added. The
    // weight of a single edit shows that the differing ends after the long stem do not count in
    // full.
    const std::string stem(40, 'x');
    const TermGroup long_words = expand_term({stem + "abc"}, stem + "zz", false);
    ASSERT_EQ(long_words.size(), 1u);
    EXPECT_EQ(long_words[0].weight, 0.65f);
}

// A model of three procedures, enough to follow the scores by hand.
pack::EnginePack small_model() {
    pack::EnginePack p;
    p.model = "small";
    p.version = "1";
    // Inputs are named x0, x1 and so on, from the number already added, so the symbols repeat
    // across procedures.
    auto procedure = [](std::string key, std::string name, std::string topic,
                        std::vector<std::pair<std::string, bool>> inputs) {
        pack::ProcedureSpec s;
        s.key = key;
        s.name = name;
        s.method = "the method of " + key;
        s.topic = topic;
        for (auto& [type, required] : inputs) {
            pack::InputSpec in;
            in.symbol = "x" + std::to_string(s.inputs.size());
            in.kind = "number";
            in.type = type;
            in.required = required;
            s.inputs.push_back(in);
        }
        return s;
    };
    p.procedures.push_back(procedure("ie_eoq", "Economic order quantity (EOQ)", "inventory_stock",
                                     {{"", true}, {"number", true}}));
    p.procedures.push_back(procedure("ie_epq", "Economic production quantity", "",
                                     {{"number", true}, {"", true}}));
    // The vector is optional and so stays out of the signature of required inputs, which for this
    // procedure is a single number.
    p.procedures.push_back(procedure("ie_reorder", "Reorder point", "inventory",
                                     {{"number", true}, {"vector", false}}));
    p.procedures[0].templates = {"Economic order quantity with demand = 5."};
    return p;
}

TEST(ReaderIndex, FieldsFrequenciesAndSignatures) {
    const pack::EnginePack model = small_model();
    const ReaderIndex index = build_reader_index(model);
    ASSERT_EQ(index.capabilities.size(), 3u);
    EXPECT_EQ(index.capabilities[0].fields.size(), 7u);
    EXPECT_EQ(index.capabilities[0].topic, "inventory stock");
    EXPECT_EQ(index.capabilities[1].topic, "other");
    // A field without text keeps its place with no terms, rather than being dropped from the list.
    EXPECT_TRUE(index.capabilities[1].fields[3].terms.empty());
    // "economic" is in two of three capabilities, "ie" in all, "reorder" in one,
    // however many fields hold it.
    EXPECT_EQ(index.idf.at("economic"), std::log(3.0f / 2.0f + 1.0f));
    EXPECT_EQ(index.idf.at("ie"), std::log(2.0f));
    EXPECT_EQ(index.idf.at("reorder"), std::log(4.0f));
    EXPECT_EQ(index.vocabulary.size(), index.idf.size());
    EXPECT_TRUE(std::ranges::is_sorted(index.vocabulary));
    EXPECT_EQ(index.name_words[0].words,
              (std::vector<std::string>{"economic", "eoq", "order", "quantity"}));
    // Two procedures with the same required types share a list, in model order.
    const InputSignature two_numbers = {{"number", "number"}, {"number", "number"}};
    // The first procedure leaves one type empty and the second leaves the other, yet both count as
    // two numbers.
    EXPECT_EQ(index.signatures.at(two_numbers), (std::vector<std::string>{"ie_eoq", "ie_epq"}));
    // The pair "*", "all" marks a signature over all inputs, not only the required ones. Both
    // procedures here have no optional input, so the list is the same.
    InputSignature all = two_numbers;
    all.emplace_back("*", "all");
    EXPECT_EQ(index.signatures.at(all), (std::vector<std::string>{"ie_eoq", "ie_epq"}));
    EXPECT_EQ(index.signatures.at({{"number", "number"}}), (std::vector<std::string>{"ie_reorder"}));
    EXPECT_TRUE(index.symbols.contains("x1"));

    const ReaderIndex empty = build_reader_index(pack::EnginePack{});
    EXPECT_TRUE(empty.capabilities.empty() && empty.vocabulary.empty() && empty.signatures.empty());
}

TEST(RankCapabilities, BestFieldPerWordAndNameCoverage) {
    const pack::EnginePack model = small_model();
    const ReaderIndex index = build_reader_index(model);
    EXPECT_TRUE(rank_capabilities(index, {}).empty());
    EXPECT_TRUE(rank_capabilities(index, {TermGroup{}}).empty());
    const auto exact = [](std::string w) { return TermGroup{{w, 1.0f}}; };
    const std::vector<RankedCapability> ranked =
        rank_capabilities(index, {exact("order"), exact("quantity")});
    // Whole words count, so "order" does not find "Reorder point". The second procedure is here
    // for "quantity" alone.
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(index.capabilities[ranked[0].capability].key, "ie_eoq");
    const float order = index.idf.at("order"), quantity = index.idf.at("quantity");
    // A word scores once, by its best field with weight 4, although the first procedure holds it
    // in several. With ln 4 for "order" and ln 2.5 for "quantity" this comes to about 5.55 + 3.67
    // = 9.21.
    const float first = (4.0f * 1.0f) * order + (4.0f * 1.0f) * quantity;
    // Floats are compared exactly, so the sums and products must be written in the order in which
    // the ranking computes them.
    EXPECT_EQ(ranked[0].score, ((order + quantity) * 4.0f) / index.name_words[0].norm + first);
    // A word given twice counts twice in the first pass, once in the name's
    // coverage; a prefix match adds no name coverage.
    const std::vector<RankedCapability> twice = rank_capabilities(index, {exact("reorder"), exact("reorder")});
    ASSERT_EQ(twice.size(), 1u);
    const float reorder = index.idf.at("reorder");
    EXPECT_EQ(twice[0].score, (reorder * 4.0f) / index.name_words[2].norm +
                                  ((4.0f * reorder) + (4.0f * reorder)));
    const std::vector<RankedCapability> prefix = rank_capabilities(index, {{{"reorder", 0.85f}}});
    EXPECT_EQ(prefix[0].score, (4.0f * 0.85f) * reorder);
    // Equal scores in key order.
    const std::vector<RankedCapability> tie = rank_capabilities(index, {exact("ie")});
    ASSERT_EQ(tie.size(), 3u);
    EXPECT_EQ(index.capabilities[tie[0].capability].key, "ie_eoq");
    EXPECT_EQ(index.capabilities[tie[2].capability].key, "ie_reorder");
}

TEST(CapabilitySearch, ScoresSnippetsAndLimits) {
    // Scores are rounded to three decimals for the output.
    EXPECT_EQ(score_value(7.2504897f), 7.25);
    EXPECT_EQ(score_value(12.3456f), 12.346);
    // Counts characters and not bytes: the two characters kept here take three bytes, and a cut by
    // bytes could split the accented letter.
    EXPECT_EQ(take_chars("\u00e9t\u00e9", 2), "\u00e9t");
    EXPECT_EQ(take_chars("ab", 5), "ab");

    pack::EnginePack model = small_model();
    // The two lengths sit on either side of the limit: 160 characters pass whole, and 161 are cut
    // to 160 with an ellipsis added. These procedures have no templates or questions, so the
    // snippet falls back to the method.
    model.procedures[1].method = std::string(160, 'm');
    model.procedures[2].method = std::string(161, 'r');
    EXPECT_EQ(search_capabilities(model, "", 5), "[]");
    EXPECT_EQ(search_capabilities(model, "order", 0), "[]");
    EXPECT_EQ(search_capabilities(model, "of ", 5), "[]");
    const std::string epq = search_capabilities(model, "ie epq", 1);
    EXPECT_NE(epq.find("\"key\":\"ie_epq\""), std::string::npos);
    EXPECT_NE(epq.find("\"snippet\":\"" + std::string(160, 'm') + "\""), std::string::npos);
    const std::string reorder = search_capabilities(model, "reorder point ", 1);
    EXPECT_NE(reorder.find("\"snippet\":\"" + std::string(160, 'r') + "\u2026\""),
              std::string::npos);
    // The snippet is the first template or question holding a query word.
    EXPECT_NE(search_capabilities(model, "economic order", 1)
                  .find("\"snippet\":\"Economic order quantity with demand = 5.\""),
              std::string::npos);
    // A key spelt out lifts its capability by 10 over the others.
    const std::string lifted = search_capabilities(model, "ie epq", 3);
    EXPECT_LT(lifted.find("ie_epq"), lifted.find("ie_eoq"));
}

TEST(IndexCache, SharedBuiltOnceAndBounded) {
    reset_index_cache();
    const pack::EnginePack model = small_model();
    const auto first = reader_index(model);
    // Compares pointers, so this asks for the very same index and not merely an equal one.
    EXPECT_EQ(reader_index(model), first);
    EXPECT_EQ(cached_index_count(), 1u);
    // A model whose fingerprint changed gets a new index.
    pack::EnginePack changed = small_model();
    // Holding on to the old index keeps its address in use, so the new one cannot land there and
    // look the same in the comparison below.
    const auto before = reader_index(changed);
    changed.procedures[0].templates.push_back("another");
    EXPECT_NE(reader_index(changed), before);
    // One for the first model and two for the changed one, before and after. Equal content does
    // not make two models share an entry, and the outdated index stays until it is pushed out.
    EXPECT_EQ(cached_index_count(), 3u);

    // Each model lives on the heap until the end of the test, so no two of the 70 can have the
    // same address. They are all empty, and their content could not tell them apart.
    std::vector<std::unique_ptr<pack::EnginePack>> models;
    for (int i = 0; i < 70; ++i) {
        models.push_back(std::make_unique<pack::EnginePack>());
        (void)reader_index(*models.back());
    }
    EXPECT_EQ(cached_index_count(), MAX_CACHED_INDEXES);
    // The oldest went first: the first model is built anew.
    EXPECT_NE(reader_index(model), first);

    mark_index_cache_broken();
    const std::size_t count = cached_index_count();
    // A broken cache still serves callers, but builds an index for each call and stores none, so
    // the count below stays as it was.
    EXPECT_NE(reader_index(model), reader_index(model));
    EXPECT_EQ(cached_index_count(), count);
    reset_index_cache();
}

TEST(IndexCache, ThreadsBuildingAtOnceShareTheFirst) {
    reset_index_cache();
    const pack::EnginePack model = small_model();
    std::shared_ptr<const ReaderIndex> a, b;
    std::thread one([&] { a = reader_index(model); });
    std::thread two([&] { b = reader_index(model); });
    one.join();
    two.join();
    // Both threads may find the cache empty and build, so the number of entries depends on timing.
    // What must hold is that a later call gets one of the two indexes already handed out.
    EXPECT_LE(cached_index_count(), 2u);
    const auto later = reader_index(model);
    EXPECT_TRUE(later == a || later == b);
    reset_index_cache();
}

TEST(ModelFingerprint, OnlyKeysNamesAndCounts) {
    pack::EnginePack a = small_model();
    pack::EnginePack b = small_model();
    // Added keywords and questions leave the fingerprint as it was, whereas an added template
    // changes it, as the cache test above relies on.
    b.procedures[0].keywords.push_back("more");
    b.procedures[0].questions.push_back("more?");
    EXPECT_EQ(model_fingerprint(a), model_fingerprint(b));
    b.procedures[1].name = "Other";
    EXPECT_NE(model_fingerprint(a), model_fingerprint(b));
}

}  // namespace
}  // namespace ko::ask
