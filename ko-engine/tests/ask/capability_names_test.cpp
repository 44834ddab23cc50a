// The names a question calls a capability by, on a hand-built model with the
// shapes the carried one has: a digit name and its longer sibling, a
// notation whose letter stands for an input, an abbreviation in parentheses,
// one written in capitals, and a name two capabilities share.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "ask/capability_names.h"

namespace ko::ask {
namespace {

pack::ProcedureSpec procedure(const char* key, const char* name,
                              std::vector<std::string> keywords = {},
                              std::vector<std::pair<const char*, const char*>> inputs = {}) {
    pack::ProcedureSpec p;
    p.key = key;
    p.name = name;
    p.keywords = std::move(keywords);
    for (const auto& [symbol, meaning] : inputs) {
        pack::InputSpec in;
        in.symbol = symbol;
        in.meaning = meaning;
        in.type = "integer";
        p.inputs.push_back(in);
    }
    return p;
}

pack::EnginePack named_model() {
    pack::EnginePack pack;
    pack.procedures = {
        procedure("mm1", "M/M/1 queue", {"m/m/1", "mm1", "single server queue"}),
        procedure("mm1k", "M/M/1/K queue (finite capacity)", {"m/m/1/k"},
                  {{"capacity", "maximum customers in the system K"}}),
        procedure("mmc", "M/M/c queue (Erlang C)", {"m/m/c", "m/m/s"},
                  {{"servers", "number of servers c"}}),
        procedure("md1", "M/D/1 queue (constant service time)", {"m/d/1"}),
        procedure("eoq", "Economic order quantity (EOQ)", {"economic order quantity", "eoq"}),
        procedure("eoq_b", "EOQ with planned backorders", {"planned backorders"}),
        procedure("dpmo", "DPMO and sigma level", {"dpmo", "sigma level"}),
        procedure("nv_normal", "Newsvendor order quantity (normal demand)"),
        procedure("nv_poisson", "Newsvendor order quantity (Poisson demand)"),
        procedure("little", "Little's law"),
        procedure("ss", "Safety stock", {"safety stock"}),
    };
    return pack;
}

struct Case {
    const char* question;
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, double>> fills = {};
};

TEST(CapabilityNames, TheLongestNameWrittenNamesTheCapability) {
    const pack::EnginePack pack = named_model();
    const CapabilityNames names = capability_names(pack);
    const std::vector<Case> cases = {
        {"What is Lq for an M/M/1 queue with arrival rate = 4?", {"mm1"}},
        {"M/M/1 queue with arrival rate = 4. Find W.", {"mm1"}},
        {"What is L in an M/M/1/K queue?", {"mm1k"}},
        {"What is L in an M/M/1/5 queue?", {"mm1k"}, {{"capacity", 5}}},
        {"(M/M/1) queue, lambda = 2", {"mm1"}},
        {"What is Wq for an M/M/2 queue?", {"mmc"}, {{"servers", 2}}},
        {"What is Wq for an M/M/c queue?", {"mmc"}},
        {"What is Wq for an M/M/s queue?", {"mmc"}},
        {"An M/M/1 or M/D/1 queue with arrival rate = 4.", {"mm1", "md1"}},
        {"What is the EOQ?", {"eoq"}},
        {"What is the EOQ with planned backorders?", {"eoq_b"}},
        {"Economic order quantity with demand = 1200.", {"eoq"}},
        {"What are the economic order quantities?", {"eoq"}},
        {"DPMO and sigma level with defects = 21.", {"dpmo"}},
        {"What is the DPMO?", {"dpmo"}},
        {"What is Little's law for L = 4?", {"little"}},
        // Shared by two capabilities, or not written whole: no name.
        {"Newsvendor order quantity with mean demand = 100.", {}},
        {"What is the order quantity?", {}},
        {"An M/M/12a queue.", {}},
        {"The eoq-like cost.", {}},
        {"What is the dpmo?", {"dpmo"}},
        // A keyword is a writing of the name, the longest written wins.
        {"An MM1 queue, lambda 2.", {"mm1"}},
        {"EOQ where the planned backorders cost 5.", {"eoq_b"}},
        {"An M/M/1-queue with lambda = 2.", {"mm1"}},
        {"A single server queue with lambda = 2.", {"mm1"}},
        // A name set aside, or only mentioned beside the one asked, is context.
        {"Unlike the EOQ, the DPMO counts defects = 21.", {"dpmo"}},
        {"Not the M/D/1 queue: an M/M/1 queue with lambda = 2.", {"mm1"}},
        {"The EOQ is classic. What is the DPMO with defects = 21?", {"dpmo"}},
        {"What is the DPMO rather than the EOQ?", {"dpmo"}},
        // A notation is its glyphs, however they are joined.
        {"An MM3 queue with lambda = 2.", {"mmc"}, {{"servers", 3}}},
        {"What is Wq for an MM2-queue?", {"mmc"}, {{"servers", 2}}},
        {"An M / M / 1 queue, lambda 2.", {"mm1"}},
        {"An m/m/1 queue.", {"mm1"}},
        {"An MM1K queue.", {"mm1k"}},
        {"An M/M/1/K-queue.", {"mm1k"}},
        {"An M / M / 1 / 4 queue.", {"mm1k"}, {{"capacity", 4}}},
        {"An MM1 2 queue.", {"mm1"}},
        {"An M-M-2 queue.", {"mmc"}, {{"servers", 2}}},
        // A notation is joined one way: "M/M/1-2" writes none.
        {"An M/M/1-2 queue.", {}},
        {"An m-m-1-k-queue.", {"mm1k"}},
        // A sentence telling what someone did with a name only mentions it;
        // one wishing for it, or only calling it, heads the question.
        {"Lq with lambda = 2. I tried the M/D/1 queue first.", {}},
        {"Lq with lambda = 2. My colleague used the M/D/1 queue.", {}},
        {"I need the M/D/1 queue. Lq with lambda = 2.", {"md1"}},
        {"About the M/D/1 queue. Lq with lambda = 2.", {"md1"}},
        // Initials in small letters where they open a clause of their own.
        {"ss with demand = 5?", {"ss"}},
        {"What is the ss?", {"ss"}},
        {"The ss value of demand = 5.", {}},
        {"SS with demand = 5?", {"ss"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        const QuestionTokens tokens = tokenize_question(c.question);
        const std::vector<NamedCapability> named = named_capabilities(names, tokens);
        const std::vector<std::string> keys = candidate_keys(named);
        std::vector<std::pair<std::string, double>> fills;
        for (const NamedCapability& n : named)
            for (const NotationFill& fill : n.fills)
                fills.emplace_back(fill.input, fill.value);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(fills, c.fills);
    }
}

// A notation written with its letter names the input the letter stands for
// by it; written with a number in its place, it gives that input the number.
TEST(CapabilityNames, ANotationsLetterNamesItsInput) {
    const CapabilityNames names = capability_names(named_model());
    for (const char* question : {"An M/M/1/K queue with K = 3.", "An MM1K queue with K = 3.",
                                 "An m / m / 1 / k queue with k = 3."}) {
        const std::vector<NamedCapability> named =
            named_capabilities(names, tokenize_question(question));
        ASSERT_EQ(named.size(), 1u) << question;
        const std::vector<std::pair<std::string, std::string>> letters = {{"k", "capacity"}};
        EXPECT_EQ(named.front().letters, letters) << question;
    }
    const std::vector<NamedCapability> filled =
        named_capabilities(names, tokenize_question("An M/M/s queue."));
    ASSERT_EQ(filled.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> servers = {{"s", "servers"}};
    EXPECT_EQ(filled.front().letters, servers);
}

// A name is held by a longer one when its tokens are written within it in
// order, a notation's letter between ("M/M/1 queue" in "M/M/1/K queue").
TEST(CapabilityNames, ALongerNameHoldsTheShorterWithTokensBetween) {
    const CapabilityNames names = capability_names(named_model());
    const auto& longer = names.longer.at("mm1");
    EXPECT_NE(std::ranges::find(longer, "mm1k"), longer.end());
    EXPECT_EQ(std::ranges::find(longer, "md1"), longer.end());
    const auto& eoq = names.longer.at("eoq");
    EXPECT_NE(std::ranges::find(eoq, "eoq_b"), eoq.end());
}

}  // namespace
}  // namespace ko::ask
