// What a form sends to the engine: the kept inputs as the texts typed, the
// compute request written from them, and the same inputs typed for an
// explanation to read.
#pragma once

#include <string>
#include <vector>

#include "data/compute_form.h"
#include "json/value.h"

namespace korvel::desktop {

// A kept input: the form row, its trimmed value and the unit appended to it.
struct SentInput {
    const FormInput* input;
    std::string value;
    std::string unit;  // empty when the input's quantity has no unit ("" or "1")
};

// The form's inputs in order, leaving out the target and those left blank.
[[nodiscard]] std::vector<SentInput> sent_inputs(const ComputeForm& form);

// {"key":…,"inputs":{name: text, …},"target":… or null}, compact; every value a
// JSON string, whatever the input's type.
[[nodiscard]] std::string compute_request_text(const ComputeForm& form,
                                               const std::vector<SentInput>& sent);

// The value as an explanation reads it: a boolean for a "boolean" input written
// true or false in any case, an integer (leading zeros dropped) or a finite
// decimal when the text is one, else the text itself.
[[nodiscard]] ko::json::Value typed_value(const SentInput& sent);

}  // namespace korvel::desktop
