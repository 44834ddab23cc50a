// Which later sentences tell that a written value changed without the new
// one, which leave the written values as they are, and which say what a
// quantity now is with "now" before its value.
#include <gtest/gtest.h>

#include <string>

#include "ask/number_words.h"
#include "ask/question_tokens.h"

namespace ko::ask {
namespace {

// The first token of the question's last sentence.
std::size_t last_sentence(const QuestionTokens& tokens) {
    std::size_t first = tokens.size() - 1;
    while (first > 0 && !(tokens[first - 1].kind == TokenKind::Symbol &&
                          std::string_view(".;?!").contains(tokens[first - 1].text)))
        --first;
    return first;
}

TEST(ValueChangeWords, ChangeToldWithoutValue) {
    const struct {
        const char* later;
        bool takes_back;     // the written value no longer holds
        bool leaves_values;  // the written values hold as they are
    } cases[] = {
        {"Demand rose.", true, false},
        {"Update: we added a server.", true, false},
        {"The holding cost per year went up.", true, false},
        {"Annual demand went up.", true, false},
        {"Demand in units per year went up.", true, false},
        {"Demand increased in January.", false, true},
        {"Demand increased earlier this year.", false, true},
        {"Demand increased recently.", false, true},
        {"The holding cost fell during the last quarter.", false, true},
        {"Our costs changed a lot over the years.", false, true},
        {"Demand went up and down over the year.", false, true},
        {"Demand went up and down.", false, true},
        {"Demand rose and fell.", false, true},
        {"The reported demand was reduced for returns.", false, true},
        {"Demand grew, as the values show.", false, true},
        {"Compare with the case where demand doubled.", false, true},
        {"We added a server last year.", false, true},
        {"Demand increased in May.", false, true},
        {"Demand rose over the years.", false, true},
        // "planned" before a noun names the quantity; elsewhere it dates.
        {"The planned production time went up.", true, false},
        {"Planned production time is up 10%.", true, false},
        {"The planned downtime has changed once more.", true, false},
        {"The production time went up as planned.", false, true},
        {"We planned to add a server.", false, false},
        {"The planned production time went up last year.", false, true},
        // Words that look like a time and set none: a modal "may", a unit
        // after "in", "once more", "since" with no time after it.
        {"Demand may have changed.", true, false},
        {"Lead time in days changed.", true, false},
        {"The demand has changed once more.", true, false},
        {"Demand has since gone up.", true, false},
        {"Demand has been revised.", true, false},
        {"Average number in system may have changed.", true, false},
        // A value that only says what the change came to or came by: the
        // value written before no longer holds.
        {"Demand rose to 1500.", true, false},
        {"Demand was cut to 900 units.", true, false},
        {"Demand climbed by 300.", true, false},
        {"Demand is up 20%.", true, false},
        {"Demand went from 1200 to 1500.", true, false},
        {"Demand rose to 1500 last year.", false, false},
        // A value bidden dropped, or the value as written said to hold no
        // longer, named by its "of" or "=".
        {"Forget the holding cost.", true, false},
        {"Please ignore the demand.", true, false},
        {"The holding cost of 6 is wrong.", true, false},
        {"The holding cost of $6 is outdated.", true, false},
        {"The holding cost isn't correct anymore.", true, false},
        {"We ignore nothing.", false, false},
        {"The holding cost is 6 and it is wrong.", false, false},
        // A value of its own or a question is no change told without a value.
        {"Demand increased in 2019.", false, false},
        {"Demand rose to 1500 and the holding cost is 7.", false, false},
        {"Demand rose?", false, false},
        {"Our plant is in Ohio.", false, false},
    };
    for (const auto& c : cases) {
        const QuestionTokens tokens =
            tokenize_question(std::string("EOQ with demand = 1200, holding cost = 6. ") + c.later);
        const std::size_t at = last_sentence(tokens);
        EXPECT_EQ(sentence_changes_value(tokens, at), c.takes_back) << c.later;
        EXPECT_EQ(tells_change_of_no_value(tokens, at), c.leaves_values) << c.later;
    }
}

TEST(ValueChangeWords, CaseOfItsOwnOrOfThePast) {
    const struct {
        const char* later;
        bool supposes;  // a case of its own
        bool past;      // dated in the past, nothing said of now
    } cases[] = {
        {"Suppose repairs took 10 hours.", true, false},
        {"What if the mission time were 600?", true, false},
        {"How would it change with MTTR = 13?", true, false},
        {"Last year repairs took 25 hours.", false, true},
        {"Two years ago repairs took 25 hours.", false, true},
        {"Previously repairs took 25 hours.", false, true},
        {"In the past month repairs took 25 hours.", false, true},
        // "case" as a thing, "last" of no time, and what holds now.
        {"Each case costs $18 to pack.", false, false},
        {"The last repair took 25 hours.", false, false},
        {"Last year repairs took 25 hours; now they take 10.", false, true},
        {"Repairs took 25 hours last year and now take 10.", false, false},
        {"Repairs now take 10 hours.", false, false},
    };
    for (const auto& c : cases) {
        const QuestionTokens tokens =
            tokenize_question(std::string("Availability with MTBF = 800, MTTR = 12. ") + c.later);
        const std::size_t at = first_sentence_end(tokens) + 1;
        EXPECT_EQ(sentence_supposes(tokens, at), c.supposes) << c.later;
        EXPECT_EQ(sentence_dates_past(tokens, at), c.past) << c.later;
    }
}

TEST(ValueChangeWords, NowBeforeTheValue) {
    const struct {
        const char* later;
        const char* words;  // between "now" and the value; nullptr where none says what now is
    } cases[] = {
        {"We now repair in 10 hours.", "repair in"},
        {"There are now 4 servers.", ""},
        {"The MTTR is now 10 hours.", ""},
        {"Now the MTTR is 10.", "the MTTR is"},
        {"We now repair in 10 hours and fail every 500 hours.", "fail every"},
        {"We now fail every 500 hours, and repair takes 10 hours.", "repair takes"},
        // Another value, another case, a time to come, or "now" after the value.
        {"The 3 servers now work 8 hours.", nullptr},
        {"What if the MTTR is now 10?", nullptr},
        {"Now, the MTTR in 2 years will be 10.", nullptr},
        {"The MTTR is 10 now.", nullptr},
    };
    for (const auto& c : cases) {
        const QuestionTokens tokens =
            tokenize_question(std::string("Availability with MTBF = 800, MTTR = 12. ") + c.later);
        std::size_t value = tokens.size();
        for (std::size_t k = last_sentence(tokens); k < tokens.size(); ++k)
            if (tokens[k].kind == TokenKind::Number) value = k;
        ASSERT_LT(value, tokens.size()) << c.later;
        const auto span = now_restates(tokens, value);
        ASSERT_EQ(span.has_value(), c.words != nullptr) << c.later;
        if (!span) continue;
        std::string words;
        for (std::size_t k = span->first; k < span->second; ++k)
            words += (words.empty() ? "" : " ") + tokens[k].text;
        EXPECT_EQ(words, c.words) << c.later;
    }
    // The first sentence has nothing before it to restate.
    const QuestionTokens first = tokenize_question("We now repair in 10 hours.");
    EXPECT_FALSE(now_restates(first, 4).has_value());
}

}  // namespace
}  // namespace ko::ask
