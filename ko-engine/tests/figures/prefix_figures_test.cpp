/*
 * Checks the figures drawn over prefixes of word inputs: a grid for two words, a line for one. The
 * helpers are tested first on plain values: which prefix lengths are taken, how prefixes are
 * labelled and which inputs count as words. The figure tests then put an answer into the shared
 * ScriptedSlot, call draw() and look at the draft, its text or the number of runs. The slot is
 * static state, so an answer has to be set before drawing.
 */
#include "figures/prefix_figures.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::given;
using testing::input_spec;
using testing::NO_TARGET;
using testing::ScriptedSlot;

TEST(PrefixLengths, SpreadEvenlyFromOneToTheWholeWord) {
    struct Case {
        std::size_t n;
        std::size_t m;
        std::vector<std::size_t> lengths;
    };
    // The expected lengths fit a step of (n - 1) / (m - 1) with each point rounded down: for 4 and
    // 3 the step is 1.5, so 1, 2.5, 4 gives 1, 2, 4. With m of 0 or 1 only the whole word is left.
    const Case cases[] = {
        {10, 4, {1, 4, 7, 10}},
        {2, 3, {1, 2}},
        {5, 5, {1, 2, 3, 4, 5}},
        {5, 1, {5}},
        {5, 0, {5}},
        {3, 2, {1, 3}},
        // Steps below one letter would repeat a length: it is kept once.
        {4, 3, {1, 2, 4}},
        {400, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.m));
        const std::vector<std::size_t> lengths = prefix_lengths(c.n, c.m);
        // An empty list marks a case too long to write out: 400 and 40 is held to the general
        // rules below, and its count is checked after the loop.
        if (!c.lengths.empty()) {
            EXPECT_EQ(lengths, c.lengths);
        }
        // The condition groups as (m >= 2 or n == 1), so a lone length is the whole word, 5 for n
        // = 5 and m = 1. Reading the front needs a result that is not empty, even for m = 0.
        EXPECT_EQ(lengths.front(), c.m >= 2 || c.n == 1 ? 1u : c.n);
        EXPECT_EQ(lengths.back(), c.n);
        EXPECT_TRUE(std::adjacent_find(lengths.begin(), lengths.end()) == lengths.end());
    }
    EXPECT_EQ(prefix_lengths(400, 40).size(), 40u);
}

TEST(PrefixLabels, ShowTheLastLettersOfEachPrefix) {
    // Lengths count letters, not bytes: the first letter takes two bytes in UTF-8, yet length 1
    // shows it whole. The full 8 letters are cut to the last four behind two dots.
    EXPECT_EQ(prefix_labels({1, 3, 8}, "\u00e9tudiant"),
              (std::vector<std::string>{"\u00e9", "\u00e9tu", "..iant"}));
}

// Builds a context by hand, without an engine run: just the names and types of the declared inputs
// and the given texts.
FigureContext context_with(std::vector<pack::InputSpec> declared, std::vector<coerce::GivenInput> inputs) {
    FigureContext context;
    for (pack::InputSpec& spec : declared) {
        FigureInput input;
        input.name = spec.symbol;
        input.type = spec.type;
        context.declared_inputs.push_back(std::move(input));
    }
    context.given_inputs = std::move(inputs);
    return context;
}

TEST(LetterTextInputs, TakeWordsOfLettersAndBlanks) {
    // Only d and f come back: a has two letters, b a digit, c a hyphen, e is a choice, and g is a
    // good word but the third one.
    const auto found = letter_text_inputs(context_with(
        {input_spec("a", "text"), input_spec("b", "text"), input_spec("c", "text"), input_spec("d", "text"),
         input_spec("e", "choice"), input_spec("f", "text"), input_spec("g", "text")},
        {given("a", "ab"), given("b", "abc1"), given("c", "a-bc"), given("e", "hello"),
         given("d", "caf\u00e9 \u00aa\u4e2d"), given("f", "Hello world"), given("g", "third")}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "d");
    // Four letters, a blank and two more letters make 7; a count of bytes would give 11.
    EXPECT_EQ(found[0].count, 7u);
    EXPECT_EQ(found[1].name, "f");
    // A Latin-1 sign below U+00AA is no letter.
    EXPECT_TRUE(letter_text_inputs(context_with({input_spec("a", "text")}, {given("a", "ab\u00a9")})).empty());
    // Each sign here is a letter, so it is the length of 401 alone that rules the input out.
    EXPECT_TRUE(letter_text_inputs(context_with({input_spec("a", "text")}, {given("a", std::string(401, 'x'))})).empty());
}

pack::EnginePack words_pack() {
    // The bracketed unit in the output's meaning is left out of titles and captions, which say
    // only "match score".
    return testing::scripted_pack({input_spec("first", "text", "first word"), input_spec("second", "text", "second word")},
                                  {testing::output_spec("score", "Match score (points)")}, "score");
}

// The score of two words: the first's length times ten plus the second's.
void score_by_lengths() {
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const std::size_t a = testing::text_of(inputs, "first").size();
        const std::size_t b = testing::text_of(inputs, "second").size();
        // Of the nine cells in the grid test only the 1 x 1 pair fails, which gives exactly one
        // cell without an answer.
        if (a == 1 && b == 1) return engine::ProcedureOutcome{engine::ValueError{"too short"}};
        return testing::computed({{"score", std::to_string(10 * a + b)}});
    });
}

struct Drawn {
    std::optional<FigureDraft> draft;
    int reruns = 0;
};

// The slot's answer must be set before this call, as the context comes from a run of the full
// inputs.
Drawn draw(const std::vector<coerce::GivenInput>& inputs, std::uint64_t budget) {
    static const pack::EnginePack model = words_pack();
    const FigureContext context = testing::scripted_context(model, inputs);
    FigureRunner runner(model, "ie_shape", NO_TARGET, budget, std::nullopt, frozen_clock_hooks());
    runner.take_cached_steps(0);
    // The run for the context was counted too, so the count starts again here. Calling reset()
    // would also replace the answer under test.
    ScriptedSlot::calls = 0;
    Drawn drawn;
    drawn.draft = prefix_figure(runner, model, "ie_shape", context);
    drawn.reruns = ScriptedSlot::calls;
    return drawn;
}

TEST(PrefixGrid, EveryPairOfPrefixesOfTwoWords) {
    score_by_lengths();
    const Drawn drawn = draw({given("first", "alpha"), given("second", "beta")}, 9);
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 8);  // 3 x 3, the full words not again
    EXPECT_EQ(drawn.draft->title, "Match score for the prefixes of first and second");
    EXPECT_EQ(drawn.draft->caption,
              "Each cell: match score for the first letters of first (row, its last letters shown) and of second"
              " (column); the bottom-right cell is your full input.");
    const std::string& body = drawn.draft->body;
    // Rows 1, 3, 5 letters of alpha, columns 1, 2, 4 of beta; the 1 x 1 cell has no answer.
    EXPECT_EQ(count_of(body, "<rect class=\"kop-f\""), 1u);
    // Cells follow 10 x row + column: 1 and 2 letters give 12, 3 and 1 give 31, 5 and 4 give 54.
    // The last two texts label the 3-letter row and the 2-letter column.
    for (const char* cell : {">12</text>", ">14</text>", ">31</text>", ">54</text>", ">alp</text>", ">be</text>"})
        EXPECT_NE(body.find(cell), std::string::npos) << cell;
}

TEST(PrefixGrid, NeedsNineRunsAndFourValues) {
    score_by_lengths();
    // A budget one short of the nine cells gives no figure, even though the full words are not run
    // again.
    EXPECT_FALSE(draw({given("first", "alpha"), given("second", "beta")}, 8).draft);
    // Only the row with all five letters of alpha is computed. Its values 1, 2 and 4 differ, but
    // three are too few.
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        if (testing::text_of(inputs, "first").size() < 5) return engine::ProcedureOutcome{engine::NotComputed{}};
        return testing::computed({{"score", std::to_string(testing::text_of(inputs, "second").size())}});
    });
    EXPECT_FALSE(draw({given("first", "alpha"), given("second", "beta")}, 9).draft);  // one row: 3 values
}

TEST(PrefixLine, TheOutputForGrowingPrefixesOfOneWord) {
    score_by_lengths();
    // Only the first word is a word of letters: a line over its prefixes.
    const Drawn drawn = draw({given("first", "alphabet"), given("second", "b3")}, 4);
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 3);  // lengths 1, 3, 5 and the whole word, which is not run again
    EXPECT_EQ(drawn.draft->title, "Match score for growing prefixes of first");
    // 82 is 10 x 8 for alphabet plus 2 for b3.
    EXPECT_EQ(drawn.draft->caption,
              "Match score for the first 1, 2, ... letters of first; the last point is your full input"
              " (score = 82).");
    EXPECT_NE(drawn.draft->body.find(">Length of the prefix of first</text>"), std::string::npos);
    EXPECT_NE(drawn.draft->body.find(">your full input</text>"), std::string::npos);
    // Three reruns and the answer already in the context make four dots.
    EXPECT_EQ(testing::count_of(drawn.draft->body, "<circle class=\"kop-d\""), 4u);
}

TEST(PrefixLine, NeedsThreeValuesThatDiffer) {
    // Only the whole word has a value, so the line would have a single point. The full input still
    // has to be computed, or scripted_context would fail first.
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        if (testing::text_of(inputs, "first").size() < 8) return engine::ProcedureOutcome{engine::NotComputed{}};
        return testing::computed({{"score", "1"}});
    });
    EXPECT_FALSE(draw({given("first", "alphabet")}, 40).draft);
    // Now every prefix has a value, but all are 7, and a flat line is not drawn.
    ScriptedSlot::reset([](const engine::NamedInputs&) { return testing::computed({{"score", "7"}}); });
    EXPECT_FALSE(draw({given("first", "alphabet")}, 40).draft);
}

TEST(PrefixFigure, WordsWithDigitsOrOfTwoLettersHaveNone) {
    score_by_lengths();
    // The budget of 100 keeps the run limit out of the result: al is too short and b3ta holds a
    // digit.
    EXPECT_FALSE(draw({given("first", "al"), given("second", "b3ta")}, 100).draft);
}

}  // namespace
}  // namespace ko::figures
