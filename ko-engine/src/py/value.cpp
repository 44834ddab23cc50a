/*
 * Holds two operations on a value that depend on its kind: freeing its box and testing its truth.
 * The destructor in the header calls the first when the strong count reaches 0. The second only
 * reads, under a read borrow for the list, set and dict boxes, which can change. Both switches
 * name each kind, so a new kind needs a case in both.
 */
#include "py/value.h"

#include "py/big_int_value.h"
#include "py/dict_value.h"
#include "py/fraction_value.h"
#include "py/function_value.h"
#include "py/list_value.h"
#include "py/match_value.h"
#include "py/mpf_value.h"
#include "py/pattern_value.h"
#include "py/poly_value.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "py/tuple_value.h"

namespace ko::py {

// Box has no virtual destructor, so deleting through Box* would be undefined; the kind must match
// the type the box was allocated as. Values held inside may re-enter this function through their
// own destructors.
void RuntimeValue::release_box(Kind kind, Box* box) noexcept {
    // Each box is deleted as its own type so that its contents (items,
    // entries, numbers, text) are released with it, recursively.
    switch (kind) {
        case Kind::BigInt:
            delete static_cast<BigIntBox*>(box);
            return;
        case Kind::Fraction:
            delete static_cast<FractionBox*>(box);
            return;
        case Kind::Str:
            delete static_cast<StrBox*>(box);
            return;
        case Kind::List:
        // A set is stored in a ListBox too, so both kinds share one delete.
        case Kind::Set:
            delete static_cast<ListBox*>(box);
            return;
        case Kind::Tuple:
            delete static_cast<TupleBox*>(box);
            return;
        case Kind::Dict:
            delete static_cast<DictBox*>(box);
            return;
        case Kind::Function:
            delete static_cast<FunctionBox*>(box);
            return;
        case Kind::Pattern:
            delete static_cast<PatternBox*>(box);
            return;
        case Kind::Match:
            delete static_cast<MatchBox*>(box);
            return;
        case Kind::Sym:
            delete static_cast<SymBox*>(box);
            return;
        case Kind::Poly:
            delete static_cast<PolyBox*>(box);
            return;
        case Kind::Mpf:
            delete static_cast<MpfBox*>(box);
            return;
        case Kind::None:
        case Kind::Bool:
        case Kind::Int:
        case Kind::Float:
        case Kind::Complex:
            return;  // inline kinds own no box
    }
}

bool value_truth(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::None:
            return false;
        case Kind::Bool:
            return v.as_bool();
        case Kind::Int:
            return v.as_int() != 0;
        case Kind::BigInt:
            return true;  // a big int is never 0
        case Kind::Float:
            return v.as_float() != 0.0;  // NaN is true, -0.0 false
        case Kind::Complex: {
            const Complex c = v.as_complex();
            return c.re != 0.0 || c.im != 0.0;
        }
        case Kind::Fraction:
            return sgn(fraction_of(v)) != 0;
        case Kind::Str:
            // Only the length counts, so the text "0" is true.
            return !str_bytes(v).empty();
        case Kind::List:
        case Kind::Set: {
            ListBox& box = list_box(v);
            ReadBorrow read(box);
            // The emptiness test is evaluated before the borrow ends at the return.
            return !box.items.empty();
        }
        case Kind::Dict: {
            DictBox& box = dict_box(v);
            ReadBorrow read(box);
            return !box.entries.empty();
        }
        case Kind::Tuple:
            return !tuple_box(v).items.empty();
        case Kind::Poly:
            return !poly_is_zero(v);
        case Kind::Sym:
            // Only the number 0 is false; an unbound symbol is true.
            return !sym_is_zero(v);
        case Kind::Mpf:
            return !mpf_is_zero(v);
        case Kind::Function:
        case Kind::Pattern:
        case Kind::Match:
            return true;
    }
    // Reached only if the kind is outside the enumeration.
    return true;
}

}  // namespace ko::py
