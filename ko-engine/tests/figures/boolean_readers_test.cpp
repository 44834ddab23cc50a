/*
 * Table tests that pin which texts read_assignment_list and read_boolean_formula accept and which
 * byte ranges they report. Expected results are written as "name@start-end"; entries_of puts an
 * assignment reading into that form, and the formula test does the same inline. Each reader also
 * has texts that must give nullopt, ending at a length limit of 400 bytes.
 */
#include "figures/boolean_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ko::figures {
namespace {

// "name@start-end" per entry, so a table row shows names and value bytes at once.
std::vector<std::string> entries_of(std::string_view text) {
    std::vector<std::string> shown;
    // A rejected text gives an empty list here, which still fails the table below because each row
    // expects at least one entry.
    if (auto entries = read_assignment_list(text))
        for (const AssignmentEntry& e : *entries)
            shown.push_back(e.name + "@" + std::to_string(e.value_start) + "-" +
                            std::to_string(e.value_end));
    return shown;
}

using Texts = std::vector<std::string>;

TEST(AssignmentList, FindsNamesAndValueBytes) {
    // End offsets are exclusive: in "a = TRUE; b: f" the value TRUE fills bytes 4 to 7 and shows
    // as 4-8. Names keep their case, so A and a are two entries.
    const struct {
        std::string text;
        Texts entries;
    } cases[] = {
        {"a=1, b=0", {"a@2-3", "b@7-8"}},
        {"a = TRUE; b: f", {"a@4-8", "b@13-14"}},
        {"A=1 a=0", {"A@2-3", "a@6-7"}},
        {"_x1 :\tFalse\n", {"_x1@6-11"}},
        {"a=1 b=0 c=1 d=0 e=1 f=0", {"a@2-3", "b@6-7", "c@10-11", "d@14-15", "e@18-19", "f@22-23"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries_of(c.text), c.entries) << c.text;
}

TEST(AssignmentList, RejectsAnythingElse) {
    // Six pairs are accepted above, so the seventh here is what fails; a name repeated in the same
    // case fails too.
    for (const char* text : {"", " ,; ", "a=yes", "a=2", "a=", "a 1", "a=1 a=0", "a=1)", "a=1b=0",
                             "a=1\vb=0", "1=a", "a=1_", "a==1", "a=1 b=0 c=1 d=0 e=1 f=0 g=1"})
        EXPECT_EQ(read_assignment_list(text), std::nullopt) << text;
    EXPECT_TRUE(read_assignment_list(std::string(397, ' ') + "a=1"));  // 400 bytes
    EXPECT_EQ(read_assignment_list(std::string(398, ' ') + "a=1"), std::nullopt);
}

TEST(BooleanFormula, FindsVariablesAndOccurrences) {
    const struct {
        std::string text;
        Texts variables;
        Texts occurrences;  // "name@start-end"
    } cases[] = {
        {"a and not b", {"a", "b"}, {"a@0-1", "b@10-11"}},
        {"B or a", {"B", "a"}, {"B@0-1", "a@5-6"}},
        {"x & x & y", {"x", "y"}, {"x@0-1", "x@4-5", "y@8-9"}},
        {"a -> b", {"a", "b"}, {"a@0-1", "b@5-6"}},
        {"a => b", {"a", "b"}, {"a@0-1", "b@5-6"}},
        {"a <-> b", {"a", "b"}, {"a@0-1", "b@6-7"}},
        {"a <=> b", {"a", "b"}, {"a@0-1", "b@6-7"}},
        {"A XOR b", {"A", "b"}, {"A@0-1", "b@6-7"}},
        {"a \u2227 \u00ACb", {"a", "b"}, {"a@0-1", "b@8-9"}},
        {"x | 1)", {"x"}, {"x@0-1"}},
        {"((a and b", {"a", "b"}, {"a@2-3", "b@8-9"}},
        {"a\u00A0and b", {"a", "b"}, {"a@0-1", "b@7-8"}},
        {"a\u3000or TRUE", {"a"}, {"a@0-1"}},
        {"p implies q_2", {"p", "q_2"}, {"p@0-1", "q_2@10-13"}},
        {"a|b|c|d|e|f",
         {"a", "b", "c", "d", "e", "f"},
         {"a@0-1", "b@2-3", "c@4-5", "d@6-7", "e@8-9", "f@10-11"}},
    };
    for (const auto& c : cases) {
        const auto reading = read_boolean_formula(c.text);
        // The lines below dereference the reading, so a rejected text has to end the test here.
        ASSERT_TRUE(reading) << c.text;
        EXPECT_EQ(reading->variables, c.variables) << c.text;
        Texts occurrences;
        for (const VariableOccurrence& o : reading->occurrences)
            occurrences.push_back(o.name + "@" + std::to_string(o.start) + "-" +
                                  std::to_string(o.end));
        EXPECT_EQ(occurrences, c.occurrences) << c.text;
    }
}

TEST(BooleanFormula, RejectsAnythingElse) {
    // "(a" has no operator and "true and false" no variable, and both fail, though "x | 1)" passes
    // above despite its stray bracket.
    for (const char* text : {"", "a - b", "a == b", "a < b", "a + b", "x1 | 10", "x | 1.0", "x | 2",
                             "true and false", "a b c", "(a", "a|b|c|d|e|f|g", "\u00E9 and b",
                             "a and b.", "a <-", "a\xFF|b", "a =", "x | 1a"})
        EXPECT_EQ(read_boolean_formula(text), std::nullopt) << text;
    EXPECT_TRUE(read_boolean_formula("a ->"));  // tokens only: no grammar to complete
    const std::string padded = "a and b";
    EXPECT_TRUE(read_boolean_formula(std::string(393, ' ') + padded));              // 400 bytes
    EXPECT_EQ(read_boolean_formula(std::string(394, ' ') + padded), std::nullopt);  // 401 bytes
}

}  // namespace
}  // namespace ko::figures
