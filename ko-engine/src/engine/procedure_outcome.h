// What passes through the procedure slot of the model (EnginePack::native): the
// read inputs going in, the procedure's outcome coming back.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "coerce/input_value.h"
#include "json/value.h"

namespace ko::engine {

// The read inputs of one computation under their declared names (exact bytes),
// each name once. A capability has a handful of inputs: a flat list searched in
// order beats a hash map that hashes and allocates for every name.
struct NamedInputs {
    std::vector<std::pair<std::string, coerce::InputValue>> values;  // first arrival order

    // The input of that name; nullptr when it was not given.
    [[nodiscard]] const coerce::InputValue* find(std::string_view name) const {
        for (const auto& [given, value] : values)
            if (given == name) return &value;
        return nullptr;
    }

    // Gives `name` the value: a name given before keeps its place, with the new value.
    void set(std::string_view name, coerce::InputValue value) {
        for (auto& [given, old] : values) {
            if (given != name) continue;
            old = std::move(value);
            return;
        }
        values.emplace_back(std::string(name), std::move(value));
    }
};

// One output of a procedure, in the order of its result. The procedure gives
// the name and the value and leaves the unit empty; the engine fills in the
// unit text of the output's declared kind when it takes the output into its
// result (as a ResultValue, engine/compute_result.h).
struct ProcedureOutput {
    std::string name;
    json::Value value;
    std::string unit = {};
};

// The procedure refused its inputs with a Value exception; the message is the
// user's ("demand must be positive"), lower case, no final full stop.
struct ValueError {
    std::string message;
};

// Nothing was computed: an unknown key, a missing required input, a procedure
// that failed in another way or returned no result. Not the user's fault.
struct NotComputed {};

// The outputs, and how far the self-check's second run differed (NaN when the
// self-check itself failed).
struct Computed {
    std::vector<ProcedureOutput> outputs;
    double residual = 0.0;
};

struct ProcedureOutcome {
    std::variant<ValueError, NotComputed, Computed> result;
};

}  // namespace ko::engine
