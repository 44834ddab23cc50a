// The answer builder and the ask entry on small hand-built models: the result
// objects and their entry order, the limits, the unanswered documented
// questions, the negating words and the outcome policy's score ratios.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ask/answer_builder.h"
#include "ask/ask_question.h"
#include "json/reader.h"
#include "json/writer.h"

namespace ko::ask {
namespace {

// One required number goes in and one output comes out, and nothing is set that says how to
// compute it. Two procedures made here differ only in key and name, so differences between their
// results come from the words of the question or from the hand-set scores.
pack::ProcedureSpec procedure(const char* key, const char* name) {
    pack::ProcedureSpec p;
    p.key = key;
    p.name = name;
    pack::InputSpec in;
    in.symbol = "weight";
    in.meaning = "widget weight";
    in.type = "number";
    in.kind = "number";
    in.required = true;
    p.inputs.push_back(in);
    pack::OutputSpec out;
    out.symbol = "cost";
    out.meaning = "widget shipping cost";
    p.outputs.push_back(out);
    p.primary = "cost";
    return p;
}

pack::EnginePack small_model() {
    pack::EnginePack pack;
    pack.procedures.push_back(procedure("p_ship", "Widget shipping"));
    pack.procedures.push_back(procedure("p_store", "Widget storage"));
    // The index stores positions in `procedures`, so it is built after the last push and has to be
    // rebuilt if a test adds or reorders procedures.
    for (std::size_t i = 0; i < pack.procedures.size(); ++i)
        pack.procedure_index[pack.procedures[i].key] = i;
    // The two questions end in different marks, "." and "!". Tests that ask them with "?" rely on
    // the final mark not counting in the match.
    for (const char* form : {R"({"q": "Widget shipping with weight = 5.", "outcome": "NEEDS_INPUT"})",
                             R"({"q": "Widget storage with weight = 5!", "outcome": "NEEDS_INPUT"})"})
        pack.forms.push_back(*json::parse(form));
    return pack;
}

std::string text(const json::Value& v) { return json::write_compact(v); }

// Puts a space after each key, the last one included, so the expected strings end in a space.
// Comparing the joined text checks the order of the entries as well as their presence.
std::string keys(const json::Value& v) {
    std::string out;
    for (const json::Member& m : *v.as_object()) out += m.key + " ";
    return out;
}

// The entry must exist and hold a string, since neither pointer is checked. The reference points
// into `v`: bind it to a name only when `v` is itself a named value, because a temporary result is
// gone after the full expression.
const std::string& member(const json::Value& v, const char* key) {
    return *v.as_object()->find(key)->as_string();
}

// With the default arguments this is a complete reading: nothing needed, nothing unread, no
// doubts. Target and inputs are left for the test to fill in.
Reading reading(const char* key, float score, std::vector<std::string> needs = {},
                std::uint64_t unread = 0, std::vector<std::string> doubts = {}) {
    Reading r;
    r.key = key;
    r.score = score;
    r.needs = std::move(needs);
    r.unread = unread;
    r.doubts = std::move(doubts);
    return r;
}

TEST(AnswerBuilder, APlainResultHoldsItsEntriesInOrder) {
    EXPECT_EQ(text(ask_result_base("OUT_OF_SCOPE", "no")),
              R"({"outcome":"OUT_OF_SCOPE","capability":null,"inputs":{},"target":null,"message":"no"})");
}

TEST(AnswerBuilder, AnIncompleteReadingNamesEveryReasonAndComputesNothing) {
    const pack::EnginePack pack = small_model();
    struct Case {
        Reading r;
        const char* needs;
        const char* notes;
    };
    // The first case joins two kinds of reason with "; ", the missing inputs before the count of
    // unplaced values. The second has no needs and nothing unread, so it shows that a doubt alone
    // is enough to hold the answer back.
    const Case cases[] = {
        {reading("p_ship", 1, {"a", "b"}, 1), R"(["a","b"])",
         "it needs: a, b; 1 stated value(s) could not be placed"},
        {reading("p_ship", 1, {}, 0, {"the wording 'not' is not read by this reader"}), "[]",
         "the wording 'not' is not read by this reader"},
    };
    for (const Case& c : cases) {
        const json::Value r = build_answer(pack, c.r, "reader", {});
        // The list has no "answer" entry, which is how the test sees that nothing was computed.
        // "alternatives" is absent too, because an empty list was passed in.
        EXPECT_EQ(keys(r), "capability name kind inputs target request reading outcome needs message ");
        EXPECT_EQ(member(r, "outcome"), "NEEDS_INPUT");
        EXPECT_EQ(text(*r.as_object()->find("needs")), c.needs);
        EXPECT_EQ(member(r, "message"),
                  std::string("This looks like Widget shipping, but the question could not be read "
                              "completely (") +
                      c.notes + "). Check the inputs and solve it from the form.");
    }
}

TEST(AnswerBuilder, AProcedureRequestHasNoTargetAndAnUnknownKeyNoName) {
    const pack::EnginePack pack = small_model();
    Reading r = reading("p_ship", 1);
    r.target = "cost";
    r.inputs.push_back({"weight", coerce::GivenValue::real(2400.0)});
    r.inputs.push_back({"extra", coerce::GivenValue::real(1.0)});
    // States "weight" a second time. The request below shows that the later value 3.0 replaces
    // 2400.0 while the entry keeps its first place, ahead of "extra".
    r.inputs.push_back({"weight", coerce::GivenValue::real(3.0)});
    json::Value answer = build_answer(pack, r, "form", build_alternatives(pack, {"p_store", "zz"}));
    EXPECT_EQ(keys(answer),
              "capability name kind inputs target request reading alternatives outcome message answer ");
    // The request carries a null target even though the reading asked for "cost"; the target
    // appears only in the outer entry checked next.
    EXPECT_EQ(text(*answer.as_object()->find("request")),
              R"({"key":"p_ship","inputs":{"weight":3.0,"extra":1.0},"target":null})");
    EXPECT_EQ(member(answer, "target"), "cost");
    EXPECT_EQ(text(*answer.as_object()->find("alternatives")),
              R"([{"capability":"p_store","name":"Widget storage"},{"capability":"zz","name":""}])");
    // Removing the answer must leave the other entries and their order untouched, so the same key
    // list is expected without its last word.
    remove_answer_entry(answer);
    EXPECT_EQ(keys(answer),
              "capability name kind inputs target request reading alternatives outcome message ");

    // A key the model lacks still gives a well-formed result: name and kind are empty strings
    // rather than missing entries, and the outcome says the input is invalid.
    const json::Value unknown = build_answer(pack, reading("zz", 1), "reader", {});
    EXPECT_EQ(member(unknown, "name"), "");
    EXPECT_EQ(member(unknown, "kind"), "");
    EXPECT_EQ(member(unknown, "outcome"), "INVALID_INPUT");
    EXPECT_EQ(member(unknown, "message"), "unknown capability 'zz'");
}

TEST(AskQuestion, TheLimitsCountCharactersAndTokens) {
    const pack::EnginePack pack = small_model();
    const std::string longest(1000, 'x');
    std::string two_thousand;
    // 1000 two-byte characters plus 1000 "x" make 2000 characters but 3000 bytes. A limit counted
    // in bytes would refuse this text, so the pair of checks below fixes both the unit and the
    // exact edge: 2000 passes, 2001 does not.
    for (int i = 0; i < 1000; ++i) two_thousand += "\xc3\xa9";  // é, two bytes each
    two_thousand += longest;
    EXPECT_NE(member(ask_question(pack, two_thousand), "message"),
              "The question is longer than 2000 characters.");
    EXPECT_EQ(member(ask_question(pack, two_thousand + "x"), "message"),
              "The question is longer than 2000 characters.");
    std::string many;
    // 400 words of one letter and a space are only 800 characters, well inside the character
    // limit, so the refusal must come from the number of tokens.
    for (int i = 0; i < 400; ++i) many += "w ";
    EXPECT_EQ(member(ask_question(pack, many), "message"), "The question is too long to read.");
    // White space alone is treated as no question, while a lone "?" counts as a question that
    // matches no capability and gets a different message.
    EXPECT_EQ(member(ask_question(pack, " \n\t "), "message"),
              "Type a question, e.g. one of the documented examples.");
    EXPECT_EQ(member(ask_question(pack, "?"), "message"),
              "No capability of this model matches these words. Search the capabilities or use "
              "one of the documented examples.");
}

TEST(AskQuestion, UnansweredDocumentedQuestionsEndInTheirStoredOutcome) {
    pack::EnginePack pack = small_model();
    const json::Value one = ask_question(pack, "Widget shipping with weight = 5?");
    EXPECT_EQ(text(one),
              R"({"outcome":"NEEDS_INPUT","capability":null,"inputs":{},"target":null,"message":"This documented question is not answered by the package: see the capability's guide for what it computes.","reading":"form"})");
    // Adds the same question with another stored outcome. With NEEDS_INPUT and OUT_OF_SCOPE both
    // on record, neither is chosen: the result is AMBIGUOUS, with an empty list of alternatives.
    pack.forms.push_back(*json::parse(R"({"q": "Widget shipping with weight = 5.", "outcome": "OUT_OF_SCOPE"})"));
    const json::Value two = ask_question(pack, "Widget shipping with weight = 5?");
    EXPECT_EQ(member(two, "outcome"), "AMBIGUOUS");
    EXPECT_EQ(text(*two.as_object()->find("alternatives")), "[]");
}

TEST(AskQuestion, ANegatingWordCastsDoubtOnEveryReading) {
    const pack::EnginePack pack = small_model();
    const json::Value r = ask_question(pack, "widget shipping cost, not counter-clockwise, without weight 5");
    EXPECT_EQ(member(r, "outcome"), "NEEDS_INPUT") << text(r);
    const std::string& message = member(r, "message");
    EXPECT_NE(message.find("the wording 'not' is not read by this reader"), std::string::npos)
        << message;
    // The quotes are part of the search, since a doubt names its word in that form. "without" is
    // in the question too, but the message must not report it.
    EXPECT_EQ(message.find("'without'"), std::string::npos) << message;
}

// The environment variable belongs to the whole process, so it is set before the call and removed
// afterwards; left in place, it would make later tests write traces. Only what is written to
// stderr between the two capture calls is returned, and the answer itself is dropped.
std::string trace_of(const pack::EnginePack& pack, const char* setting, const char* question) {
    setenv("KO_ASK_DEBUG", setting, 1);
    testing::internal::CaptureStderr();
    (void)ask_question(pack, question);
    std::string trace = testing::internal::GetCapturedStderr();
    unsetenv("KO_ASK_DEBUG");
    return trace;
}

// The reading has no needs and no unread value, yet its line says "complete false": the doubt
// about "not" decides that, even with the word in quotation marks. The settings "1 " and "true"
// must write nothing, so the value is compared whole rather than tested for being set.
TEST(AskQuestion, TheTraceWritesOneLinePerReadingOnlyWhenAskedForExactly) {
    const pack::EnginePack pack = small_model();
    const char* question = "widget shipping cost for weight 5, \"not\" quoted";
    // The question writes the whole name of one capability: only it is read.
    EXPECT_EQ(trace_of(pack, "1", question),
              "p_ship                                   score  16.125 complete false needs [] "
              "unread 0 doubt [\"the wording 'not' is not read by this reader\"] target "
              "Some(\"cost\")\n");
    EXPECT_EQ(trace_of(pack, "1 ", question), "");
    EXPECT_EQ(trace_of(pack, "true", question), "");
}

// Hands finished readings straight to the policy with an empty index, so the scores are exactly
// those written here. INTERNAL_ERROR marks the cases where the policy went on to answer, because
// the small model gives it nothing to compute with; AMBIGUOUS marks those where it offered a
// choice.
TEST(OutcomePolicy, ScoreRatiosDecideBetweenAnsweringAndOfferingAChoice) {
    const pack::EnginePack pack = small_model();
    const ReaderIndex index;
    struct Case {
        std::vector<Reading> readings;
        const char* outcome;
        const char* message;
    };
    // Each pair lies on either side of a limit. For an incomplete leader, 10 / 6 is about 1.67 and
    // leads to a choice, while 10 / 8.9 is about 1.12 and the complete reading is answered. For
    // two complete readings, 10 / 8.4 is about 1.19 and they compete, while 10 / 8 is 1.25 and the
    // first wins.
    const Case cases[] = {
        // An incomplete reading 1.5 times ahead of the complete one.
        {{reading("p_store", 10, {"weight"}), reading("p_ship", 6)}, "AMBIGUOUS",
         "This could be Widget storage or Widget shipping: choose one."},
        {{reading("p_store", 10, {"weight"}), reading("p_ship", 8.9f)}, "INTERNAL_ERROR", nullptr},
        // Two complete readings within 1.2 of each other compete.
        {{reading("p_ship", 10), reading("p_store", 8.4f)}, "AMBIGUOUS",
         "This question can be read by several capabilities (p_ship, p_store): choose one."},
        {{reading("p_ship", 10), reading("p_store", 8)}, "INTERNAL_ERROR", nullptr},
    };
    for (const Case& c : cases) {
        std::vector<Reading> readings = c.readings;
        // Gives both readings the required weight, so a missing value cannot be what separates
        // them. The `needs` list stays as the case wrote it, and that list is what makes a reading
        // incomplete here.
        for (Reading& r : readings) r.inputs.push_back({"weight", coerce::GivenValue::real(5.0)});
        const json::Value r = judge_readings(pack, index, {}, readings, {});
        EXPECT_EQ(member(r, "outcome"), c.outcome) << text(r);
        if (c.message) {
            EXPECT_EQ(member(r, "message"), c.message);
            EXPECT_EQ(r.as_object()->find("answer"), nullptr);
            // The message names both capabilities, but the list of alternatives holds just one of
            // them.
            EXPECT_EQ(r.as_object()->find("alternatives")->as_array()->size(), 1u);
        }
    }
    // Asking for the same output, 2 x 8 >= 10 competes.
    std::vector<Reading> same = {reading("p_ship", 10), reading("p_store", 8)};
    // The scores repeat the last case above, which was answered. Only the shared target is new, so
    // it alone widens the limit from 1.2 to 2 and turns the result into a choice.
    for (Reading& r : same) r.target = "cost";
    EXPECT_EQ(member(judge_readings(pack, index, {}, same, {}), "outcome"), "AMBIGUOUS");

    // With no readings at all there is nothing to rank, and the note passed in last appears in
    // brackets in the message.
    const json::Value none = judge_readings(pack, index, {}, {}, {"a note"});
    EXPECT_EQ(member(none, "message"),
              "No capability of this model reads this question (a note). Search the "
              "capabilities, or use a documented example.");
}

}  // namespace
}  // namespace ko::ask
