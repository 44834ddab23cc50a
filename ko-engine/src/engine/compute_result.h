// The answer of every computation, failures included, and the builders that
// several failure paths share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/procedure_outcome.h"
#include "json/value.h"
#include "pack/engine_pack.h"

namespace ko::engine {

// Outcome codes of the engine.
inline constexpr std::string_view OUTCOME_SOLVED = "SOLVED";
inline constexpr std::string_view OUTCOME_NEEDS_INPUT = "NEEDS_INPUT";
inline constexpr std::string_view OUTCOME_INVALID_INPUT = "INVALID_INPUT";
inline constexpr std::string_view OUTCOME_INTERNAL_ERROR = "INTERNAL_ERROR";
inline constexpr std::string_view OUTCOME_AMBIGUOUS = "AMBIGUOUS";        // formula road only
inline constexpr std::string_view OUTCOME_OUT_OF_SCOPE = "OUT_OF_SCOPE";  // formula road only

// The message of every INTERNAL_ERROR that is the engine's own fault.
inline constexpr std::string_view INTERNAL_ERROR_MESSAGE =
    "Internal error: this is a defect in the engine, not a property of your question. "
    "Please report it with the question.";

// One numeric input as the engine used it, in SI units.
struct SiEntry {
    std::string name;
    double value = 0.0;
};

// One computed output with the unit text of its declared kind: a procedure's
// output is taken into the result as it is, its unit filled in.
using ResultValue = ProcedureOutput;

// One input as the engine read it; kept in memory only, never written as JSON.
struct InputReadEntry {
    std::string name;
    std::string unit;    // unit text of the input's kind
    double value = 0.0;  // in SI units; NaN for a text input
    std::string note;    // the text of a text input; empty for a number
};

// Fields in the order of the JSON form (engine/compute_result_json.h).
struct ComputeResult {
    std::string outcome;
    std::string message;              // a sentence for the user; empty for SOLVED
    std::optional<double> value;      // the main result, only when SOLVED and finite
    std::optional<std::string> unit;  // its unit text (possibly empty)
    std::optional<std::string> solved_for;
    std::vector<SiEntry> si;          // in the order the names first arrived
    std::vector<ResultValue> values;  // in the order the computation produced them
    std::optional<std::string> target;
    // The capability's own texts, shared with its record in the pack.
    pack::SharedText phrase;
    pack::SharedTextList assumptions;
    pack::SharedText name;      // display name of the capability
    pack::SharedText equation;  // its method or equation text
    std::vector<InputReadEntry> inputs_read;
};

// A result with only the outcome and the message; everything else absent or empty.
[[nodiscard]] ComputeResult new_compute_result(std::string_view outcome, std::string message);

// INVALID_INPUT "{capability name}: {message}." with solved_for = the primary and
// the given si. `message` ends without a full stop: this adds the only one.
[[nodiscard]] ComputeResult invalid_input_result(const pack::ProcedureSpec& spec,
                                                 const std::vector<SiEntry>& si,
                                                 std::string message);

// INTERNAL_ERROR with INTERNAL_ERROR_MESSAGE.
[[nodiscard]] ComputeResult internal_error_result();

// The unit text of a quantity kind: empty for "number", for an empty name and
// for a kind the pack does not have; else the kind's default unit (a view into
// the pack).
[[nodiscard]] std::string_view kind_unit_text(const pack::EnginePack& pack, std::string_view kind);

}  // namespace ko::engine
