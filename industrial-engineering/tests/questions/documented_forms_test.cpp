// The carried model's documented questions made into forms: every entry gives
// its form, every answered question reads its own stated inputs back, and no
// check question is read into inputs other than the ones it states.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "ask/form_building.h"
#include "ask/form_check.h"
#include "ask/form_matching.h"
#include "ask/question_tokens.h"
#include "json/writer.h"
#include "lib/engine_pack.h"

namespace ko::ask {
namespace {

// Runs the path a user's question takes to a form: tokens, then the bounds left after trimming,
// then the match. The bounds are half open, so the span holds end - start tokens. An empty result
// means the question does not fit the form, which is different from a match with wrong values.
std::optional<std::vector<coerce::GivenInput>> read_question(const DocumentedForm& form,
                                                            const std::string& question) {
    const QuestionTokens tokens = tokenize_question(question);
    const auto [start, end] = trim_question(tokens);
    return match_documented_form(
        form, std::span<const QuestionToken>(tokens.data() + start, end - start));
}

// The inputs read agree with the stated ones, name by name.
void expect_reads(const std::vector<coerce::GivenInput>& read, const json::Object& stated,
                  const std::string& where) {
    // Equal sizes together with the lookup of each read name catch both an input left out and one
    // read under an unstated name. A fatal assertion leaves only this helper, so the calling loop
    // goes on to its next question.
    ASSERT_EQ(read.size(), stated.size()) << where;
    for (const coerce::GivenInput& input : read) {
        const json::Value* want = stated.find(input.name);
        // Must stay fatal, since the pointer is dereferenced just below.
        ASSERT_NE(want, nullptr) << where << ": " << input.name;
        EXPECT_TRUE(values_agree(given_value_to_json(input.value), *want, false))
            << where << ": " << input.name << " read "
            << json::write_compact(given_value_to_json(input.value)) << ", stated "
            << json::write_compact(*want);
    }
}

TEST(CarriedForms, EveryEntryGivesAFormThatReadsItsOwnQuestion) {
    const pack::EnginePack& pack = ie::engine_pack();
    // The totals in this test are pinned to the carried pack, so adding or removing a documented
    // question means updating them.
    ASSERT_EQ(pack.forms.size(), 456u);
    std::size_t answered = 0, token_slots = 0, checks_read = 0, fixed = 0;
    // Indexed by the position of the alternative in SlotReading; reordering that variant moves the
    // counts checked at the end.
    std::size_t by_reading[std::variant_size_v<SlotReading>] = {};
    for (const json::Value& entry : pack.forms) {
        const std::string question = *entry.as_object()->find("q")->as_string();
        const std::optional<DocumentedForm> form = build_documented_form(entry, pack);
        ASSERT_TRUE(form) << question;
        // An entry with another outcome still builds a form, but one with no key and no slots. It
        // is skipped here before its inputs and checks are looked up, so only solved entries need
        // those members.
        if (form->outcome != "SOLVED") {
            EXPECT_TRUE(form->key.empty() && form->slots.empty()) << question;
            continue;
        }
        ++answered;
        for (const FormSlot& slot : form->slots) {
            if (const auto* place = std::get_if<TokenPlace>(&slot.place)) {
                ++token_slots;
                ++by_reading[place->reading.index()];
            } else {
                ++fixed;
            }
        }
        const json::Object& stated = *entry.as_object()->find("inputs")->as_object();
        const std::optional<std::vector<coerce::GivenInput>> own = read_question(*form, question);
        ASSERT_TRUE(own) << question;
        expect_reads(*own, stated, question);
        for (const json::Value& check : *entry.as_object()->find("checks")->as_array()) {
            const std::string check_q = *check.as_object()->find("q")->as_string();
            const std::optional<std::vector<coerce::GivenInput>> read =
                read_question(*form, check_q);
            // A check that does not match is not failed on the spot; it shows up as a lower
            // checks_read total at the end.
            if (!read) continue;
            ++checks_read;
            expect_reads(*read, *check.as_object()->find("inputs")->as_object(), check_q);
        }
    }
    EXPECT_EQ(answered, 188u);
    EXPECT_EQ(token_slots, 541u);
    EXPECT_EQ(fixed, 10u);
    // These two readings make up all the token slots, 412 + 129 = 541, so no other reading occurs
    // in the carried forms.
    EXPECT_EQ(by_reading[0], 412u);  // Number
    EXPECT_EQ(by_reading[6], 129u);  // ListText
    // Every check reads through its form: each confirmed the slot it changes.
    EXPECT_EQ(checks_read, 1016u);
}

// Finds an entry by the exact text of its question. The reference points into the pack's own forms
// rather than to a copy.
const json::Value& entry_of(const std::string& question) {
    for (const json::Value& entry : ie::engine_pack().forms)
        if (*entry.as_object()->find("q")->as_string() == question) return entry;
    // With a reference to return there is no null to give back, so a question reworded in the pack
    // fails the calling test by this exception.
    throw std::logic_error("no such documented question: " + question);
}

TEST(CarriedForms, TheEoqExampleReadsEveryStatedCost) {
    const json::Value& entry = entry_of(
        "Economic order quantity with annual demand = 1200, ordering cost = 100, carrying cost = 6.");
    const std::optional<DocumentedForm> form = build_documented_form(entry, ie::engine_pack());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->key, "ie_eoq");
    std::string kinds;
    for (const FormSlot& slot : form->slots)
        kinds += slot.name + (std::holds_alternative<FixedPlace>(slot.place) ? "=fixed " : "@read ");
    // Slots stand in a different order from the question, which states the ordering cost before
    // the carrying cost.
    EXPECT_EQ(kinds, "demand@read holding_cost@read order_cost@read ");
    const auto read = read_question(*form, "Economic order quantity with annual demand = 2400, "
                                           "ordering cost = 50, carrying cost = 7.");
    ASSERT_TRUE(read);
    // Positions follow the slots: index 1 is the holding cost, 7, although 50 is the second number
    // written.
    EXPECT_EQ(*(*read)[0].value.as_float(), 2400.0);
    EXPECT_EQ(*(*read)[1].value.as_float(), 7.0);
    // A number the question writes twice stays fixed: no check can tell its input.
    std::size_t written_twice = 0;
    // Unanswered entries add nothing here, as their forms have no slots. Of the 10 fixed slots
    // counted in the test above, 4 hold a number.
    for (const json::Value& other : ie::engine_pack().forms) {
        const std::optional<DocumentedForm> built = build_documented_form(other, ie::engine_pack());
        for (const FormSlot& slot : built->slots)
            if (const auto* fixed = std::get_if<FixedPlace>(&slot.place); fixed && fixed->value.as_number())
                ++written_twice;
    }
    EXPECT_EQ(written_twice, 4u);
}

TEST(CarriedForms, TheTurnoverExampleReadsItsCostOfGoods) {
    const json::Value& entry =
        entry_of("Inventory turnover with cost of goods sold = 1200000, average inventory = 150000.");
    const std::optional<DocumentedForm> form = build_documented_form(entry, ie::engine_pack());
    ASSERT_TRUE(form);
    const auto read = read_question(
        *form, "Inventory turnover with cost of goods sold = 2500000, average inventory = 150000.");
    ASSERT_TRUE(read);
    // Looked up by name, so the test does not depend on slot order. Only this value differs from
    // the documented question, 2500000 against 1200000.
    const auto cost = std::ranges::find(*read, "cost_of_goods_sold", &coerce::GivenInput::name);
    ASSERT_NE(cost, read->end());
    EXPECT_EQ(*cost->value.as_float(), 2500000.0);
}

}  // namespace
}  // namespace ko::ask

namespace ko::ask {
namespace {

TEST(CarriedForms, TheAbcExampleReadsItsListAsText) {
    const json::Value& entry = entry_of(
        "ABC classification with values = [90000, 15000, 4000, 60000, 2500, 12000, 1500, 800, "
        "30000, 6000].");
    EXPECT_EQ(entry.as_object()->find("checks")->as_array()->size(), 10u);
    const std::optional<DocumentedForm> form = build_documented_form(entry, ie::engine_pack());
    ASSERT_TRUE(form);
    // The ten values of the list share a single slot, because the list is read whole.
    ASSERT_EQ(form->slots.size(), 1u);
    const auto* place = std::get_if<TokenPlace>(&form->slots[0].place);
    ASSERT_NE(place, nullptr);
    const auto* text = std::get_if<slot_reading::ListText>(&place->reading);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->bracketed);

    // An invalid documented question still yields a form, which keeps the outcome but has no key
    // to answer with.
    const std::optional<DocumentedForm> invalid = build_documented_form(
        entry_of("ABC classification with values = [0, 0, 0]."), ie::engine_pack());
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->outcome, "INVALID_INPUT");
    EXPECT_EQ(invalid->key, "");
}

}  // namespace
}  // namespace ko::ask
