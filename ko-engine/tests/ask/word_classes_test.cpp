// The shared word tests of the question readers: the asked phrase, the words
// around a stated value and their scores, and the words that can name a list.
#include "ask/word_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ko::ask {
namespace {

// Puts one space between words, so a whole word list can be compared as one string; an empty list
// gives "".
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

TEST(WordTables, SizesAndLowerCase) {
    EXPECT_TRUE(in_table(QUESTION_WORDS, "determine"));
    EXPECT_FALSE(in_table(QUESTION_WORDS, "Determine"));
    EXPECT_TRUE(in_table(DATASET_WORDS, "measurement"));
    EXPECT_TRUE(in_table(CONNECTOR_WORDS, "through"));
    // A word in the skip table is left out of the asked phrase, so "cost" must stay out of it for
    // "total cost" to read as "cost".
    EXPECT_FALSE(in_table(ASKED_PHRASE_SKIP, "cost"));
}

// The phrase starts after the last question word, so "if we compute the reorder point" wins over
// "what is the demand". Leading fillers and numbers are passed over, but a bracket or list before
// the first word leaves it empty. Words after "of" go to the qualifier. The long rows show the
// limits: eight words for the phrase (b to i) and six for the qualifier (b to g).
TEST(AskedPhrase, OfQuestions) {
    const struct {
        const char* question;
        const char* words;
        const char* qualifier;  // of the phrase read after the last question word
    } rows[] = {
        {"what is the total cost of the order", "cost", "order"},
        {"Compute the average waiting time in the queue", "average waiting time", "queue"},
        {"How many orders are placed per year?", "orders", ""},
        {"What is the demand if we compute the reorder point?", "reorder point", ""},
        {"find 3 safety stocks", "safety stocks", ""},
        {"find ( safety stock", "", ""},
        {"find [1, 2] safety stock", "", ""},
        {"find a b c d e f g h i j", "b c d e f g h i", ""},
        {"find cost of the a b c d e f g h", "cost", "b c d e f g"},
        {"what is the item's cost.", "items cost", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        const auto [q, end] = question_word_span(tokens);
        // Reading starts at q + 1 to step over the question word itself; with q alone, that word
        // would be the first one read.
        const AskedPhrase phrase = asked_phrase(tokens, q + 1, end);
        EXPECT_EQ(joined(phrase.words), row.words);
        EXPECT_EQ(joined(phrase.qualifier), row.qualifier);
    }
}

// Without a question word the opening words are taken, in lower case, up to a word such as "for".
// An opening "verify", "if" or number gives no phrase, while a question word, when there is one,
// decides as usual.
TEST(AskedPhraseWords, QuestionsWithoutQuestionWord) {
    const struct {
        const char* question;
        const char* words;
    } rows[] = {
        {"Economic order quantity for demand 1200", "economic order quantity"},
        {"verify the cost is 40", ""},
        {"if the cost is 40", ""},
        {"12 units of cost", ""},
        {"", ""},
        {"what is the cost", "cost"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(joined(asked_phrase_words(tokenize_question(row.question))), row.words);
    }
}

TEST(QuestionWordSpan, LastQuestionWordAndSentenceEnd) {
    EXPECT_EQ(question_word_span({}), std::make_pair(std::size_t{0}, std::size_t{0}));
    // Tokens count from 0 with punctuation included: "cost" 0, "." 1, "what" 2, "?" 5, "find" 6,
    // "it" 7, ";" 8. The end is exclusive, so the span 6 to 8 covers "find it".
    const QuestionTokens tokens = tokenize_question("cost. what is it? find it; done");
    // "find" is the last question word; the ";" after it ends its sentence.
    EXPECT_EQ(question_word_span(tokens), std::make_pair(std::size_t{6}, std::size_t{8}));
    // With no closing mark the end is the token count, 3 here.
    EXPECT_EQ(question_word_span(tokenize_question("no question here")).second, 3u);
}

// std::to_string writes six decimals, so 0.8f prints as "0.800000" and the first three characters
// give "0.8". The cut does not round: a weight of 0.75 would show as 0.7.
std::string context_text(const std::vector<ContextWord>& context) {
    std::string out;
    for (const ContextWord& c : context)
        out += (out.empty() ? "" : " ") + c.word + ":" + std::to_string(c.weight).substr(0, 3);
    return out;
}

// Going left from the value, the two nearest words weigh 1.0 and the next four 0.8, so "b" is one
// too many in the long row. A comma, "and" or another number ends the walk. To the right a word
// weighs 1.5, or 0.5 after "per", and "of" ends the walk before "demand".
TEST(ValueContext, WalksAndWeights) {
    const struct {
        const char* question;
        std::size_t index;  // of the value token
        // Tokens right after the value that the walk to the right passes over: with 1, "units" is
        // left out and only "year" remains.
        std::size_t skip;
        const char* want;
    } rows[] = {
        {"set-up cost = 40", 2, 0, "cost:1.0 set:1.0"},
        {"holding, cost 40", 3, 0, "cost:1.0"},
        {"holding and cost 40", 3, 0, "cost:1.0"},
        {"a b c d e f g h 40", 8, 0, "h:1.0 g:1.0 f:0.8 e:0.8 d:0.8 c:0.8"},
        {"40 units per year of demand", 0, 1, "year:0.5"},
        {"40 units per year of demand", 0, 0, "unit:1.5 year:0.5"},
        {"demand 40 and cost 3", 1, 0, "demand:1.0"},
        {"cost 12 40 rate", 2, 0, "rate:1.5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        EXPECT_EQ(context_text(value_context(tokenize_question(row.question), row.index, row.skip)),
                  row.want);
    }
}

TEST(ContextScore, FirstOccurrenceAndFactors) {
    const TermSet words = {"cost", "holding"};
    const std::vector<ContextWord> context = {
        {"cost", 1.0f}, {"holding", 0.8f}, {"cost", 1.5f}, {"demand", 1.0f}};
    // Only the first "cost" counts and "demand" is not among the words: 1.0 + 0.8 = 1.8.
    EXPECT_FLOAT_EQ(context_score(context, words, {}), 1.8f);
    // The factor 0.2 counts as 0.5, giving 1.0 * 0.5, and "holding" gives 0.8 * 2.0 = 1.6.
    EXPECT_FLOAT_EQ(context_score(context, words, {{"cost", 0.2f}, {"holding", 2.0f}}),
                    0.5f + 1.6f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN factor also counts as 0.5. Argument order matters if this is done with std::max:
    // std::max(factor, 0.5f) would return the NaN. "holding" has no factor and keeps its 0.8.
    EXPECT_FLOAT_EQ(context_score(context, words, {{"cost", nan}, {"other", 3.0f}}), 0.5f + 0.8f);
    EXPECT_EQ(context_score({}, words, {}), 0.0f);
    EXPECT_EQ(context_score(context, {}, {}), 0.0f);
}

// Symbol and meaning go into one set: the symbol is split at "_", lower-cased and made singular,
// so "Holding_Costs" adds nothing that the meaning has not given already.
TEST(InputWords, MeaningAndSymbolPieces) {
    pack::InputSpec input;
    input.symbol = "Holding_Costs";
    input.meaning = "the annual cost of holding one unit";
    EXPECT_EQ(input_words(input), (TermSet{"annual", "cost", "holding", "one", "unit"}));
}

// Each search starts at the given index, skips inputs whose symbol is already placed, and returns
// the input count, 5, when none is left. An empty type counts as a number.
TEST(NextInputs, ByClassSkippingPlaced) {
    std::vector<pack::InputSpec> inputs(5);
    const char* types[] = {"vector", "", "choice", "integer", "matrix"};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].type = types[i];
        inputs[i].symbol = "s" + std::to_string(i);
    }
    PlacedValues placed;
    placed["s1"] = coerce::GivenValue::real(1.0);
    EXPECT_EQ(next_list_input(inputs, placed, 0), 0u);
    EXPECT_EQ(next_list_input(inputs, placed, 1), 4u);
    EXPECT_EQ(next_number_input(inputs, placed, 0), 3u);
    EXPECT_EQ(next_choice_input(inputs, placed, 3), 5u);
    // Taking a value also removes it from the map, so a second take finds nothing and s1 is open
    // again for the number search below.
    EXPECT_TRUE(take_given_value(placed, "s1").has_value());
    EXPECT_FALSE(take_given_value(placed, "s1").has_value());
    EXPECT_EQ(next_number_input(inputs, placed, 0), 1u);
}

TEST(WordsOfTexts, SplittingAndLabels) {
    EXPECT_EQ(joined(question_words(tokenize_question("Don't go counter-clockwise, 3 -x"))),
              "dont go counter clockwise x");
    EXPECT_EQ(joined(phrase_words("shortest_processing-time rule")),
              "shortest processing time rule");
    // Empty pieces are kept, also after a final separator, so n separators always give n + 1
    // pieces.
    EXPECT_EQ(split_texts("a--b-", '-'), (std::vector<std::string>{"a", "", "b", ""}));
    // Unlike text_terms, a hyphenated word gives only its parts here, and words for data in
    // general, such as "item", "id" and "measurement", are dropped.
    EXPECT_EQ(label_word_set("the item id of values and measurement of lead-time demands"),
              (TermSet{"lead", "time", "demand"}));
    TermSet set;
    insert_label_word(set, "values");
    insert_label_word(set, "the");
    insert_label_word(set, "weights");
    EXPECT_EQ(set, (TermSet{"weight"}));
    const std::vector<std::string> texts = {"id", "values", "the", "data", "weights", "cost"};
    // Each call moves this index past the word it returns, so the calls depend on their order. The
    // second one skips "the", "data" and the excluded "weights" to reach "cost".
    std::size_t at = 0;
    EXPECT_EQ(next_label_word(texts, at, {"weights"}), "values");
    EXPECT_EQ(next_label_word(texts, at, {"weights"}), "cost");
    EXPECT_EQ(next_label_word(texts, at, {"weights"}), std::nullopt);
}

TEST(WordsOfTexts, SortAndShared) {
    const std::string a = "b", b = "a", c = "ab";
    std::vector<const std::string*> refs = {&a, &b, &c};
    sort_text_refs_small(refs);
    // Only the pointers are reordered. Of all the orders, just "a", "ab", "b" joins to "aabb", so
    // this one string proves the sort.
    EXPECT_EQ(*refs[0] + *refs[1] + *refs[2], "aabb");
    EXPECT_EQ(count_shared_words({"x", "y", "z"}, {"y", "z", "w"}), 2u);
    EXPECT_EQ(count_shared_words({"x"}, {}), 0u);
}

}  // namespace
}  // namespace ko::ask
