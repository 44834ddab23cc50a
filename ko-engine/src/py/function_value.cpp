/*
 * Moves a callable into a new shared box tagged as Function.
 */
#include "py/function_value.h"

namespace ko::py {

RuntimeValue new_function_value(FunctionCall call) {
    auto* box = new FunctionBox;
    box->call = std::move(call);
    return RuntimeValue::adopt_box(Kind::Function, box);
}

}  // namespace ko::py
