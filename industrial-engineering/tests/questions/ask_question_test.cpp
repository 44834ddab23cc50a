// Every documented question of the carried model asked as the user types it:
// it ends in its stored outcome (an answered one only once its procedure is
// built, INTERNAL_ERROR until then), an answered one reads through its form
// with its own inputs, and every check question reads the inputs it states.
#include <gtest/gtest.h>

#include <string>

#include "ask/ask_question.h"
#include "ask/form_check.h"
#include "json/writer.h"
#include "lib/engine_pack.h"
#include "procedures/capability_table.h"
#include "support/answer_fields.h"

namespace ko::ask {
namespace {

using ko::ask::testing::text_of;

// The inputs the answer read agree with the stated ones, name by name.
void expect_inputs(const json::Value& answer, const json::Value& stated_value,
                   const std::string& where) {
    const json::Object& read = *answer.as_object()->find("inputs")->as_object();
    const json::Object& stated = *stated_value.as_object();
    ASSERT_EQ(read.size(), stated.size()) << where << "\n" << json::write_compact(answer);
    for (const json::Member& member : read) {
        const json::Value* want = stated.find(member.key);
        ASSERT_NE(want, nullptr) << where << ": " << member.key;
        EXPECT_TRUE(values_agree(member.value, *want, false))
            << where << ": " << member.key << " read " << json::write_compact(member.value)
            << ", stated " << json::write_compact(*want);
    }
}

TEST(CarriedQuestions, EveryDocumentedQuestionEndsAsDocumented) {
    const pack::EnginePack& pack = ie::engine_pack();
    std::size_t solved = 0, unanswered = 0, checks = 0;
    for (const json::Value& entry : pack.forms) {
        const std::string& question = text_of(entry, "q");
        const std::string& stored = text_of(entry, "outcome");
        const json::Value answer = ask_question(pack, question);
        EXPECT_EQ(text_of(answer, "reading"), "form") << question << "\n"
                                                      << json::write_compact(answer);
        if (stored != "SOLVED") {
            ++unanswered;
            EXPECT_EQ(text_of(answer, "outcome"), stored.empty() ? "UNRECOGNIZED_FORMAT" : stored)
                << question;
            continue;
        }
        ++solved;
        const std::string& key = text_of(entry, "key");
        const ie::procedures::CapabilityEntry* built = ie::procedures::find_capability_entry(key);
        const bool computes = built && built->body;
        EXPECT_EQ(text_of(answer, "outcome"), computes ? "SOLVED" : "INTERNAL_ERROR")
            << question << "\n"
            << json::write_compact(answer);
        EXPECT_EQ(text_of(answer, "capability"), key) << question;
        expect_inputs(answer, *entry.as_object()->find("inputs"), question);
        for (const json::Value& check : *entry.as_object()->find("checks")->as_array()) {
            ++checks;
            const std::string& check_q = text_of(check, "q");
            expect_inputs(ask_question(pack, check_q), *check.as_object()->find("inputs"),
                          check_q);
        }
    }
    EXPECT_EQ(solved + unanswered, 456u);
    EXPECT_EQ(checks, 1016u);
}

}  // namespace
}  // namespace ko::ask
