// The objects the question reader returns: a plain outcome with its message,
// the result of one reading (the request it stands for, how it was read, the
// alternatives offered, and either the inputs still missing or the computed
// answer), and the list of alternative capabilities. A complete reading is
// computed here, through the engine, so every answer the desktop shows comes
// from the one compute entry.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/reading.h"
#include "coerce/given_value.h"
#include "json/value.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// {"outcome", "capability": null, "inputs": {}, "target": null, "message"}.
[[nodiscard]] json::Value ask_result_base(std::string_view outcome, std::string_view message);

// The result of a reading found by `reading_word` ("form" or "reader"). A
// reading with needs, doubts or unplaced values asks for inputs (NEEDS_INPUT);
// a complete one is computed and its engine result goes under "answer".
[[nodiscard]] json::Value build_answer(const pack::EnginePack& pack, const Reading& reading,
                                       std::string_view reading_word,
                                       std::vector<json::Value> alternatives);

// {"capability": key, "name": display name}, one per key, duplicates kept.
[[nodiscard]] std::vector<json::Value> build_alternatives(const pack::EnginePack& pack,
                                                          const std::vector<std::string>& keys);

// (display name, "formula" or "procedure"): relations first, then procedures;
// two empty texts for a key the model does not hold.
[[nodiscard]] std::pair<std::string, std::string> capability_name_kind(
    const pack::EnginePack& pack, std::string_view key);

[[nodiscard]] inline std::vector<coerce::GivenInput> clone_given_inputs(
    const std::vector<coerce::GivenInput>& inputs) {
    return inputs;
}

// Removes the "answer" entry, if any; the other entries keep their order.
void remove_answer_entry(json::Value& result);

}  // namespace ko::ask
