// What the page says back about a question, offscreen: the form's instruction
// tells where its values came from, and the user's own characters are drawn in
// the question box and in the doubts about them, whichever script they are in.
// Skipped where no video driver can start.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "window_session.h"

namespace korvel::desktop {
namespace {

using PageTextsWindowTest = WindowSession;

constexpr std::string_view FROM_EXAMPLE = "Fill in the inputs (prefilled with a worked example), then press Compute.";
constexpr std::string_view FROM_QUESTION = "Check the values read from your question, then press Compute.";
constexpr std::string_view SOME_FROM_QUESTION =
    "Check the values read from your question, fill in the rest, then press Compute.";
constexpr std::string_view NONE_FROM_QUESTION =
    "No values were read from your question: fill in the inputs, then press Compute.";

// A text event holds 31 bytes: a longer text comes as several, each cut
// between two characters, as an input method sends it.
void type_all(std::string_view text) {
    constexpr std::size_t ROOM = sizeof(SDL_TextInputEvent::text) - 1;
    while (!text.empty()) {
        std::size_t cut = std::min(text.size(), ROOM);
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        type_text(std::string(text.substr(0, cut)).c_str());
        text.remove_prefix(cut);
    }
}

// Types the question into the box in the top bar and asks it with Enter.
void ask(WindowSession& session, std::string_view question) {
    session.click(500.0F, 22.0F);
    type_all(question);
    session.frame();
    session.press(SDLK_RETURN, SDL_SCANCODE_RETURN);
}

bool draws(const std::string& glyphs, std::string_view text) {
    return glyphs.find(without_spaces(text)) != std::string::npos;
}

// The draw lists (lines of drawn_glyphs) that hold `text`.
std::vector<std::string> lists_with(const std::string& glyphs, std::string_view text) {
    std::vector<std::string> lists;
    std::size_t start = 0;
    for (std::size_t end = glyphs.find('\n'); end != std::string::npos; end = glyphs.find('\n', start)) {
        std::string list = glyphs.substr(start, end - start);
        if (draws(list, text)) lists.push_back(std::move(list));
        start = end + 1;
    }
    return lists;
}

TEST_F(PageTextsWindowTest, TheInstructionTellsWhereTheValuesCameFrom) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    ask(*this, "economic order quantity with demand = 1200, order_cost = 100 and holding_cost = 6");
    ASSERT_TRUE(frames_until([&] { return open_page(app) != nullptr; }));
    until_answered();
    std::string glyphs = frame_texts();
    EXPECT_TRUE(draws(glyphs, FROM_QUESTION)) << glyphs;
    EXPECT_FALSE(draws(glyphs, FROM_EXAMPLE));
    EXPECT_FALSE(draws(glyphs, SOME_FROM_QUESTION));

    // The same page opened again from the search holds its worked example.
    const std::string key = open_page(app)->key;
    press(SDLK_k, SDL_SCANCODE_K, KMOD_LCTRL);
    frame();
    type_all("economic order quantity");
    frame();
    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(frames_until([&] { return !app.reading_key.has_value(); }));
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(open_page(app)->key, key);
    until_answered();
    glyphs = frame_texts();
    EXPECT_TRUE(draws(glyphs, FROM_EXAMPLE)) << glyphs;
    EXPECT_FALSE(draws(glyphs, FROM_QUESTION));
}

// A textbook question that names its queue and what it asks, every value
// left for the user; and one that states the arrival rate only.
constexpr std::string_view NO_VALUES_QUESTION = "What is the average waiting time in an M/M/1 queue?";
constexpr std::string_view SOME_VALUES_QUESTION =
    "An M/M/1 queue has an arrival rate of 2 per hour. What is the average waiting time?";
constexpr std::string_view MM1_KEY = "ie_mm1_queue";

// The page a question asked at start-up opens on, drawn with `instruction`
// and no other.
void expect_instruction(WindowSession& session, std::string_view question, std::string_view key,
                        std::string_view instruction) {
    session.open({.theme = "light", .ask = std::string(question)});
    if (!session.window) GTEST_SKIP() << "no window here: " << session.skipped;
    DesktopApp& app = session.window->app();
    ASSERT_TRUE(app.last_reading.has_value());
    ASSERT_NE(open_page(app), nullptr);
    EXPECT_EQ(open_page(app)->key, key);
    (void)session.settled_frame();
    const std::string glyphs = drawn_glyphs();
    EXPECT_TRUE(draws(glyphs, instruction)) << glyphs;
    for (std::string_view other : {FROM_QUESTION, SOME_FROM_QUESTION, NONE_FROM_QUESTION, FROM_EXAMPLE}) {
        if (other != instruction) EXPECT_FALSE(draws(glyphs, other)) << other;
    }
}

// A question its capability reads without one of its values: the form, all
// blank, says so rather than asking the user to check what was read.
TEST_F(PageTextsWindowTest, TheInstructionSaysWhenNoValueWasRead) {
    expect_instruction(*this, NO_VALUES_QUESTION, MM1_KEY, NONE_FROM_QUESTION);
}

TEST_F(PageTextsWindowTest, TheInstructionSaysWhenSomeValuesWereRead) {
    expect_instruction(*this, SOME_VALUES_QUESTION, MM1_KEY, SOME_FROM_QUESTION);
}

TEST_F(PageTextsWindowTest, ArabicIndicDigitsAreDrawnInTheQuestionBoxAndTheDoubt) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    const std::string digits = "\u0661\u0662\u0660\u0660";
    const std::string question = "economic order quantity with demand = " + digits + ", order_cost = 100 and holding_cost = 6";
    click(500.0F, 22.0F);
    type_all(question);
    frame();
    frame();
    std::string glyphs = drawn_glyphs();
    EXPECT_EQ(lists_with(glyphs, question).size(), 1U) << "drawn in the box while typed:\n" << glyphs;

    press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(frames_until([&] { return app.last_reading.has_value(); }));
    ASSERT_NE(open_page(app), nullptr);
    const std::string doubt = "'" + digits + "' is not read as a number";
    ASSERT_NE(app.last_reading->message.find(doubt), std::string::npos) << app.last_reading->message;
    (void)settled_frame();
    glyphs = drawn_glyphs();
    const std::vector<std::string> with_question = lists_with(glyphs, question);
    ASSERT_EQ(with_question.size(), 2U) << "the box and the summary's line:\n" << glyphs;
    const std::vector<std::string> with_doubt = lists_with(glyphs, doubt);
    ASSERT_EQ(with_doubt.size(), 1U) << glyphs;
    for (const std::string& list : with_question) EXPECT_EQ(list.find('?'), std::string::npos) << list;
    EXPECT_EQ(with_doubt[0].find('?'), std::string::npos) << with_doubt[0];
}

// A character no carried face has: its code point in the doubt, and in the
// box the faces' replacement glyph, one per character, so the caret and the
// selection keep their places.
TEST_F(PageTextsWindowTest, ACharacterNoFaceHasIsItsCodePointInTheDoubt) {
    open({.theme = "light"});
    if (!window) GTEST_SKIP() << "no window here: " << skipped;
    DesktopApp& app = window->app();
    frame();
    const std::string question = "economic order quantity with demand = \u0968\u0966, order_cost = 100 and holding_cost = 6";
    ask(*this, question);
    ASSERT_TRUE(frames_until([&] { return app.last_reading.has_value(); }));
    (void)settled_frame();
    const std::string glyphs = drawn_glyphs();
    EXPECT_EQ(lists_with(glyphs, "'U+0968 U+0966' is not read as a number").size(), 1U) << glyphs;
    EXPECT_EQ(lists_with(glyphs, "demand = U+0968 U+0966, order_cost").size(), 1U) << "the summary's line";
    EXPECT_EQ(lists_with(glyphs, "demand = \uFFFD\uFFFD, order_cost").size(), 1U) << "the box";
    EXPECT_EQ(app.question_text, question) << "what the user typed is kept as typed";
}

}  // namespace
}  // namespace korvel::desktop
