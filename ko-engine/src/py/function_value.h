// function: a callable in a shared box. Calling it is the builtins' business;
// here it is made, copied, released and compared (never equal, never
// identical, always true).
#pragma once

#include <functional>
#include <span>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

// The callable's operation: called with a slice of argument values.
using FunctionCall = std::function<RuntimeResult(std::span<const RuntimeValue> args)>;

struct FunctionBox : Box {
    FunctionCall call;
};

// A new function value around the callable.
[[nodiscard]] RuntimeValue new_function_value(FunctionCall call);

// The box of a function value.
[[nodiscard]] inline const FunctionBox& function_box(const RuntimeValue& v) {
    return static_cast<const FunctionBox&>(*v.box());
}

}  // namespace ko::py
