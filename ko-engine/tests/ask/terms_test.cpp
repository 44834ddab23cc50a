// Term normalisation and the terms of free texts.
#include "ask/terms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ko::ask {
namespace {

TEST(NormalizeTerm, Table) {
    const struct {
        const char* word;
        const char* want;
    } rows[] = {
        {"", ""},          {"as", "as"},        {"gas", "gas"},         {"bus", "bus"},
        {"ties", "tie"},   {"times", "times"},  {"gases", "gase"},      {"Costs", "Cost"},
        {"costs", "cost"}, {"units", "unit"},   {"littles", "little"},  {"process", "process"},
        {"status", "status"}, {"analysis", "analysis"}, {"quantities", "quantity"},
        {"series", "sery"}, {"\u03bc", "mu"},   {"\u00b5", "mu"},       {"\u0394", "delta"},
        {"\u03a3", "\u03a3"}, {"\u03c2", "\u03c2"}, {"\u03bcs", "\u03bcs"},
        {"caf\u00e9", "caf\u00e9"}, {"costs\u00e9", "costs\u00e9"}, {"cost\u00e9s", "cost\u00e9"}, {"\u03c3", "sigma"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(normalize_term(row.word), row.want);
    }
}

// A hyphenated word gives its whole form first, then its parts without stop words; "what-if" keeps
// only the whole. Repeats stay, in text order.
TEST(TextTerms, WordsOnlyWithoutStopWords) {
    const struct {
        const char* text;
        std::vector<std::string> want;
    } rows[] = {
        {"the cost of the costs", {"cost", "cost"}},
        {"lead-time", {"lead-time", "lead", "time"}},
        {"what-if", {"what-if"}},
        {"Little's law", {"little", "law"}},
        {"12 [1, 2] ( ) ?", {}},
        // "values" becomes "value", a stop word: dropped in both forms.
        {"values results", {}},
        {"the-of", {"the-of"}},
        {"cost-the-rates", {"cost-the-rate", "cost", "rate"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(text_terms(row.text), row.want);
    }
}

// The result is true when the term was already there, the reverse of the flag that
// std::set::insert returns.
TEST(TermSet, InsertReportsDuplicates) {
    TermSet set;
    EXPECT_FALSE(insert_term(set, "cost"));
    EXPECT_TRUE(insert_term(set, "cost"));
    EXPECT_EQ(set.size(), 1u);
}

TEST(WeightedField, KeepsAnEmptyFieldInItsPlace) {
    std::vector<WeightedField> fields;
    weighted_field(fields, {"Order costs", "holding cost"}, 2.5f);
    // Neither text yields a term, yet the field is still appended, so positions keep matching the
    // order of the calls.
    weighted_field(fields, {"12", "the"}, 1.0f);
    weighted_field(fields, {}, 0.5f);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].weight, 2.5f);
    EXPECT_EQ(fields[0].terms, (TermSet{"order", "cost", "holding"}));
    EXPECT_TRUE(fields[1].terms.empty());
    EXPECT_TRUE(fields[2].terms.empty());
    EXPECT_EQ(fields[2].weight, 0.5f);
}

TEST(StopWords, TheTableAsStored) {
    EXPECT_EQ(STOP_WORDS.front(), "a");
    EXPECT_EQ(STOP_WORDS.back(), "answer");
    EXPECT_TRUE(is_stop_word("what's"));
    // Lookup is case-sensitive: lower-case a word before asking.
    EXPECT_FALSE(is_stop_word("The"));
}

}  // namespace
}  // namespace ko::ask
