#include "py/poly_value.h"

namespace ko::py {

bool poly_is_zero(const RuntimeValue&) {
    return false;
}

RuntimeResult poly_neg_value(const RuntimeValue&) {
    return unsupported_operand("unary -");
}

bool poly_eq(const RuntimeValue&, const RuntimeValue&) {
    return false;
}

}  // namespace ko::py
