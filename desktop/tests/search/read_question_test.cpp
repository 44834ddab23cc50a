/*
 * Checks how a typed question becomes either a reading, with its capability, inputs and
 * alternatives, or a card saying it was not read. Most tests feed fixed JSON through a fake
 * engine: the trimmed question goes to the reader, whose answer decides between the two outcomes,
 * and the search supplies the reading's score or, when the reader offers no alternatives, the
 * card's suggestions. The fake records what it was asked, so tests can also check that a call was
 * not made. The last three tests run the carried model itself.
 */
#include "search/read_question.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/model_index.h"
#include "json/reader.h"

namespace korvel::desktop {
namespace {

// Stand-ins for the engine: a reader answering every question with one JSON
// text, and a search answering every query with another; both record what they
// were asked.
struct FakeEngine {
    // The search answers with an empty list by default, so tests that don't care about scores or
    // suggestions can leave it out.
    explicit FakeEngine(std::string answer_json, std::string search_json = "[]")
        : answer(std::move(answer_json)), hits(std::move(search_json)) {}

    std::string answer;
    std::string hits;
    std::vector<std::string> questions;
    std::vector<std::pair<std::string, std::size_t>> searches;

    // The returned function holds a pointer to this object, so the object must stay in place while
    // the function is in use. The same goes for search().
    [[nodiscard]] QuestionReader reader() {
        return [this](std::string_view question) {
            questions.emplace_back(question);
            // Broken JSON in a test's own answer is reported as a failure here, and a default
            // value is returned so that the call can still finish.
            auto value = ko::json::parse(answer);
            EXPECT_TRUE(value.has_value()) << answer;
            return value ? std::move(*value) : ko::json::Value();
        };
    }
    // Hands back the raw text without parsing it, so malformed search results reach the code under
    // test. The limit is recorded but not applied.
    [[nodiscard]] CapabilitySearch search() {
        return [this](std::string_view query, std::size_t limit) {
            searches.emplace_back(std::string(query), limit);
            return hits;
        };
    }
    [[nodiscard]] QuestionOutcome read(std::string_view question) {
        return read_question_with(question, reader(), search());
    }
};

// Uses EXPECT, since ASSERT returns without a value and cannot be used in a function like this
// one. On the wrong outcome the test is marked failed and goes on with an empty reading, so
// callers must check sizes before they index.
QuestionReading reading_of(QuestionOutcome outcome) {
    EXPECT_TRUE(std::holds_alternative<QuestionReading>(outcome));
    QuestionReading* reading = std::get_if<QuestionReading>(&outcome);
    return reading != nullptr ? std::move(*reading) : QuestionReading{};
}

// The counterpart of reading_of for questions left unread, with the same empty fallback after a
// failure.
UnreadQuestion card_of(QuestionOutcome outcome) {
    EXPECT_TRUE(std::holds_alternative<UnreadQuestion>(outcome));
    UnreadQuestion* card = std::get_if<UnreadQuestion>(&outcome);
    return card != nullptr ? std::move(*card) : UnreadQuestion{};
}

// Keeps order and repeats, so comparing the result checks ranking, dropping and cutting in one
// step.
std::vector<std::string> keys_of(const std::vector<CapabilityHit>& hits) {
    std::vector<std::string> keys;
    for (const CapabilityHit& hit : hits)
        keys.push_back(hit.key);
    return keys;
}

// A capability the model index lists, with its name and topic there.
struct ListedCap {
    std::string key;
    std::string name;
    std::string topic;
};

// Takes names from the index itself, so the tests hold when its texts change. It needs a first
// model whose first topic has a capability.
ListedCap listed_cap() {
    const IndexTopic& topic = model_index().front().topics.front();
    return {topic.caps.front().key, topic.caps.front().name, topic.name};
}

TEST(ReadQuestion, BlankQuestionsGetTheCardWithoutAskingTheReader) {
    // The last text mixes ASCII blanks with a no-break space and an ideographic space, so trimming
    // has to know more than ASCII.
    for (const char* blank : {"", "   ", "\t\n\u00a0\u3000"}) {
        SCOPED_TRACE(blank);
        // The reader would name a capability if asked, so an unread card together with empty
        // records shows that the blank check comes first.
        FakeEngine engine{R"({"capability":"k"})"};
        const UnreadQuestion card = card_of(engine.read(blank));
        EXPECT_EQ(card.message, BLANK_QUESTION_MESSAGE);
        EXPECT_TRUE(card.closest.empty());
        EXPECT_TRUE(engine.questions.empty());
        EXPECT_TRUE(engine.searches.empty());
    }
}

TEST(ReadQuestion, AReadingTakesEveryFieldOfTheReadersAnswer) {
    // One answer carries each field at once, along with values to be passed over: top-level inputs
    // beside the request's, and needs that are not texts. The search lists the read key twice with
    // different scores.
    FakeEngine engine{
        R"({
        "capability": "k_read", "name": "Read capability",
        "request": {"inputs": {"D": "2400 units", "S": 50, "fifo": true, "xs": [1, 2, 3], "none": null},
                    "target": "Q"},
        "inputs": {"ignored": 1},
        "alternatives": [{"capability": "k_other", "name": "Other"}],
        "outcome": "SOLVED", "message": "Read as the capability.",
        "needs": ["H", 7, null, "c"],
        "answer": {"value": 1}
    })",
        R"([{"key":"k_first","score":9.5},{"key":"k_read","score":0.1},{"key":"k_read","score":3}])"};
    const QuestionReading reading = reading_of(engine.read("  \u00a0what is Q? \t"));
    // Both ends are trimmed, the no-break space included, before the question reaches the reader
    // or the search.
    ASSERT_EQ(engine.questions, std::vector<std::string>{"what is Q?"});
    EXPECT_EQ(engine.searches,
              (std::vector<std::pair<std::string, std::size_t>>{{"what is Q?", 20}}));

    EXPECT_EQ(reading.hit.key, "k_read");
    EXPECT_EQ(reading.hit.name, "Read capability");
    EXPECT_EQ(reading.hit.topic, "");
    EXPECT_EQ(reading.hit.model_id, "industrial_engineering");
    EXPECT_EQ(reading.hit.model_display, "Industrial Engineering and Supply Chain");
    EXPECT_EQ(reading.hit.score, 0.1F);  // the first hit for the key
    // Stops here if the count is wrong, because the loop below indexes five entries.
    ASSERT_EQ(reading.inputs.size(), 5U);
    // Each row is name, value and unit. The text "2400 units" is split into 2400 and its unit, a
    // list is joined with commas, and null gives an empty value while its name stays. The order is
    // that of the JSON.
    const std::vector<std::vector<std::string>> inputs = {{"D", "2400", "units"},
                                                          {"S", "50", ""},
                                                          {"fifo", "true", ""},
                                                          {"xs", "1, 2, 3", ""},
                                                          {"none", "", ""}};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reading.inputs[i].name, inputs[i][0]);
        EXPECT_EQ(reading.inputs[i].value, inputs[i][1]);
        EXPECT_EQ(reading.inputs[i].unit, inputs[i][2]);
    }
    EXPECT_EQ(reading.target, "Q");
    EXPECT_EQ(keys_of(reading.alternatives), std::vector<std::string>{"k_other"});
    EXPECT_EQ(reading.alternatives[0].score, 0.0F);
    EXPECT_EQ(reading.outcome, "SOLVED");
    EXPECT_EQ(reading.message, "Read as the capability.");
    // The number and the null are dropped and the texts keep their order.
    EXPECT_EQ(reading.needs, (std::vector<std::string>{"H", "c"}));
    EXPECT_TRUE(reading.answered);
}

TEST(ReadQuestion, ReadingsNameTheCapabilityAsTheModelIndexDoes) {
    const ListedCap cap = listed_cap();
    // The key is pasted into the JSON unescaped, which works as long as it holds no quote or
    // backslash.
    FakeEngine engine{R"({"capability":")" + cap.key + R"(","name":"engine name",
                         "alternatives":[{"capability":"k_unlisted"},{"capability":"k_named","name":"Named"}]})"};
    const QuestionReading reading = reading_of(engine.read("index names"));
    EXPECT_EQ(reading.hit.name, cap.name);
    EXPECT_EQ(reading.hit.topic, cap.topic);
    ASSERT_EQ(reading.alternatives.size(), 2U);
    // An unlisted alternative without a name shows its key; one with a name keeps the reader's.
    EXPECT_EQ(reading.alternatives[0].name, "k_unlisted");
    EXPECT_EQ(reading.alternatives[1].name, "Named");
}

TEST(ReadQuestion, AlternativesDropTheReadingAndRepeatsAndKeepSix) {
    struct Case {
        const char* name;
        const char* alternatives;
        std::vector<std::string> keys;
    };
    // In the second case "c", the capability read, and the repeated "2" are dropped, leaving
    // seven, of which six stay. Cutting to six before dropping would leave just 1, 2, 3 and 4.
    const Case cases[] = {
        {"the capability read and repeats",
         R"([{"capability":"a"},{"capability":"c"},{"capability":"b"},{"capability":"a","name":"again"}])",
         {"a", "b"}},
        {"more than six, counted after dropping",
         R"([{"capability":"c"},{"capability":"1"},{"capability":"2"},{"capability":"2"},{"capability":"3"},
             {"capability":"4"},{"capability":"5"},{"capability":"6"},{"capability":"7"}])",
         {"1", "2", "3", "4", "5", "6"}},
        {"entries without a text capability",
         R"([{"name":"no key"},{"capability":7},"c",null,{"capability":"kept"}])",
         {"kept"}},
        {"not an array", R"({"capability":"a"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEngine engine{std::string(R"({"capability":"c","alternatives":)") + c.alternatives +
                          "}"};
        EXPECT_EQ(keys_of(reading_of(engine.read("alternatives")).alternatives), c.keys);
    }
}

TEST(ReadQuestion, InputsComeFromTheRequestElseTheTopLevel) {
    struct Case {
        const char* name;
        const char* answer;
        std::vector<std::string> names;
    };
    // The request's inputs are taken whenever they are an object, even an empty one. If they are
    // missing or of another type, the top-level inputs are used under the same condition. The two
    // are not merged, and repeated names within one object are both kept.
    const Case cases[] = {
        {"request inputs",
         R"({"capability":"c","request":{"inputs":{"a":1}},"inputs":{"b":2}})",
         {"a"}},
        {"request without inputs",
         R"({"capability":"c","request":{"target":"x"},"inputs":{"b":2}})",
         {"b"}},
        {"request inputs not an object",
         R"({"capability":"c","request":{"inputs":[1]},"inputs":{"b":2}})",
         {"b"}},
        {"request not an object",
         R"({"capability":"c","request":"r","inputs":{"b":2,"c":3}})",
         {"b", "c"}},
        {"empty request inputs win",
         R"({"capability":"c","request":{"inputs":{}},"inputs":{"b":2}})",
         {}},
        {"neither", R"({"capability":"c","inputs":[["b",2]]})", {}},
        {"a repeated name is kept twice",
         R"({"capability":"c","inputs":{"b":2,"b":3}})",
         {"b", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEngine engine{c.answer};
        std::vector<std::string> names;
        for (const ReadInput& input : reading_of(engine.read("inputs")).inputs)
            names.push_back(input.name);
        EXPECT_EQ(names, c.names);
    }
}

// A key of the wrong type is treated like a missing one and does not spoil the reading. The name 5
// is no text, so the capability's key takes its place.
TEST(ReadQuestion, MissingOrMistypedKeysReadAsEmptyAbsentOrFalse) {
    FakeEngine engine{
        R"({"capability":"c","name":5,"request":{"target":null},"outcome":1,"message":null,
                         "needs":"H","answer":null})"};
    const QuestionReading reading = reading_of(engine.read("mistyped"));
    EXPECT_EQ(reading.hit.name, "c");
    EXPECT_FALSE(reading.target.has_value());
    EXPECT_EQ(reading.outcome, "");
    EXPECT_EQ(reading.message, "");
    EXPECT_TRUE(reading.needs.empty());
    EXPECT_TRUE(reading.inputs.empty());
    EXPECT_TRUE(reading.alternatives.empty());
    EXPECT_FALSE(reading.answered);
}

TEST(ReadQuestion, OnlyAComputedAnswerThatIsNotAmbiguousCountsAsAnswered) {
    struct Case {
        const char* members;
        bool answered;
    };
    // What counts is an answer that is present and not null, so 0 and false are answers too, even
    // when the outcome is NEEDS_INPUT. AMBIGUOUS overrides any answer.
    const Case cases[] = {
        {R"("outcome":"SOLVED","answer":{"value":1})", true},
        {R"("outcome":"NEEDS_INPUT","answer":0)", true},
        {R"("answer":false)", true},
        {R"("outcome":"AMBIGUOUS","answer":{"value":1})", false},
        {R"("outcome":"SOLVED","answer":null)", false},
        {R"("outcome":"SOLVED")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        FakeEngine engine{std::string(R"({"capability":"c",)") + c.members + "}"};
        EXPECT_EQ(reading_of(engine.read("answered")).answered, c.answered);
    }
}

TEST(ReadQuestion, TheReadingsScoreIsItsScoreInTheSearchOrZero) {
    struct Case {
        const char* name;
        const char* hits;
        float score;
    };
    // Whatever is wrong with the search, the reading survives with score zero. Entries without a
    // usable key are skipped and the scan goes on, so the good hit after them still counts. The
    // 1e400 is beyond the range of a double and must not come through as infinity.
    const Case cases[] = {
        {"among the hits", R"([{"key":"x","score":5},{"key":"c","score":2.675}])", 2.675F},
        {"not among the 20 best", R"([{"key":"x","score":5}])", 0.0F},
        {"score not a number", R"([{"key":"c","score":"2"}])", 0.0F},
        {"score not finite", R"([{"key":"c","score":1e400}])", 0.0F},
        {"key not a text before a good hit",
         R"([{"key":["c"],"score":4},"c",{"key":"c","score":1}])", 1.0F},
        {"search not JSON", R"([{"key":"c","score":1)", 0.0F},
        {"search not an array", R"({"key":"c","score":1})", 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEngine engine{R"({"capability":"c"})", c.hits};
        EXPECT_EQ(reading_of(engine.read("scored")).hit.score, c.score);
    }
}

TEST(ReadQuestion, UnreadQuestionsShowTheReadersMessageOnlyWhenAmbiguousOrRefusedWhole) {
    struct Case {
        const char* answer;
        std::string message;
    };
    const std::string unread(UNREAD_QUESTION_MESSAGE);
    // The reader's message is shown for AMBIGUOUS, and for INVALID_INPUT when the answer has no
    // "reading" member. Either way an empty message gives the standard text, as do the other
    // outcomes, TOO_LONG among them. A capability that is not a text counts as none, so 7 still
    // leads to a card.
    const Case cases[] = {
        {R"({"capability":null,"outcome":"AMBIGUOUS","message":"Two readings compete."})",
         "Two readings compete."},
        {R"({"outcome":"AMBIGUOUS","message":""})", unread},
        {R"({"outcome":"AMBIGUOUS"})", unread},
        {R"({"outcome":"OUT_OF_SCOPE","message":"Not in the model."})", unread},
        {R"({"outcome":"TOO_LONG","message":"The question is too long."})", unread},
        {R"({"capability":null,"outcome":"INVALID_INPUT","message":"The question is longer than 2000 characters."})",
         "The question is longer than 2000 characters."},
        {R"({"capability":null,"outcome":"INVALID_INPUT","message":"The question is too long to read."})",
         "The question is too long to read."},
        {R"({"capability":null,"outcome":"INVALID_INPUT","message":""})", unread},
        {R"({"capability":null,"outcome":"INVALID_INPUT","message":"Not answered.","reading":"form"})",
         unread},
        {R"({"capability":7,"outcome":"AMBIGUOUS","message":"Two."})", "Two."},
        {"null", unread},
        {"[]", unread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The search has a hit to offer, which shows that suggestions do not alter the message.
        FakeEngine engine{c.answer, R"([{"key":"s","score":1}])"};
        EXPECT_EQ(card_of(engine.read("unread message")).message, c.message);
    }
}

TEST(ReadQuestion, UnreadCardsListTheReadersAlternativesInOrderCutToSix) {
    const ListedCap cap = listed_cap();
    FakeEngine engine{
        R"({"capability":null,"alternatives":[{"capability":"a","name":"A"},{"capability":"a"},
                         {"capability":")" +
        cap.key + R"("},{"capability":"b"},{"capability":"c"},
                         {"capability":"d"},{"capability":"e"}]})"};
    const UnreadQuestion card = card_of(engine.read("closest from the reader"));
    // Seven alternatives are cut to the first six, so "e" is lost. Unlike a reading's
    // alternatives, repeats stay: "a" appears twice and takes up two places.
    EXPECT_EQ(keys_of(card.closest), (std::vector<std::string>{"a", "a", cap.key, "b", "c", "d"}));
    EXPECT_EQ(card.closest[0].name, "A");
    EXPECT_EQ(card.closest[1].name, "a");
    EXPECT_EQ(card.closest[2].name, cap.name);
    EXPECT_EQ(card.closest[2].topic, cap.topic);
    // These suggestions come from the reader, which gives no scores, so they stay at zero and the
    // search is not needed.
    for (const CapabilityHit& hit : card.closest)
        EXPECT_EQ(hit.score, 0.0F);
    EXPECT_TRUE(engine.searches.empty());
}

TEST(ReadQuestion, UnreadCardsWithoutAlternativesFallBackToTheSearch) {
    // The single alternative has no key, so it does not count and the search is asked. The fake
    // returns seven hits despite the limit of six, unsorted.
    FakeEngine engine{
        R"({"capability":null,"alternatives":[{"name":"no key"}]})",
        R"([{"key":"1","score":1},{"key":"2","score":7},{"key":"3","score":3},{"key":"4","score":4},
                         {"key":"5","score":5},{"key":"6","score":6},{"key":"7","score":2}])"};
    const UnreadQuestion card = card_of(engine.read(" fallback search \u00a0"));
    // The search takes the question trimmed at both ends, and the card's limit.
    EXPECT_EQ(engine.searches,
              (std::vector<std::pair<std::string, std::size_t>>{{"fallback search", 6}}));
    // Sorted by score first and cut to six afterwards. Cutting first would lose key "7" with score
    // 2 and keep key "1" with score 1.
    EXPECT_EQ(keys_of(card.closest), (std::vector<std::string>{"2", "6", "5", "4", "3", "7"}));
    EXPECT_EQ(card.closest[0].score, 7.0F);
    EXPECT_EQ(card.message, UNREAD_QUESTION_MESSAGE);
}

TEST(ReadQuestion, TheCarriedModelReadsAWorkedExample) {
    // No fakes here: the question goes through the real reader and search.
    const QuestionReading reading =
        reading_of(read_question("Break-even point with fixed costs = 10000, selling price = 25, "
                                 "variable cost per unit = 15."));
    EXPECT_EQ(reading.hit.key, "ie_break_even");
    EXPECT_EQ(reading.hit.model_display, "Industrial Engineering and Supply Chain");
    EXPECT_FALSE(reading.hit.topic.empty());
    // A score above zero shows that the search found the capability too, since a reading missing
    // from the hits gets zero.
    EXPECT_GT(reading.hit.score, 0.0F);
    EXPECT_EQ(reading.inputs.size(), 3U);
    EXPECT_TRUE(reading.answered);
    for (const CapabilityHit& other : reading.alternatives)
        EXPECT_NE(other.key, "ie_break_even");
}

TEST(ReadQuestion, TheCarriedModelRefusesAnOverLongQuestionInItsOwnWords) {
    // The text before the filler is 30 characters long, so the question has 2030, over the limit
    // of 2000 that the message names.
    const std::string question = "EOQ with annual demand = 1200 " + std::string(2000, 'x');
    const UnreadQuestion card = card_of(read_question(question));
    EXPECT_EQ(card.message, "The question is longer than 2000 characters.");
    EXPECT_LE(card.closest.size(), 6U);
}

// Checks just that there is some message and no more than six suggestions, so the test does not
// depend on how the model ranks unrelated words.
TEST(ReadQuestion, TheCarriedModelLeavesNonsenseUnread) {
    const UnreadQuestion card = card_of(read_question("purple elephants sing quietly"));
    EXPECT_FALSE(card.message.empty());
    EXPECT_LE(card.closest.size(), 6U);
}

}  // namespace
}  // namespace korvel::desktop
