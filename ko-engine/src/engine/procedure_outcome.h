// What passes through the procedure slot of the model (EnginePack::native): the
// read inputs going in, the procedure's outcome coming back.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "coerce/input_value.h"
#include "json/value.h"

namespace ko::engine {

// The read inputs of one computation under their declared names (exact bytes).
struct NamedInputs {
    std::unordered_map<std::string, coerce::InputValue> values;

    // The input of that name; nullptr when it was not given.
    [[nodiscard]] const coerce::InputValue* find(std::string_view name) const {
        auto it = values.find(std::string(name));
        return it == values.end() ? nullptr : &it->second;
    }
};

// One output of a procedure, in the order of its result.
struct ProcedureOutput {
    std::string name;
    json::Value value;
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
