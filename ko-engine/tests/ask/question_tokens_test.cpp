// The tokenizer and the trimming of lead-ins, on the shapes questions take.
#include "ask/question_tokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace ko::ask {
namespace {

// Tokens written compactly: kind letter, text, and "_" before a token that is
// not spaced: "W:Q S:= N:500 W:units S_:/ W_:year".
std::string shape(const QuestionTokens& tokens) {
    std::string out;
    for (const QuestionToken& t : tokens) {
        if (!out.empty()) out += " ";
        out += "WNLS"[static_cast<int>(t.kind)];
        out += t.spaced ? ":" : "_:";
        out += t.text;
    }
    return out;
}

TEST(TokenizeQuestion, Shapes) {
    const struct {
        const char* text;
        const char* want;
    } rows[] = {
        {"Q = 500 units/year", "W:Q S:= N:500 W:units S_:/ W_:year"},
        {"(1, 2, 3)", "L:(1, 2, 3)"},
        {"(1,2)", "L:(1, 2)"},
        {"( 1 ,  2 )", "L:(1, 2)"},
        {"(1)", "S:( N_:1 S_:)"},
        {"(a, b)", "S:( W_:a S_:, W:b S_:)"},
        {"(1, 2", "S:( N_:1 S_:, N:2"},
        {"(1, (2, 3))", "S:( N_:1 S_:, L:(2, 3) S_:)"},
        {"[1, [2, 3]]", "L:[1, [2, 3]]"},
        {"[1, 2", "S:[ N_:1 S_:, N:2"},
        {"\u22125", "N:-5"},
        {"a\u22125", "W:a S_:- N_:5"},
        {"x \u2264 3", "W:x S:< S_:= N:3"},
        {"x \u2265 3", "W:x S:> S_:= N:3"},
        {"1.5e3", "N:1.5e3"},
        {"2.e3", "N:2 S_:. W_:e3"},
        {"7e", "N:7 W_:e"},
        {"1e5kg", "N:1 W_:e5kg"},
        {"1e-5 s", "N:1e-5 W:s"},
        {"3kg 5%", "N:3 W_:kg N:5 S_:%"},
        {"10,000", "N:10 S_:, N_:000"},
        {"x-5", "W:x S_:- N_:5"},
        {"= -5", "S:= N:-5"},
        {"=+5", "S:= N_:+5"},
        {"a -.5", "W:a N:-.5"},
        {".5 and 5.", "N:.5 W:and N:5 S_:."},
        {"don't counter-clockwise", "W:don't W:counter-clockwise"},
        {"m\u00b2 x_1", "W:m\u00b2 W:x_1"},
        {"lead-time -x", "W:lead-time S:- W_:x"},
        {"\u201cq\u201d \u2018a\u2019", "S:\" W_:q S_:\" S:' W_:a S_:'"},
        {"2\u00d73\u00b74\u22c55", "N:2 S_:* N_:3 S_:* N_:4 S_:* N_:5"},
        {"a\u00a0b", "W:a W:b"},
        {"", ""},
        {" \t\n", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shape(tokenize_question(row.text)), row.want);
    }
}

// Lines laid out as clauses and points inside a time abbreviation: "+ "
// bullets, cells a tab parts, and "p.a." read as the words they stand for.
TEST(TokenizeQuestion, LinesAndDottedAbbreviations) {
    const struct {
        const char* text;
        const char* want;
    } rows[] = {
        {"6 p.a.", "N:6 W:pa S_:."},
        {"6 P.A. x", "N:6 W:PA S_:. W:x"},
        {"6 p.a, x", "N:6 W:pa S_:, W:x"},
        {"e.g. 5", "W:e S_:. W_:g S_:. N:5"},
        {"a.b.c 5", "W:a S_:. W_:b S_:. W_:c N:5"},
        {"p. a. 5", "W:p S_:. W:a S_:. N:5"},
        {"a\n+ demand: 5", "W:a S_:; W:demand S_:: N:5"},
        {"a\n+5 units", "W:a N:+5 W:units"},
        {"x\nshape\t2\nscale \t 3", "W:x S_:; W:shape S_:: N:2 S_:; W:scale S_:: N:3"},
        {"x\ndemand:\t5", "W:x S_:; W:demand S_:: N:5"},
        {"x\n- a b\t\t5", "W:x S_:; W:a W:b S_:: N:5"},
        {"shape\t2", "W:shape N:2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shape(tokenize_question(row.text)), row.want);
    }
}

// Marks that number a line in brackets or by a letter, and rows whose cells
// a spaced bar parts without outer bars, read as "name: value" lines.
TEST(TokenizeQuestion, NumberMarksAndRowsWithoutOuterBars) {
    const struct {
        const char* text;
        const char* want;
    } rows[] = {
        {"x\n(1) a: 5", "W:x S_:; W:a S_:: N:5"},
        {"x\n[12] a: 5", "W:x S_:; W:a S_:: N:5"},
        {"x\n(b) a: 5", "W:x S_:; W:a S_:: N:5"},
        {"x\nc) a: 5", "W:x S_:; W:a S_:: N:5"},
        {"x\n\u25aa a: 5", "W:x S_:; W:a S_:: N:5"},
        {"x\na | 5", "W:x S_:; W:a S_:: N:5"},
        {"x\nname | value\n--- | ---\na | 5", "W:x S_:; W:name S_:: W:value S_:; W:a S_:: N:5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shape(tokenize_question(row.text)), row.want);
    }
}

// A line quoted from an earlier message says what that message said: it is
// left out where the question writes lines of its own, kept where it is all
// there is.
TEST(TokenizeQuestion, QuotedLinesAreLeftOut) {
    const struct {
        const char* text;
        const char* want;
    } rows[] = {
        {"> days was 500?\na: 5", "W:a S_:: N:5"},
        {"a: 5\n> b: 7\n>c: 8", "W:a S_:: N:5"},
        {"> a: 5\n> b: 7", "S:> W:a S_:: N:5 S_:; S:> W:b S_:: N:7"},
        {"a > 5", "W:a S:> N:5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shape(tokenize_question(row.text)), row.want);
    }
}

// An invisible character is quoted by its code point wherever a message
// quotes what the user typed.
TEST(TokenizeQuestion, VisibleTextQuotesInvisibleCharacters) {
    EXPECT_EQ(visible_text("wit\u3164h"), "wit<U+3164>h");
    EXPECT_EQ(visible_text("a\u200bb <U+3164>"), "a<U+200B>b <U+3164>");
    EXPECT_EQ(visible_text("\u00d7 plain"), "\u00d7 plain");
}

TEST(TokenizeQuestion, ValuesAndLowerTexts) {
    const QuestionTokens t = tokenize_question("EOQ = -1.5E3 (1, 2) [A, B] \u0394");
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].lower, "eoq");
    EXPECT_TRUE(std::isnan(t[0].value));
    EXPECT_EQ(t[2].value, -1500.0);
    EXPECT_EQ(t[2].lower, "-1.5e3");
    EXPECT_EQ(t[3].lower, "(1, 2)");
    EXPECT_EQ(t[4].lower, "[a, b]");
    EXPECT_EQ(t[5].lower, "\u03b4");
    EXPECT_EQ(tokenize_question("1e400")[0].value, INFINITY);
}

TEST(TokenizeQuestion, Limits) {
    const std::string long_text = std::string(1999, ' ') + "ab";
    ASSERT_EQ(tokenize_question(long_text).size(), 1u);
    EXPECT_EQ(tokenize_question(long_text)[0].text, "a");
    // The cut counts characters, not bytes.
    const std::string wide = std::string(1998, ' ') + "\u00e9\u00e9z";
    EXPECT_EQ(tokenize_question(wide)[0].text, "\u00e9\u00e9");
    std::string words;
    for (int i = 0; i < 450; ++i)
        words += "a ";
    EXPECT_EQ(tokenize_question(words).size(), 400u);
}

TEST(TokenizeQuestion, InvalidBytesNeverBreakIt) {
    const QuestionTokens t = tokenize_question("cost \xff\xfe = 5 \xe2\x82");
    EXPECT_EQ(shape(t), "W:cost S:\ufffd S_:\ufffd S:= N:5 S:\ufffd");
}

// A plain one-line ASCII text is read by a shorter road than a text holding
// any other character. A no-break space in front folds to a space, which
// changes no token, so the two roads must give the same tokens on any text:
// dotted abbreviations, signs, brackets, lists, bars and tabs included.
TEST(TokenizeQuestion, PlainTextsReadAsTheGeneralRoadReadsThem) {
    const std::vector<std::string> pieces = {
        "EOQ", "demand", "Holding_cost", "p.a.", "p. a.", "e.g.", "i.e.", "U.S.", "a.m.", "x.",
        "1200", "0.25", ".5", "1,200", "1e3", "-4", "+3", "(9)", "sqrt (9)", "[1, 2, 3]",
        "(0.2, 0.3)", "=", ":", "$", "%", "'", "\"", "/yr", "|", "\t", "...", "?", "!", ";",
        "M/M/1", "don't", "x-ray", "~", "#", "&", "*", "<=", ">"};
    std::mt19937 draw(20261214);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 30);
    std::uniform_int_distribution<int> glue(0, 3);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (int k = length(draw); k > 0; --k) {
            text += pieces[piece(draw)];
            if (glue(draw) != 0) text += ' ';
        }
        const QuestionTokens plain = tokenize_question(text);
        const QuestionTokens general = tokenize_question("\u00a0" + text);
        ASSERT_EQ(shape(plain), shape(general)) << text;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(plain[i].lower, general[i].lower) << text;
            ASSERT_EQ(plain[i].written, general[i].written) << text;
            ASSERT_TRUE(plain[i].value == general[i].value ||
                        (std::isnan(plain[i].value) && std::isnan(general[i].value)))
                << text;
        }
    }
}

TEST(TrimQuestion, LeadInsAndClosingPunctuation) {
    const struct {
        const char* text;
        const char* want;
    } rows[] = {
        {"What is the EOQ.", "W:EOQ"},
        {"What's the EOQ?", "W:EOQ"},
        {"please please find the mean", "W:mean"},
        {"please", "W:please"},
        {"the", "W:the"},
        {"?", ""},
        {"Can you tell me the rate?!", "W:rate"},
        {"work out the cost...", "W:cost"},
        {"the . cost", "S:. W:cost"},
        {"can cost", "W:can W:cost"},
        {"The EOQ, thanks.", "W:EOQ"},
        {"The EOQ? Thank you!", "W:EOQ"},
        {"the cost, please", "W:cost"},
        {"thanks", "W:thanks"},
        {"cost thanks", "W:cost W:thanks"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const QuestionTokens t = tokenize_question(row.text);
        const auto [start, end] = trim_question(t);
        EXPECT_EQ(shape(QuestionTokens(t.begin() + start, t.begin() + end)), row.want);
    }
}

}  // namespace
}  // namespace ko::ask
