// How a stated number is written: notations the tokenizer splits read whole
// where they are unambiguous and are named as written otherwise, wherever they
// stand in the question; a plain number reads as its token.
#include "ask/written_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ask/beside_number.h"
#include "ask/decimal_marks.h"

namespace ko::ask {
namespace {

const char* writing_name(NumberWriting writing) {
    switch (writing) {
        case NumberWriting::Plain: return "plain";
        case NumberWriting::Whole: return "whole";
        case NumberWriting::Notation: return "notation";
        case NumberWriting::Relation: return "relation";
        case NumberWriting::Subunit: return "subunit";
        case NumberWriting::TwoWays: return "two ways";
    }
    return "?";
}

// The writing of the first number of `question`, judged with the words `known`.
WrittenNumber first_number_of(const std::string& question, const NeighbourWords& known = {}) {
    const QuestionTokens tokens = tokenize_question(question);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Number)
            return written_number(tokens, tokens.size(), i, known);
    ADD_FAILURE() << "no number in " << question;
    return {};
}

// The writing of the first number of a question that holds `written` as the
// value of "demand = ...", followed by `after`.
WrittenNumber first_number(const std::string& written, const std::string& after) {
    return first_number_of("EOQ with demand = " + written + after);
}

TEST(WrittenNumbers, NotationsInTheMiddleAndAtTheEnd) {
    const struct {
        const char* written;
        NumberWriting writing;
        double value;      // when it reads
        const char* text;  // the literal read, or the text as written
    } rows[] = {
        {"1200", NumberWriting::Plain, 1200, "1200"},
        {"-5", NumberWriting::Plain, -5, "-5"},
        {"1e2%", NumberWriting::Plain, 100, "1e2"},
        {"3kg", NumberWriting::Plain, 3, "3"},
        {"1,200", NumberWriting::Whole, 1200, "1200"},
        {"1,200,000", NumberWriting::Whole, 1200000, "1200000"},
        {"-1,200.5", NumberWriting::Whole, -1200.5, "-1200.5"},
        {"1_200", NumberWriting::Whole, 1200, "1200"},
        {"1_200_000", NumberWriting::Whole, 1200000, "1200000"},
        {"10^3", NumberWriting::Whole, 1000, "1e3"},
        {"10 ^ 3", NumberWriting::Whole, 1000, "1e3"},
        {"10^-3", NumberWriting::Whole, 0.001, "1e-3"},
        {"10 ^ - 3", NumberWriting::Whole, 0.001, "1e-3"},
        {"1.2*10^3", NumberWriting::Whole, 1200, "1.2e3"},
        {"1.2×10^3", NumberWriting::Whole, 1200, "1.2e3"},
        {"1.2 × 10^3", NumberWriting::Whole, 1200, "1.2e3"},
        {"10²", NumberWriting::Whole, 100, "1e2"},
        {"10⁻³", NumberWriting::Whole, 0.001, "1e-3"},
        {"12k", NumberWriting::Notation, 0, "12k"},
        {"1.2M", NumberWriting::Notation, 0, "1.2M"},
        {"1.2e3k", NumberWriting::Notation, 0, "1.2e3k"},
        {"2^10", NumberWriting::Notation, 0, "2^10"},
        {"10^3.5", NumberWriting::Notation, 0, "10^3.5"},
        {"10^x", NumberWriting::Notation, 0, "10^x"},
        {"1,000^2", NumberWriting::Notation, 0, "1,000^2"},
        {"2¹⁰", NumberWriting::Notation, 0, "2¹⁰"},
        {"1½", NumberWriting::Notation, 0, "1½"},
        {"0x10", NumberWriting::Notation, 0, "0x10"},
        {"1j", NumberWriting::Notation, 0, "1j"},
        {"{0}", NumberWriting::Notation, 0, "{0}"},
        {"--5", NumberWriting::Notation, 0, "--5"},
        {"12,00", NumberWriting::Notation, 0, "12,00"},
        {"1,200,00", NumberWriting::Notation, 0, "1,200,00"},
        {"1200,000", NumberWriting::Notation, 0, "1200,000"},
        {"0,125", NumberWriting::Notation, 0, "0,125"},
        {"0,100,000", NumberWriting::Notation, 0, "0,100,000"},
        {"1__200", NumberWriting::Notation, 0, "1__200"},
        {"1.2.3", NumberWriting::Notation, 0, "1.2.3"},
    };
    for (const auto& row : rows)
        for (const char* after : {"", ".", ", order cost = 100.", " units per year."}) {
            SCOPED_TRACE(std::string(row.written) + after);
            const WrittenNumber number = first_number(row.written, after);
            EXPECT_STREQ(writing_name(number.writing), writing_name(row.writing));
            EXPECT_EQ(number.text, row.text);
            if (reads_as_number(number)) {
                EXPECT_EQ(number.value, row.value);
            }
        }
}

TEST(WrittenNumbers, TheWritingSpansEveryPieceAndNoMore) {
    const QuestionTokens tokens = tokenize_question("demand = 1,200,000, cost = 12k, rate = 5.");
    const WrittenNumber demand = written_number(tokens, tokens.size(), 2, NeighbourWords{});
    EXPECT_EQ(tokens[demand.last].text, "000");
    EXPECT_EQ(tokens[demand.last + 1].text, ",");
    const WrittenNumber cost =
        written_number(tokens, tokens.size(), demand.last + 4, NeighbourWords{});
    EXPECT_EQ(cost.text, "12k");
    EXPECT_EQ(tokens[cost.last].text, "k");
    // The range's end bounds the writing: a glued piece beyond it is not seen.
    const WrittenNumber cut = written_number(tokens, 3, 2, NeighbourWords{});
    EXPECT_EQ(cut.writing, NumberWriting::Plain);
    EXPECT_EQ(cut.last, 2u);
}

TEST(WrittenNumbers, ARelationOtherThanEqualsStatesNoValue) {
    for (const char* relation : {"≠", "<", ">", "<=", ">=", "!=", "≤"}) {
        SCOPED_TRACE(relation);
        const WrittenNumber number =
            first_number_of(std::string("failure rate ") + relation + " 0.0002.");
        EXPECT_EQ(number.writing, NumberWriting::Relation);
        // Named as typed, "≤" included.
        EXPECT_EQ(unread_number_doubt(number),
                  "'" + std::string(relation) + " 0.0002' is not read as a value");
    }
}

TEST(WrittenNumbers, TheDoubtNamesTheNumberAsWritten) {
    EXPECT_EQ(unread_number_doubt(first_number("12k", ".")), "'12k' is not read as a number");
    // A sign glued to another word, a range and a digit inside a name read
    // as no number: their digits alone would be a fragment.
    for (const char* text : {"x-5", "5-10", "M/M/1"}) {
        const QuestionTokens tokens = tokenize_question(text);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].kind == TokenKind::Number) {
                const WrittenNumber number =
                    written_number(tokens, tokens.size(), i, NeighbourWords{});
                EXPECT_FALSE(reads_as_number(number)) << text << " at " << i;
                EXPECT_EQ(number.text, text);
            }
        }
    }
}

// A number reads only when what stands beside it leaves its value as it is.
TEST(WrittenNumbers, WhatStandsBesideANumber) {
    const struct {
        const char* question;
        const char* text;  // the writing named by the doubt, or "" when it reads
    } rows[] = {
        {"demand = 12 thousand units", "12 thousand"},
        {"demand = 1.2 million.", "1.2 million"},
        {"demand = 12 k, cost = 5", "12 k"},
        {"demand = 1.2 M", "1.2 M"},
        {"demand = 5 dozen", "5 dozen"},
        {"demand = 3 lakh", "3 lakh"},
        {"mttr = - 20", "- 20"},
        {"mttr = ~-1000", "~-1000"},
        {"rating = 95 percent", "95 percent"},
        {"rating = 5 per cent", "5 per cent"},
        {"rating = 0.02 pct.", "0.02 pct"},
        {"size = 5 E1", "5 E1"},
        {"size = 5 e-3", "5 e-3"},
        {"size = 600 x 2", "600 x 2"},
        {"demand = 1 200", "1 200"},
        {"demand = 3 1/2", "3 1/2"},
        {"periods = 10 to 12", "10 to 12"},
        {"demand = 2400/2", "2400/2"},
        {"periods = at least 3", "at least 3"},
        {"demand = up to 100", "up to 100"},
        {"periods = 3 or more", "3 or more"},
        {"rate = 6‰", "6‰"},
        {"demand = 1200", ""},
        {"demand = 1200.", ""},
        {"demand = 1200, cost = 5", ""},
        {"demand = 1200 units per year", ""},
        {"demand = 1200kg", ""},
        {"demand = 25%", ""},
        {"cost = $100", ""},
        {"cost = 100$", ""},
        {"cost (100) each", ""},
        {"a \"100\" cost", ""},
        {"4/hour", ""},
        {"a 3-month lead time", ""},
        {"demand: 1200; cost = 5", ""},
        {"demand = 1200...", ""},
        {"a stretch of 4 over 2 s", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const WrittenNumber number = first_number_of(row.question);
        EXPECT_EQ(reads_as_number(number), *row.text == '\0');
        if (!reads_as_number(number)) {
            EXPECT_EQ(number.text, row.text);
        }
    }
}

// A bracket or a quote around a number hides nothing: what stands outside it
// works on the number as if written against it. So does a correction after
// it, a bound however worded and "pp"; a currency's subunit is never its
// whole unit; an invisible character beside a number is no part of it, and
// between its digits it is named by its code point.
TEST(WrittenNumbers, TheWholeWritingIsJudged) {
    const struct {
        const char* question;
        const char* text;  // the writing named by the doubt, or "" when it reads
    } rows[] = {
        {"demand = -(1200), cost = 5", "-(1200)"},
        {"demand = \u2212(1200).", "\u2212(1200)"},
        {"demand = ±(1200).", "±(1200)"},
        {"demand = ~(1200).", "~(1200)"},
        {"demand = ≈(1200).", "≈(1200)"},
        {"demand = %(1200).", "%(1200)"},
        {"demand = -\"1200\".", "-\"1200\""},
        {"demand = ~\"1200\".", "~\"1200\""},
        {"demand = (1200)%.", "(1200)%"},
        {"demand = (1200) %.", "(1200) %"},
        {"demand = -(-15).", "-(-15)"},
        {"size = sqrt(50), cost = 5", "sqrt(50)"},
        {"demand = (1200)/2, cost = 5", "(1200)/2"},
        {"demand = ((1200))*3.", "((1200))*3"},
        {"price = 25¢.", "25¢"},
        {"defects = was 26.25, now 21, units = 500", "26.25, now 21"},
        {"p = 0.63, or rather 0.7.", "0.63, or rather 0.7"},
        {"lot = 2000, or maybe 2500.", "2000, or maybe 2500"},
        {"n = 3 at the least.", "3 at the least"},
        {"n = at the most 3.", "at the most 3"},
        {"usl = 10.6 pp and lsl = 9.4", "10.6 pp"},
        {"demand = 12\u200b00.", "12<U+200B>00"},
        {"demand = (1200), cost = 5", ""},
        {"demand = \"1200\", cost = 5", ""},
        {"demand = ((1200)).", ""},
        {"demand = \u200b1200\u200b, cost = 5", ""},
        {"demand = \ufeff1200\u200e.", ""},
        {"demand = 1200, now cost = 5", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const WrittenNumber number = first_number_of(row.question);
        EXPECT_EQ(reads_as_number(number), *row.text == '\0');
        if (!reads_as_number(number)) {
            EXPECT_EQ(number.text, row.text);
        }
    }
    EXPECT_EQ(unread_number_doubt(first_number_of("price = 25¢.")),
              "'25¢' is in a part of a currency unit: give the value in the question's currency "
              "unit");
}

// A digit of another script is a number the reader does not read: its whole
// writing is named, in the middle of a question and as its last token alike.
TEST(WrittenNumbers, ADigitOfAnotherScriptIsNamedWhole) {
    const struct {
        const char* question;
        const char* text;  // as written, or empty: no foreign number there
    } rows[] = {
        {"total units = \uFF13", "\uFF13"},  {"total units = \uFF10.\uFF17", "\uFF10.\uFF17"},
        {"total units = \uFF10.", "\uFF10"}, {"total units = \uFF13, then 5", "\uFF13"},
        {"a_share = \u00BD", "\u00BD"},      {"demand = 10\u00B3", ""},
    };
    for (const auto& row : rows) {
        const QuestionTokens tokens = tokenize_question(row.question);
        std::optional<WrittenNumber> found;
        for (std::size_t i = 0; i < tokens.size() && !found; ++i)
            found = foreign_number(tokens, i);
        if (*row.text == '\0') {
            EXPECT_FALSE(found) << row.question;
            continue;
        }
        ASSERT_TRUE(found) << row.question;
        EXPECT_EQ(found->text, row.text) << row.question;
        EXPECT_EQ(found->writing, NumberWriting::Notation) << row.question;
        EXPECT_LT(found->last, tokens.size()) << row.question;
    }
}

// Read for a capability whose own words are these: a word of the capability
// is known only where it names something, a word that works on the value
// never, and a "per" phrase only where the input's meaning writes it.
TEST(WrittenNumbers, ACapabilityWordIsKnownWhereItNamesSomething) {
    TermSet own;
    for (const char* word : {"demand", "cost", "setup", "order", "holding", "eoq", "root", "exp",
                             "say", "times", "opportunities", "unit", "share", "size", "rate"})
        insert_term(own, word);
    const NeighbourWords known{&own};
    const struct {
        const char* question;
        const char* text;  // the writing named by the doubt, or "" when it reads
    } rows[] = {
        {"demand = 1200 and holding cost = 6", ""},
        {"demand = 1200 holding cost 6", ""},
        {"demand = 1200 what is the eoq?", ""},
        {"annual demand 1200 with setup", ""},
        {"opportunities per unit is 8", ""},
        {"demand = 1200 setup, cost = 5", "1200 setup"},
        {"demand = 200 say, cost = 5", "200 say"},
        {"sd = root 0.01", "root 0.01"},
        {"rate = 0.0002 exp, cost = 5", "0.0002 exp"},
        {"demand = 100 times two, cost = 5", "100 times"},
        {"size = 1 in 2000", "1 in 2000"},
        {"share = 0.9 of 100, cost = 5", "0.9 of 100"},
        {"share = one in 0.9999", "one in 0.9999"},
        {"share = 9 out of 10", "9 out of 10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        std::size_t at = 0;
        while (tokens[at].kind != TokenKind::Number)
            ++at;
        // The ratio's second number is the one its writing is named by.
        if (std::string(row.question).find("one in") != std::string::npos) at = tokens.size() - 1;
        const WrittenNumber number = written_number(tokens, tokens.size(), at, known);
        EXPECT_EQ(reads_as_number(number), *row.text == '\0') << number.text;
        if (!reads_as_number(number)) {
            EXPECT_EQ(number.text, row.text);
        }
    }
}

// Read for a capability whose inputs are named: a noun that names an input,
// written right after a number, names the number, and a comma or "and"
// before a number its noun names joins two values; "or" joins none.
TEST(WrittenNumbers, ANounAfterItsNumberNamesIt) {
    pack::ProcedureSpec spec;
    for (const auto& [symbol, meaning] :
         {std::pair{"defects", "number of defects found"},
          std::pair{"opportunities", "defect opportunities per unit"},
          std::pair{"average_inventory", "average inventory value (at cost)"},
          std::pair{"days_per_year", "days in the year used (default 365)"}}) {
        pack::InputSpec input;
        input.symbol = symbol;
        input.meaning = meaning;
        spec.inputs.push_back(std::move(input));
    }
    const InputNames names = capability_input_names(
        spec, {{{"working", "days", "per", "year"}, "days_per_year"},
               {{"average", "inventory"}, "average_inventory"}});
    const NeighbourWords known{&names.known, &names};
    const struct {
        const char* question;
        std::vector<bool> reads;  // of each number token in order
    } rows[] = {
        {"we found 12 defects, with 4 opportunities for a defect in each unit.", {true, true}},
        {"12 defects in thousands.", {false}},
        {"12 defects twice.", {false}},
        {"average inventory 75000, 250 working days per year.", {true, true}},
        {"average inventory 75000 and 250 working days per year.", {true, true}},
        {"average inventory $75000 and $250 average inventory.", {true, true}},
        {"average inventory 75000 or 250 working days per year.", {false, false}},
        {"average inventory 75000, 250.", {false, false}},
        {"average inventory 8 dollars and 50.", {false, false}},
        {"average inventory 8 dollars and 50 cents.", {false, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        // As the reader reads them: a writing left unread takes its numbers.
        std::vector<bool> reads;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].kind == TokenKind::Number) {
                const WrittenNumber number = written_number(tokens, tokens.size(), i, known);
                for (std::size_t k = i; k <= number.last; ++k)
                    if (tokens[k].kind == TokenKind::Number)
                        reads.push_back(reads_as_number(number));
                i = number.last;
            }
        EXPECT_EQ(reads, row.reads);
    }
}

TEST(WrittenNumbers, APerPhraseFitsOnlyAnInputWhoseMeaningWritesIt) {
    TermSet own;
    for (const char* word : {"demand", "cost", "setup", "order", "failure"})
        insert_term(own, word);
    const QuestionTokens tokens = tokenize_question("demand = 1200 per setup, cost = 5");
    const WrittenNumber number = written_number(tokens, tokens.size(), 2, NeighbourWords{&own});
    ASSERT_TRUE(reads_as_number(number));
    EXPECT_TRUE(bases_fit(number, "fixed cost per order or setup"));
    EXPECT_FALSE(bases_fit(number, "demand per year (units)"));
    EXPECT_FALSE(bases_fit(number, "mean time per failure"));
    EXPECT_EQ(unfit_basis_doubt(number), "'1200 per setup' is not read as a number");
}

// A list is judged by the marks beside it as a number is, and takes no sign
// and no percent; the doubt quotes them as typed.
TEST(WrittenNumbers, MarksBesideAListLeaveItUnread) {
    TermSet own;
    insert_term(own, "reliabilities");
    const struct {
        const char* written;
        const char* text;  // the writing named, or "" when the list reads
    } rows[] = {
        {"[0.9, 0.8]", ""},
        {"-[0.9, 0.8]", "-[0.9, 0.8]"},
        {"− [0.9, 0.8]", "− [0.9, 0.8]"},
        {"±[0.9, 0.8]", "±[0.9, 0.8]"},
        {"≈[0.9, 0.8]", "≈[0.9, 0.8]"},
        {"~ [0.9, 0.8]", "~ [0.9, 0.8]"},
        {"% [0.9, 0.8]", "% [0.9, 0.8]"},
        {"1/[0.9, 0.8]", "1/[0.9, 0.8]"},
        {"10 × [0.9, 0.8]", "10 × [0.9, 0.8]"},
        {"[0.9, 0.8] %", "[0.9, 0.8] %"},
        {"[0.9, 0.8]/2", "[0.9, 0.8]/2"},
        {"[0.9, 0.8] × 10", "[0.9, 0.8] × 10"},
        {"[0.9, 0.8] (est.)", "[0.9, 0.8] (est.)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        const QuestionTokens tokens =
            tokenize_question(std::string("reliabilities = ") + row.written + ".");
        std::size_t at = 0;
        while (tokens[at].kind != TokenKind::List)
            ++at;
        const std::optional<UnreadWriting> writing =
            unclean_list_writing(tokens, at, at, NeighbourWords{&own});
        EXPECT_EQ(writing ? writing->text : std::string(), row.text);
    }
}

// Words of the capability's own name close a list's neighbourhood where its
// sentence ends, whatever the next sentence holds; a word that is no word of
// the capability still leaves the list unread.
TEST(WrittenNumbers, TheNextSentenceIsNoPartOfAListsNeighbourhood) {
    TermSet own;
    for (const char* word : {"stage", "reliabilities", "series", "system", "reliability"})
        insert_term(own, word);
    const struct {
        const char* question;
        const char* text;  // the writing named, or "" when the list reads
    } rows[] = {
        {"Stage reliabilities [[0.95, 0.9], [0.99, 0.99]] in series.", ""},
        {"Stage reliabilities [[0.95, 0.9], [0.99, 0.99]] in series. System reliability?", ""},
        {"Stage reliabilities [[0.95, 0.9], [0.99, 0.99]] in series.) What is it?", ""},
        {"Stage reliabilities [[0.95, 0.9], [0.99, 0.99]] in series! 2 stages?", ""},
        {"Stage reliabilities [[0.95, 0.9], [0.99, 0.99]] in series, system reliability?",
         "[[0.95, 0.9], [0.99, 0.99]] in series"},
        {"Stage reliabilities [[0.95, 0.9], [0.99, 0.99]] in zorblat. System reliability?",
         "[[0.95, 0.9], [0.99, 0.99]] in zorblat"},
        {"Stage reliabilities [[0.95, 0.9], [0.99, 0.99]] in thousands. System reliability?",
         "[[0.95, 0.9], [0.99, 0.99]] in thousands"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        std::size_t at = 0;
        while (tokens[at].kind != TokenKind::List)
            ++at;
        const std::optional<UnreadWriting> writing =
            unclean_list_writing(tokens, at, at, NeighbourWords{&own});
        EXPECT_EQ(writing ? writing->text : std::string(), row.text);
    }
}

// A mark before exactly three digits reads as the question writes its other
// numbers: a decimal comma elsewhere makes a point group thousands and a
// comma a decimal mark; an amount of money alone does not settle it.
TEST(WrittenNumbers, AMarkBeforeThreeDigitsReadsByTheQuestionsOtherNumbers) {
    const struct {
        const char* question;
        NumberWriting writing;
        double value;      // when it reads
        const char* text;  // the literal read, or the text as written
    } rows[] = {
        {"EOQ with demand = 1.200, holding cost = 6.", NumberWriting::Plain, 1.2, "1.200"},
        {"EOQ with demand = 1.200, holding cost = 6,50.", NumberWriting::Whole, 1200, "1200"},
        {"EOQ with demand = 1.200, holding cost = 1.200,50.", NumberWriting::Whole, 1200, "1200"},
        {"EOQ with demand = 10.000, order cost = 0,5.", NumberWriting::Whole, 10000, "10000"},
        {"EOQ with demand = 1.200.000 units.", NumberWriting::Whole, 1200000, "1200000"},
        {"EOQ with demand = 1.200 units, holding cost = 6 EUR.", NumberWriting::TwoWays, 0, "1.200"},
        {"EOQ with demand = 1.200 units, holding cost = $6.", NumberWriting::TwoWays, 0, "1.200"},
        {"EOQ with demand = 0.125, holding cost = $6.", NumberWriting::Plain, 0.125, "0.125"},
        {"EOQ with demand = 1.25, holding cost = $6.", NumberWriting::Plain, 1.25, "1.25"},
        {"EOQ with demand = 1,200, holding cost = 6,50.", NumberWriting::TwoWays, 0, "1,200"},
        {"EOQ with demand = 1,200,000, holding cost = 6,50.", NumberWriting::Whole, 1200000,
         "1200000"},
        {"EOQ with demand = 1,200, holding cost = 6.", NumberWriting::Whole, 1200, "1200"},
        // "12,15,11" written without spaces parts numbers; it marks no decimals.
        {"EOQ with demand = 1.200, periods 12,15,11, cost = $5.", NumberWriting::TwoWays, 0,
         "1.200"},
    };
    for (const auto& row : rows) {
        const WrittenNumber number = first_number_of(row.question);
        EXPECT_STREQ(writing_name(number.writing), writing_name(row.writing)) << row.question;
        EXPECT_EQ(number.text, row.text) << row.question;
        if (reads_as_number(number)) {
            EXPECT_DOUBLE_EQ(number.value, row.value) << row.question;
        }
    }
    const QuestionTokens tokens = tokenize_question("demand = 10.000 EUR");
    EXPECT_EQ(unread_number_doubt(written_number(tokens, tokens.size(), 2, {})),
              "'10.000' reads two ways, as 10 and as 10000: write it without the mark, or with "
              "its decimals");
}

// A list whose items ", " parts groups thousands with a glued comma; one
// whose items no space parts takes every comma as a parting one.
TEST(WrittenNumbers, AListsCommasReadByHowItsItemsAreParted) {
    const struct {
        const char* written;
        const char* text;
        bool grouped;
        bool decimal;
    } rows[] = {
        {"[1,200, 1,500, 1,800]", "[1200, 1500, 1800]", true, false},
        {"[90000, 15000, 6,000]", "[90000, 15000, 6000]", true, false},
        {"[1,200,000, 5]", "[1200000, 5]", true, false},
        {"[120,150,200,180]", "[120,150,200,180]", false, false},
        {"[1,5, 2,5]", "[1,5, 2,5]", false, true},
        {"[0,125, 5]", "[0,125, 5]", false, true},
        {"[1, 2, 3]", "[1, 2, 3]", false, false},
        {"[[1,200], [3, 4]]", "[[1,200], [3, 4]]", false, false},
    };
    for (const auto& row : rows) {
        const ListCommas commas = list_commas(row.written);
        EXPECT_EQ(commas.text, row.text) << row.written;
        EXPECT_EQ(commas.grouped, row.grouped) << row.written;
        EXPECT_EQ(commas.decimal, row.decimal) << row.written;
    }
}

}  // namespace
}  // namespace ko::ask
