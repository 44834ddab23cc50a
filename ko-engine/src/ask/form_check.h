// The confirmation of a documented form's value slots by the example's checks:
// a check is the same question with one stated value changed, and the inputs a
// correct reading of it gives. A slot stays only when reading the check at the
// slot gives the check's value. Runs once per form while the index is built.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ask/documented_form.h"
#include "ask/question_tokens.h"
#include "json/value.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// Candidate slots by input name.
using SlotMap = std::map<std::string, TokenPlace>;

// What one check step reads.
struct CheckStep {
    const QuestionTokens& check_tokens;  // the check question, trimmed, as long as the form
    const std::set<std::string>& changed;  // the inputs the check changes
    const SlotMap& slot_of;
    const json::Object& stated;  // the check's inputs
    const std::string& key;
    bool formula = false;  // values compared in base units, under "si"
    const pack::EnginePack& pack;
};

// True when every name is changed by the check and its slot reads the check's
// value (true for no names).
[[nodiscard]] bool check_documented_form(const std::vector<std::string>& names,
                                         const CheckStep& step);

// A value read from a question against a stated one, within 1e-6 relative:
// numbers by value, lists (also written as texts, with or without brackets)
// item by item, other texts token by token, and strictly otherwise.
[[nodiscard]] bool values_agree(const json::Value& read, const json::Value& stated, bool formula);

// Whether two token lists of one length differ somewhere: numbers within 1e-9
// relative, every other token by its exact text.
[[nodiscard]] bool tokens_differ(const QuestionTokens& a, const QuestionTokens& b);

// The relation of a formula capability with this key, or nullptr.
[[nodiscard]] const pack::Relation* find_relation(const pack::EnginePack& pack,
                                                  std::string_view key);

}  // namespace ko::ask
