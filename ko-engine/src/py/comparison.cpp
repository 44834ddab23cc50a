#include "py/comparison.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "py/big_int_value.h"
#include "py/conversions.h"
#include "py/dict_value.h"
#include "py/fraction_value.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/mpf_value.h"
#include "py/poly_value.h"
#include "py/set_value.h"
#include "py/step_budget.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "py/tuple_value.h"

namespace ko::py {

namespace {

bool is_small_int(Kind k) {
    return k == Kind::Bool || k == Kind::Int;
}

std::int64_t small_int(const RuntimeValue& v) {
    return v.is(Kind::Bool) ? (v.as_bool() ? 1 : 0) : v.as_int();
}

// bool, int, big int or float.
bool is_real_kind(Kind k) {
    return is_small_int(k) || k == Kind::BigInt || k == Kind::Float;
}

bool is_exact_kind(Kind k) {
    return k == Kind::BigInt || k == Kind::Fraction;
}

template <class T>
Ordering order_of(const T& x, const T& y) {
    if (x < y) return Ordering::Less;
    if (y < x) return Ordering::Greater;
    return Ordering::Equal;
}

Ordering sign_to_ordering(int c) {
    return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal);
}

std::unexpected<RuntimeException> nan_error() {
    return raise(ExceptionKind::Unsupported, "nan");
}

// The float rule: both through value_to_float (the first failure returned); a
// NaN is Unsupported "nan".
Result<Ordering> float_order(const RuntimeValue& a, const RuntimeValue& b) {
    const auto x = value_to_float(a);
    if (!x) return std::unexpected(x.error());
    const auto y = value_to_float(b);
    if (!y) return std::unexpected(y.error());
    if (std::isnan(*x) || std::isnan(*y)) return nan_error();
    return order_of(*x, *y);
}

// A value as an exact rational for compare_exact: nothing for NaN; Type
// "unsupported operand for <" for a non-number.
Result<std::optional<mpq_class>> exact_rational(const RuntimeValue& v) {
    if (v.is(Kind::Float)) {
        auto q = float_as_integer_ratio(v.as_float());  // infinities were settled before
        if (!q) return std::optional<mpq_class>();
        return std::optional<mpq_class>(std::move(*q));
    }
    auto q = value_to_rational(v);
    if (!q) return unsupported_operand("<");
    return q;
}

bool is_float_infinity(const RuntimeValue& v) {
    return v.is(Kind::Float) && std::isinf(v.as_float());
}

// A container that contains itself (x = [1]; x.append(x)) would send the
// container comparisons round the cycle without end. Each thread keeps the
// pairs of boxes it is comparing; meeting a pair again means going round a
// cycle. For equality that pair is taken as equal: a difference, if there is
// one, shows elsewhere in the unfolding, as two infinite unfoldings of one
// shape are equal; an order then looks past the pair, which is why value_less
// registers the pairs it compares too.
class ComparingPair {
  public:
    ComparingPair(const RuntimeValue& a, const RuntimeValue& b) : pair_{a.box(), b.box()} {
        revisited_ = std::ranges::find(comparing(), pair_) != comparing().end();
        if (!revisited_) comparing().push_back(pair_);
    }
    ~ComparingPair() {
        if (!revisited_) comparing().pop_back();
    }
    ComparingPair(const ComparingPair&) = delete;
    ComparingPair& operator=(const ComparingPair&) = delete;

    [[nodiscard]] bool revisited() const { return revisited_; }

  private:
    using Pair = std::pair<const Box*, const Box*>;
    static std::vector<Pair>& comparing() {
        thread_local std::vector<Pair> pairs;
        return pairs;
    }
    Pair pair_;
    bool revisited_ = false;
};

// Sequences compare at their first differing item, then by length.
Result<Ordering> sequence_order(const std::vector<RuntimeValue>& x,
                                const std::vector<RuntimeValue>& y) {
    const std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (!value_eq(x[i], y[i])) return value_less(x[i], y[i]);
    }
    return order_of(x.size(), y.size());
}

bool items_equal(const std::vector<RuntimeValue>& x, const std::vector<RuntimeValue>& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!value_eq(x[i], y[i])) return false;
    }
    return true;
}

bool list_eq(const RuntimeValue& a, const RuntimeValue& b) {
    ComparingPair pair(a, b);
    if (pair.revisited()) return true;
    ListBox& x = list_box(a);
    ListBox& y = list_box(b);
    ReadBorrow read_x(x);
    ReadBorrow read_y(y);
    return items_equal(x.items, y.items);
}

bool set_eq(const RuntimeValue& a, const RuntimeValue& b) {
    ComparingPair pair(a, b);
    if (pair.revisited()) return true;
    ListBox& x = list_box(a);
    ListBox& y = list_box(b);
    {
        ReadBorrow read_x(x);
        ReadBorrow read_y(y);
        if (x.items.size() != y.items.size()) return false;
    }
    return is_subset(x, y);
}

// Equal lengths and, for every entry of a in order, some entry of b with an
// equal key and an equal value (quadratic).
bool dict_eq(const RuntimeValue& a, const RuntimeValue& b) {
    ComparingPair pair(a, b);
    if (pair.revisited()) return true;
    DictBox& x = dict_box(a);
    DictBox& y = dict_box(b);
    ReadBorrow read_x(x);
    ReadBorrow read_y(y);
    if (x.entries.size() != y.entries.size()) return false;
    for (const DictEntry& entry : x.entries) {
        bool found = false;
        for (const DictEntry& other : y.entries) {
            if (value_eq(entry.key, other.key) && value_eq(entry.value, other.value)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

// Equality of two operands of the same kind where that kind has its own rule;
// nothing sends the pair on to the mixed rules.
std::optional<bool> same_kind_eq(const RuntimeValue& a, const RuntimeValue& b) {
    switch (a.kind()) {
        case Kind::None:
            return true;
        case Kind::Str:
            return a.box() == b.box() || str_bytes(a) == str_bytes(b);
        case Kind::List:
            return list_eq(a, b);
        case Kind::Tuple: {
            ComparingPair pair(a, b);
            return pair.revisited() || items_equal(tuple_box(a).items, tuple_box(b).items);
        }
        case Kind::Set:
            return set_eq(a, b);
        case Kind::Poly:
            return poly_eq(a, b);
        default:
            return std::nullopt;
    }
}

}  // namespace

Result<Ordering> compare_exact(const RuntimeValue& a, const RuntimeValue& b) {
    if (is_float_infinity(b)) return b.as_float() > 0 ? Ordering::Less : Ordering::Greater;
    if (is_float_infinity(a)) return a.as_float() > 0 ? Ordering::Greater : Ordering::Less;
    auto x = exact_rational(a);
    if (!x) return std::unexpected(std::move(x.error()));
    auto y = exact_rational(b);  // its failure counts even when a was NaN
    if (!y) return std::unexpected(std::move(y.error()));
    if (!*x || !*y) return Ordering::Unordered;
    return sign_to_ordering(cmp(**x, **y));
}

Result<Ordering> value_less(const RuntimeValue& a, const RuntimeValue& b) {
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    if (is_small_int(ka) && is_small_int(kb)) return order_of(small_int(a), small_int(b));
    if (ka == Kind::Mpf || kb == Kind::Mpf) {
        const Ordering o = compare_mpf(a, b);
        if (o == Ordering::Unordered)
            return raise(ExceptionKind::Unsupported, "nan or not a number");
        return o;
    }
    if (ka == Kind::Sym || kb == Kind::Sym) return float_order(a, b);
    if (is_exact_kind(ka) || is_exact_kind(kb)) {
        const auto o = compare_exact(a, b);
        if (!o) return o;
        if (*o == Ordering::Unordered) return nan_error();
        return o;
    }
    if (is_real_kind(ka) && is_real_kind(kb)) return float_order(a, b);
    if (ka == Kind::Str && kb == Kind::Str) {
        // Bytes over the shorter length, then the shorter text is less.
        return sign_to_ordering(str_bytes(a).compare(str_bytes(b)));
    }
    const bool lists = ka == Kind::List && kb == Kind::List;
    if (lists || (ka == Kind::Tuple && kb == Kind::Tuple)) {
        ComparingPair pair(a, b);
        if (pair.revisited()) return Ordering::Equal;
        return lists ? sequence_order(list_items(a), list_items(b))
                     : sequence_order(tuple_box(a).items, tuple_box(b).items);
    }
    return raise(ExceptionKind::Type, "'<' not supported");
}

namespace {

// Whether a numeric pair is decided by value_less (exactly) rather than by
// plain doubles: an int against an int or big int, a big int against anything,
// and a float (or, for "<=", an mpf) against a big int.
bool decided_exactly(Kind ka, Kind kb) {
    return (is_small_int(ka) && (is_small_int(kb) || kb == Kind::BigInt)) || ka == Kind::BigInt ||
           ((ka == Kind::Float || ka == Kind::Mpf) && kb == Kind::BigInt);
}

// The double of a bool, int or float (the conversion cannot fail).
double plain_double(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Float:
            return v.as_float();
        case Kind::Int:
            return static_cast<double>(v.as_int());
        default:
            return v.as_bool() ? 1.0 : 0.0;
    }
}

// Both through value_to_float; the double comparison (false with a NaN).
template <class Compare>
Result<bool> double_compare(const RuntimeValue& a, const RuntimeValue& b, Compare compare) {
    const auto x = value_to_float(a);
    if (!x) return std::unexpected(x.error());
    const auto y = value_to_float(b);
    if (!y) return std::unexpected(y.error());
    return compare(*x, *y);
}

}  // namespace

Result<bool> detail::lt_charged(const RuntimeValue& a, const RuntimeValue& b) {
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    if (ka == Kind::Set && kb == Kind::Set) {
        return is_subset(list_box(a), list_box(b)) && !is_subset(list_box(b), list_box(a));
    }
    if (ka == Kind::Set || kb == Kind::Set) return unsupported_operand("<");
    if (ka == Kind::Mpf || kb == Kind::Mpf)
        return compare_mpf(a, b) == Ordering::Less;  // unordered: false
    if (is_real_kind(ka) && is_real_kind(kb)) {
        if (!decided_exactly(ka, kb)) {
            // A float with a bool, int or float: plain doubles, so NaN gives false.
            return plain_double(a) < plain_double(b);
        }
    }
    const auto o = value_less(a, b);
    if (!o) return std::unexpected(o.error());
    return *o == Ordering::Less;
}

Result<bool> detail::le_charged(const RuntimeValue& a, const RuntimeValue& b) {
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    if (ka == Kind::Set && kb == Kind::Set) return is_subset(list_box(a), list_box(b));
    if (ka == Kind::Set || kb == Kind::Set) return unsupported_operand("<=");
    const auto numeric = [](Kind k) { return is_real_kind(k) || k == Kind::Mpf; };
    if (numeric(ka) && numeric(kb) && !decided_exactly(ka, kb)) {
        // Plain doubles (an mpf through its double), so NaN gives false.
        return double_compare(a, b, [](double x, double y) { return x <= y; });
    }
    const auto o = value_less(a, b);
    if (!o) return std::unexpected(o.error());
    return *o != Ordering::Greater;
}

bool value_eq(const RuntimeValue& a, const RuntimeValue& b) {
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    // One str box is one text: a shared name meets itself at once.
    if (ka == Kind::Str && kb == Kind::Str && a.box() == b.box()) return true;
    if (ka == Kind::Mpf) return compare_mpf(a, b) == Ordering::Equal;
    if (ka == kb) {
        if (const auto same = same_kind_eq(a, b)) return *same;
    }
    // The mixed rules, in order.
    if (kb == Kind::Mpf) return compare_mpf(a, b) == Ordering::Equal;
    if (ka == Kind::Poly || kb == Kind::Poly) return false;
    if (ka == Kind::Sym) return sym_value_eq(a, b);
    if (kb == Kind::Dict) {
        if (ka == Kind::Dict) return dict_eq(a, b);
    } else if (kb == Kind::Sym) {
        return sym_value_eq(a, b);
    }
    if (ka == Kind::Complex || kb == Kind::Complex) {
        const auto x = value_to_complex(a);
        const auto y = value_to_complex(b);
        if (x && y) return x->re == y->re && x->im == y->im;  // NaN is unequal
    }
    if (is_exact_kind(ka) || is_exact_kind(kb)) {
        const auto o = compare_exact(a, b);
        return o && *o == Ordering::Equal;
    }
    const auto plain = [](Kind k) { return is_small_int(k) || k == Kind::Float; };
    if (plain(ka) && plain(kb)) {
        if (is_small_int(ka) && is_small_int(kb)) return small_int(a) == small_int(b);
        return plain_double(a) == plain_double(b);  // as doubles; NaN unequal
    }
    // Functions, patterns and matches equal nothing, themselves included; a
    // list never equals a tuple.
    return false;
}

bool value_is(const RuntimeValue& a, const RuntimeValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Kind::None:
            return true;
        case Kind::Bool:
            return a.as_bool() == b.as_bool();
        // Only the small ints -5..256 are shared objects.
        case Kind::Int:
            return a.as_int() == b.as_int() && a.as_int() >= -5 && a.as_int() <= 256;
        case Kind::Str:
        case Kind::List:
        case Kind::Tuple:
        case Kind::Dict:
        case Kind::Set:
            return a.box() == b.box();
        default:
            return false;
    }
}

}  // namespace ko::py
