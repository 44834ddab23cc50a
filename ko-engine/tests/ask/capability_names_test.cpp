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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        const QuestionTokens tokens = tokenize_question(c.question);
        const std::vector<NamedCapability> named = named_capabilities(names, tokens);
        const std::vector<std::string> keys = candidate_keys(named);
        std::vector<std::pair<std::string, double>> fills;
        for (const NamedCapability& n : named)
            for (const auto& [input, at] : n.fills) fills.emplace_back(input, tokens[at].value);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(fills, c.fills);
    }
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
