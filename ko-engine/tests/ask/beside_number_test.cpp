// What is written right beside a stated number decides which inputs it may go
// on: a glued word must name the input, a share of another quantity goes only
// on a share, and "period 8" is no count of periods.
#include "ask/beside_number.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ask/word_classes.h"

namespace ko::ask {
namespace {

// The last token of the first number of `question`.
std::size_t first_number(const QuestionTokens& tokens) {
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == TokenKind::Number) return i;
    return tokens.size();
}

TEST(BesideNumber, GluedWordsAndShares) {
    const struct {
        const char* question;
        const char* glued;
        bool share;
    } rows[] = {
        {"3-sigma limits", "sigma", false},
        {"a 2,500-hour mission", "", false},  // the glued word follows the last group
        {"3 - sigma", "", false},
        {"25% of the unit cost", "", true},
        {"25% of 100", "", false},
        {"25 % of the cost", "", true},
        {"25% per year", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        const QuestionTokens tokens = tokenize_question(row.question);
        const std::size_t at = first_number(tokens);
        EXPECT_EQ(glued_word(tokens, at), row.glued);
        EXPECT_EQ(share_of_another(tokens, at), row.share);
    }
}

pack::InputSpec input(std::string symbol, std::string meaning) {
    pack::InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.meaning = std::move(meaning);
    return spec;
}

TEST(BesideNumber, WhichInputsTheWritingFits) {
    const pack::InputSpec limit = input("limit_sigma", "control limits at L sigma");
    const pack::InputSpec p_bar = input("p_bar", "average fraction defective (decimal)");
    const pack::InputSpec level = input("service_level", "cycle service level (decimal)");
    EXPECT_TRUE(writing_fits("sigma", false, limit, input_words(limit)));
    EXPECT_FALSE(writing_fits("sigma", false, p_bar, input_words(p_bar)));
    EXPECT_TRUE(writing_fits("", true, p_bar, input_words(p_bar)));
    EXPECT_FALSE(writing_fits("", true, level, input_words(level)));
    EXPECT_TRUE(writing_fits("", false, level, input_words(level)));
}

TEST(BesideNumber, OneOfWhatAnInputCounts) {
    EXPECT_TRUE(counts_what_names_one("periods beyond the last observation", "period"));
    EXPECT_TRUE(counts_what_names_one("items per sample", "item"));
    EXPECT_FALSE(counts_what_names_one("unit number (1-based)", "unit"));
    EXPECT_FALSE(counts_what_names_one("number of periods in a period", "period"));
    EXPECT_FALSE(counts_what_names_one("periods ahead", ""));
}

}  // namespace
}  // namespace ko::ask
