// The model's documented example questions as templates: a form is the
// question's tokens, a mark on the tokens that must match exactly, and for an
// answered example one slot per stated input saying where its value stands in
// the question and how it is read, or that it is fixed. Built once with the
// reader index (form_building.h), matched against typed questions afterwards
// (form_matching.h); never changed in between.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ask/question_tokens.h"
#include "json/value.h"

namespace ko::ask {

// How a slot reads the question token at its position.
namespace slot_reading {
struct Number {
    bool integer = false;  // an Int rather than a Float
    bool share = false;    // a share of no dimension: a "%" after it reads as a hundredth
    bool no_money = false;  // a time, factor or share, which a currency sign beside it is not
};
struct Percent {};  // the value divided by 100
struct Text {
    std::string suffix;     // appended after a space when not empty
    bool negative = false;  // the text negated
};
struct Converted {
    std::string unit;  // the value converted to base units with this unit
};
struct ListItem {
    std::size_t index = 0;  // one element of the list token's numbers
    bool integer = false;
};
struct List {};  // the list token's numbers as a JSON array
struct ListText {
    bool bracketed = false;  // the list text without its outer brackets, bracketed again
};
}  // namespace slot_reading

// The seven kinds, in their stored order.
using SlotReading =
    std::variant<slot_reading::Number, slot_reading::Percent, slot_reading::Text,
                 slot_reading::Converted, slot_reading::ListItem, slot_reading::List,
                 slot_reading::ListText>;

// A slot whose value is stated by the example, not read from the question.
struct FixedPlace {
    json::Value value;
};
// A slot read from the question token at `position`.
struct TokenPlace {
    SlotReading reading;
    std::size_t position = 0;
};

struct FormSlot {
    std::string name;
    std::variant<FixedPlace, TokenPlace> place;
};

struct DocumentedForm {
    QuestionTokens tokens;  // the trimmed example question
    std::vector<bool> exact;  // per token: match only an identical text
    std::string outcome;      // the outcome the example ends in ("" when not given)
    std::string key;          // the capability of an answered example, else ""
    std::vector<FormSlot> slots;  // one per stated input, in the example's order
    std::optional<std::string> target;
};

}  // namespace ko::ask
