// A sentence that states nothing the model knows and asks nothing changes
// nothing: a greeting, a word about the plant, the course or the deadline, a
// request for the steps or thanks, written before or after a documented
// question, leaves its answer as it is. The reproductions as a table, then
// seeded sentences composed from word pools over every answered documented
// question.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ask/ask_question.h"
#include "json/writer.h"
#include "lib/engine_pack.h"
#include "support/answer_fields.h"
#include "support/documented_questions.h"

namespace ko::ask {
namespace {

using ko::ask::testing::documented_questions;
using ko::ask::testing::inputs_text;
using ko::ask::testing::text_of;
using Documented = ko::ask::testing::DocumentedQuestion;

// What a sentence of context must keep: the outcome, the page, the values
// placed and the target.
struct Answer {
    std::string outcome;
    std::string capability;
    std::string inputs;
    std::string target;
    bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& a, std::ostream* out) {
    *out << a.outcome << " " << a.capability << " " << a.inputs << " target " << a.target;
}

Answer answer_of(const json::Value& answer) {
    return {text_of(answer, "outcome"), text_of(answer, "capability"), inputs_text(answer),
            text_of(answer, "target")};
}

std::vector<Documented> solved_questions(const pack::EnginePack& pack) {
    return documented_questions(pack, "SOLVED");
}
TEST(ContextSentences, Reproductions) {
    const pack::EnginePack& pack = ie::engine_pack();
    struct Case {
        const char* question;
        const char* capability;
        const char* target = "";  // empty: not judged
    };
    const std::vector<Case> cases = {
        {"X-bar and R chart limits with grand mean = 50, average range = 2, subgroup size = 5. "
         "Our plant is in Ohio.",
         "ie_xbar_r_limits"},
        {"X-bar and R chart limits with grand mean = 50, average range = 2, subgroup size = 5. "
         "Please show the steps.",
         "ie_xbar_r_limits"},
        {"Number of kanbans with demand rate = 350, lead time = 0.5, container size = 25. Our "
         "plant is in Ohio.",
         "ie_kanban_count"},
        {"Johnson's rule with machine 1 times = [3, 6, 4, 8], machine 2 times = [7, 2, 5, 4]. "
         "Please show the steps.",
         "ie_johnson_two_machine"},
        {"Newsvendor order quantity with selling price = 5, unit cost = 1.5, average daily demand "
         "= 1000, standard deviation of daily demand = 250. Our plant is in Ohio.",
         "ie_newsvendor_normal"},
        {"Hi. X-bar and R chart limits with grand mean = 50, average range = 2, subgroup size = "
         "5.",
         "ie_xbar_r_limits"},
        {"Hi. Tracking signal with actual = [52, 48, 60, 55, 62], forecasts = [50, 50, 54, 58, "
         "58], control limit = 3. Thanks!",
         "ie_tracking_signal"},
        {"Hello, X-bar and R chart limits with grand mean = 50, average range = 2, subgroup size "
         "= 5.",
         "ie_xbar_r_limits"},
        {"Thanks! What is the EOQ if demand = 1200, order_cost = 100 and holding_cost = 6?",
         "ie_eoq"},
        {"Dear professor, X-bar and R chart limits with grand mean = 50, average range = 2, "
         "subgroup size = 5.",
         "ie_xbar_r_limits"},
        // A real symbol asked stays asked, whatever greets it.
        {"Hi. For M/M/1: arrival rate = 2 and service rate = 5. L = ?", "ie_mm1_queue", "L"},
        {"Hello, for M/M/1: arrival rate = 2 and service rate = 5. Lq?", "ie_mm1_queue", "Lq"},
        {"Hi. For M/M/1: arrival rate = 2 and service rate = 5; find L. Thanks!", "ie_mm1_queue",
         "L"},
    };
    for (const Case& c : cases) {
        const json::Value answer = ask_question(pack, c.question);
        SCOPED_TRACE(std::string(c.question) + "\n" + json::write_compact(answer));
        EXPECT_EQ(text_of(answer, "outcome"), "SOLVED");
        EXPECT_EQ(text_of(answer, "capability"), c.capability);
        if (*c.target) {
            EXPECT_EQ(text_of(answer, "target"), c.target);
        }
    }
}

// A sentence with a value, a question or a word that takes a value back is
// no context: it is read, and the documented form no longer matches.
TEST(ContextSentences, ASentenceThatStatesOrAsksIsRead) {
    const pack::EnginePack& pack = ie::engine_pack();
    const std::string chart =
        "X-bar and R chart limits with grand mean = 50, average range = 2, subgroup size = 5.";
    struct Case {
        std::string question;
        std::string reading;
    };
    const std::vector<Case> cases = {
        {chart, "form"},
        {chart + " Our plant is in Ohio.", "form"},
        {chart + " Can you help?", "reader"},
        {chart + " Our plant has two lines.", "reader"},
        {chart + " Our plant makes 300.", "reader"},
        {chart + " The process drifts.", "reader"},
        {chart + " What about Ohio.", "reader"},
    };
    for (const Case& c : cases) {
        const json::Value answer = ask_question(pack, c.question);
        EXPECT_EQ(text_of(answer, "reading"), c.reading)
            << c.question << "\n" << json::write_compact(answer);
    }
    // A greeting alone is what it is: nothing is read from it.
    EXPECT_EQ(text_of(ask_question(pack, "Hi."), "outcome"), "UNRECOGNIZED_FORMAT");
    // A retraction written as a sentence keeps the value it takes back unread.
    const json::Value retracted = ask_question(
        pack, "EOQ with demand = 1200, ordering cost = 100, holding cost = 5. Sorry. 6.");
    EXPECT_NE(text_of(retracted, "message").find("'Sorry. 6'"), std::string::npos)
        << json::write_compact(retracted);
}

// A sentence of context composed from seeded word pools, never with a number.
std::string context_sentence(std::mt19937& draw) {
    const auto pick = [&](const std::vector<std::string>& pool) {
        return pool[draw() % pool.size()];
    };
    // Words this model has no use for: none names a capability, and none
    // that names an input or a result ("runs" of production runs, "line" of
    // line balancing) heads its words ("good" of "Good morning" does not).
    const std::vector<std::string> greetings = {"Hi",           "Hello",          "Hey there",
                                                "Good morning", "Good afternoon", "Dear tutor",
                                                "Hello everyone", "Hi folks"};
    const std::vector<std::string> subjects = {"Our plant",    "My professor", "The client",
                                               "Our team",     "My manager",   "This course",
                                               "My supervisor"};
    const std::vector<std::string> predicates = {
        "is in Ohio",          "needs this soon",        "is based near Denver",
        "asked me for help",   "wants a clear report",   "is keen on this",
        "is strict about format"};
    const std::vector<std::string> requests = {"Please show the steps", "Show your working",
                                               "Explain each step briefly",
                                               "Please be thorough", "Keep it brief please"};
    const std::vector<std::string> thanks = {"Thanks", "Thank you", "Thanks so much", "Cheers",
                                             "Thanks in advance"};
    const std::vector<std::string> ends = {".", "!", "."};
    switch (draw() % 4) {
        case 0: return pick(greetings) + pick(ends);
        case 1: return pick(subjects) + " " + pick(predicates) + pick(ends);
        case 2: return pick(requests) + pick(ends);
        default: return pick(thanks) + pick(ends);
    }
}

TEST(ContextSentences, ASentenceOfContextBeforeOrAfterChangesNothing) {
    const pack::EnginePack& pack = ie::engine_pack();
    std::mt19937 draw(10);
    std::size_t asked = 0;
    for (const Documented& d : solved_questions(pack)) {
        const Answer plain = answer_of(ask_question(pack, d.question));
        ASSERT_EQ(plain.outcome, "SOLVED") << d.question;
        const std::string before = context_sentence(draw);
        const std::string after = context_sentence(draw);
        for (const std::string& variant :
             {before + " " + d.question, d.question + " " + after,
              before + " " + d.question + " " + after}) {
            const json::Value answer = ask_question(pack, variant);
            ++asked;
            EXPECT_EQ(answer_of(answer), plain) << variant << "\n" << json::write_compact(answer);
        }
    }
    EXPECT_GT(asked, 500u);
    RecordProperty("asked", static_cast<int>(asked));
}

// Context as people write it, in any script's punctuation: the opening,
// the sentences about the writer or the course, the closing. A number in
// them ranks ("my 2nd exam") or numbers a heading ("Exercise 7.3:"); it
// never counts a quantity.
struct ContextPools {
    std::vector<std::string> openers = {"¡Hola!",          "Hallo zusammen。", "Hi there…",
                                        "Bonjour à tous.", "Hello!!",          "Greetings from Brazil.",
                                        "(Homework)", "Hey :)"};
    std::vector<std::string> about = {"Sorry for the long question.", "Apologies for my English!",
                                      "I am a first-year student.",   "It's for my 2nd exam.",
                                      "I have an exam tomorrow.",     "My name is Anna.",
                                      "Please help me."};
    std::vector<std::string> closings = {"Thank you so much 🙂", "Vielen Dank！", "Thanks!!",
                                         "Best regards, Anna.",  "Cheers, Tom.",
                                         "Any help appreciated.", "Good luck to me 😅",
                                         "(Thanks in advance!)"};
    std::vector<std::string> headings = {"Homework question:", "Question from my textbook:",
                                         "Exercise 7.3:", "Chapter 12 exercise 3:"};
};

std::string pick(std::mt19937& draw, const std::vector<std::string>& pool) {
    return pool[draw() % pool.size()];
}

TEST(ContextSentences, ContextInAnyScriptOrWithARankingNumberChangesNothing) {
    const pack::EnginePack& pack = ie::engine_pack();
    const ContextPools pools;
    std::mt19937 draw(2026);
    std::size_t asked = 0;
    for (const Documented& d : documented_questions(pack)) {
        const Answer plain = answer_of(ask_question(pack, d.question));
        const std::string about = pick(draw, pools.about);
        for (const std::string& variant :
             {pick(draw, pools.openers) + " " + d.question,
              pick(draw, pools.headings) + " " + d.question, about + " " + d.question,
              d.question + " " + about, d.question + " " + pick(draw, pools.closings),
              pick(draw, pools.openers) + " " + about + " " + pick(draw, pools.headings) + " " +
                  d.question + " " + pick(draw, pools.closings)}) {
            const json::Value answer = ask_question(pack, variant);
            ++asked;
            EXPECT_EQ(answer_of(answer), plain) << variant << "\n" << json::write_compact(answer);
        }
    }
    EXPECT_GT(asked, 2000u);
}

// "The supplier quoted approx. 12 days.": the abbreviation's point is no
// sentence end, so the number stays qualified and unread; cut there, the
// words before it were set aside and the bare number answered an input.
TEST(ContextSentences, AnAbbreviationPointBeforeANumberClosesNoSentence) {
    const pack::EnginePack& pack = ie::engine_pack();
    const std::vector<std::string> openings = {"The supplier quoted", "The old note said",
                                               "The budget was", "Last time it was"};
    const std::vector<std::string> abbreviations = {"approx.", "ca.", "est.", "no.", "vs."};
    const std::vector<std::string> words = {"days", "units", "periods", "hours", "last time"};
    std::mt19937 draw(7373);
    for (const Documented& d : solved_questions(pack)) {
        const std::string aside = pick(draw, openings) + " " + pick(draw, abbreviations) +
                                  " 7373 " + pick(draw, words) + ".";
        for (const std::string& variant : {aside + " " + d.question, d.question + " " + aside}) {
            const Answer answer = answer_of(ask_question(pack, variant));
            EXPECT_EQ(answer.inputs.find("7373"), std::string::npos) << variant;
            EXPECT_NE(answer.outcome, "SOLVED") << variant;
        }
    }
}

// Between the sentences of a question, context is set aside as it is around them.
TEST(ContextSentences, ContextBetweenSentencesChangesNothing) {
    const pack::EnginePack& pack = ie::engine_pack();
    const ContextPools pools;
    const std::vector<std::array<std::string, 2>> questions = {
        {"For M/M/1: arrival rate = 2 and service rate = 5.", "L = ?"},
        {"EOQ with demand = 1200, ordering cost = 100.", "The holding cost is 6."},
        {"Johnson's rule with machine 1 times = [3, 6, 4, 8].", "Machine 2 times = [7, 2, 5, 4]."},
        {"X-bar and R chart limits with grand mean = 50, average range = 2.",
         "The subgroup size is 5."},
    };
    for (const auto& [first, second] : questions) {
        const Answer plain = answer_of(ask_question(pack, first + " " + second));
        for (const std::vector<std::string>* pool : {&pools.openers, &pools.about, &pools.closings})
            for (const std::string& context : *pool) {
                const std::string variant = first + " " + context + " " + second;
                const json::Value answer = ask_question(pack, variant);
                EXPECT_EQ(answer_of(answer), plain) << variant << "\n" << json::write_compact(answer);
            }
    }
}

// A capability named only in passing is no candidate, and its sentence is
// context: "I read about the EPQ yesterday." before a p chart question
// leaves the p chart question as it is.
TEST(ContextSentences, ANameMentionedInPassingChangesNothing) {
    const pack::EnginePack& pack = ie::engine_pack();
    const std::vector<std::string> names = {"EPQ", "EOQ", "newsvendor", "M/M/1 queue",
                                            "kanban", "ABC analysis", "Little's law"};
    const std::vector<std::string> mentions = {"I read about the {} yesterday.",
                                               "We discussed the {} in the lecture.",
                                               "My friend loves the {}!"};
    std::mt19937 draw(121);
    for (const Documented& d : solved_questions(pack)) {
        const Answer plain = answer_of(ask_question(pack, d.question));
        std::string mention = pick(draw, mentions);
        mention.replace(mention.find("{}"), 2, pick(draw, names));
        for (const std::string& variant : {mention + " " + d.question, d.question + " " + mention}) {
            const json::Value answer = ask_question(pack, variant);
            EXPECT_EQ(answer_of(answer), plain) << variant << "\n" << json::write_compact(answer);
        }
    }
}

// A sentence stating a condition the model tells capabilities apart by is no
// context: written as a sentence of its own it is judged as it is inside a
// clause of the question, whatever the question.
TEST(ContextSentences, AConditionReadsAlikeAsASentenceOrAClause) {
    const pack::EnginePack& pack = ie::engine_pack();
    const std::vector<std::string> conditions = {
        "Production is not instantaneous", "Shortages are allowed",
        "Backorders are permitted",        "Service times are constant",
        "Arrivals are Poisson",            "Lead time varies",
        "Demand is normally distributed",  "Demand is uniform",
        "Service is deterministic",        "The queue has finite capacity"};
    std::mt19937 draw(4);
    std::size_t asked = 0;
    for (const Documented& d : solved_questions(pack)) {
        const std::string& q = d.question;
        if (q.empty() || (q.back() != '.' && q.back() != '?')) continue;
        const std::string condition = pick(draw, conditions);
        std::string clause = condition;
        clause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(clause[0])));
        const std::string sentence = q + " " + condition + ".";
        const std::string inside = q.substr(0, q.size() - 1) + ", and " + clause + q.back();
        const json::Value apart = ask_question(pack, sentence);
        EXPECT_EQ(answer_of(apart), answer_of(ask_question(pack, inside)))
            << sentence << "\n" << inside << "\n" << json::write_compact(apart);
        ++asked;
    }
    EXPECT_GT(asked, 150u);
}

}  // namespace
}  // namespace ko::ask
