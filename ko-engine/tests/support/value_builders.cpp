/*
 * Turns plain C++ literals into runtime values, then compares and describes such values so that a
 * failed test says what it got. The comparison and the description are both switches on the kind
 * of the value, and both recurse through containers by way of small helpers, so a nested value is
 * handled to its full depth. The result matcher sits on top: it decides with the comparison and
 * words its failures with the description. A new kind needs a case in both switches, or it falls
 * to identity of the box and a bare kind number.
 */
#include "support/value_builders.h"

#include <cmath>

#include "num/decimal_text.h"
#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/poly_value.h"
#include "py/set_value.h"
#include "py/str_value.h"
#include "py/sym_value.h"
#include "py/tuple_value.h"
#include "sym/order.h"
#include "sym/print.h"

namespace ko::py::testing {

RuntimeValue N() {
    return none_value();
}
RuntimeValue B(bool b) {
    return bool_value(b);
}
RuntimeValue I(std::int64_t i) {
    return int_value(i);
}
RuntimeValue F(double f) {
    return float_value(f);
}
RuntimeValue C(double re, double im) {
    return complex_value(re, im);
}
RuntimeValue S(std::string_view text) {
    return new_str_value(text);
}
// The text goes to mpz_class with its default base, which the prefix picks: "10" is ten, but "010"
// would be read as octal eight. Text that is no number throws std::invalid_argument.
RuntimeValue BIG(const char* decimal) {
    return int_value_from_big(mpz_class(decimal));
}
RuntimeValue BIG(const mpz_class& n) {
    return int_value_from_big(n);
}
// A negative add gives the values just below a power: POW2(63, -1) is 9223372036854775807, the
// largest 64-bit signed integer.
RuntimeValue POW2(unsigned k, long add) {
    return int_value_from_big(pow2(k) + add);
}
mpz_class power(unsigned long base, unsigned long exponent) {
    mpz_class n;
    mpz_ui_pow_ui(n.get_mpz_t(), base, exponent);
    return n;
}
RuntimeValue FR(long num, long den) {
    mpq_class q(num, den);
    // GMP compares and prints fractions correctly only in canonical form, so 2/-4 must become -1/2
    // before it is wrapped. The denominator must not be zero.
    q.canonicalize();
    return new_fraction_value(q);
}
RuntimeValue L(std::initializer_list<RuntimeValue> items) {
    return new_list_value(std::vector(items));
}
RuntimeValue T(std::initializer_list<RuntimeValue> items) {
    return new_tuple_value(std::vector(items));
}
RuntimeValue D(std::initializer_list<std::pair<RuntimeValue, RuntimeValue>> entries) {
    std::vector<DictEntry> list;
    // Entries keep the order they are written in, which matters because same_value compares dicts
    // by position. Equal keys are not looked for here.
    for (const auto& [k, v] : entries)
        list.push_back(DictEntry{k, v});
    return new_dict_value(std::move(list));
}
RuntimeValue SET(std::initializer_list<RuntimeValue> items) {
    auto set = builtin_set(L(items));
    EXPECT_TRUE(set.has_value());
    // A set drops duplicates, so two equal items would leave one stored against two given, and the
    // count shows the mistake in the test table.
    EXPECT_EQ(list_box(*set).items.size(), items.size()) << "SET items must be pairwise unequal";
    return *set;
}

namespace {

bool same_double_bits(double a, double b) {
    // NaN has many bit patterns, differing in sign and payload, so it is settled before the bits
    // are compared.
    if (std::isnan(a) && std::isnan(b)) return true;
    return bits_of(a) == bits_of(b);
}

bool same_items(const std::vector<RuntimeValue>& a, const std::vector<RuntimeValue>& b) {
    // Unequal lengths end here, which also keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same_value(a[i], b[i])) return false;
    }
    return true;
}

std::string float_text(double d) {
    std::string t = num::shortest_text(d);
    // Keeps a whole float distinct from an int in the text: "3" becomes "3.0". The "n" in the
    // searched set leaves "inf" and "nan" as they are, and "e" does the same for exponents.
    if (t.find_first_of(".en") == std::string::npos) t += ".0";
    return t;
}

std::string join(const std::vector<RuntimeValue>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += describe(items[i]);
    }
    return out;
}

}  // namespace

bool same_value(const RuntimeValue& a, const RuntimeValue& b) {
    // Stricter than Python equality: True does not match 1, nor 1 match 1.0, and an Int never
    // matches a BigInt even when the number is the same.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Kind::None:
            return true;
        case Kind::Bool:
            return a.as_bool() == b.as_bool();
        case Kind::Int:
            return a.as_int() == b.as_int();
        case Kind::Float:
            return same_double_bits(a.as_float(), b.as_float());
        case Kind::Complex:
            return same_double_bits(a.as_complex().re, b.as_complex().re) &&
                   same_double_bits(a.as_complex().im, b.as_complex().im);
        case Kind::BigInt:
            return big_int_of(a) == big_int_of(b);
        case Kind::Fraction:
            return fraction_of(a) == fraction_of(b);
        case Kind::Str:
            return str_bytes(a) == str_bytes(b);
        case Kind::List:
        // Sets keep their items in the same box type as lists, so they too are compared in stored
        // order: {1, 2} does not match {2, 1}.
        case Kind::Set:
            return same_items(list_box(a).items, list_box(b).items);
        case Kind::Tuple:
            return same_items(tuple_box(a).items, tuple_box(b).items);
        case Kind::Dict: {
            const auto& x = dict_box(a).entries;
            const auto& y = dict_box(b).entries;
            if (x.size() != y.size()) return false;
            // Entries are paired by position, not looked up by key, so the same entries in another
            // order do not match.
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (!same_value(x[i].key, y[i].key) || !same_value(x[i].value, y[i].value))
                    return false;
            }
            return true;
        }
        case Kind::Sym:
            return sym::sym_eq(sym_of(a), sym_of(b));
        case Kind::Poly:
            return poly_eq(a, b);
        default:
            // Other kinds match only when both values share one box; equal contents in two boxes
            // do not count.
            return a.box() == b.box();
    }
}

std::string describe(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::None:
            return "None";
        case Kind::Bool:
            return v.as_bool() ? "True" : "False";
        case Kind::Int:
            return "int " + std::to_string(v.as_int());
        case Kind::Float:
            return "float " + float_text(v.as_float());
        case Kind::Complex:
            return "complex(" + float_text(v.as_complex().re) + ", " +
                   float_text(v.as_complex().im) + ")";
        case Kind::BigInt: {
            const std::string digits = big_int_of(v).get_str();
            // The length includes a minus sign. 10**59 has 60 digits and is printed in full, while
            // 10**60 has 61 and becomes "big int of 200 bits", so two different large numbers can
            // read alike in a failure text.
            if (digits.size() > 60)
                return "big int of " + std::to_string(bit_length(big_int_of(v))) + " bits";
            return "big int " + digits;
        }
        case Kind::Fraction:
            return "Fraction " + fraction_of(v).get_str();
        case Kind::Str:
            return "str '" + std::string(str_bytes(v)) + "'";
        case Kind::List:
            return "list [" + join(list_box(v).items) + "]";
        case Kind::Set:
            return "set {" + join(list_box(v).items) + "}";
        case Kind::Tuple:
            return "tuple (" + join(tuple_box(v).items) + ")";
        case Kind::Dict: {
            std::string out = "dict {";
            const auto& entries = dict_box(v).entries;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (i) out += ", ";
                out += describe(entries[i].key) + ": " + describe(entries[i].value);
            }
            return out + "}";
        }
        case Kind::Sym:
            return "expression " + sym::sym_print(sym_of(v));
        case Kind::Poly:
            return "Poly " + sym::sym_print(sym::poly_as_expr(poly_of(v))) + " in " + poly_of(v).gen;
        default:
            return "kind " + std::to_string(static_cast<int>(v.kind()));
    }
}

::testing::AssertionResult matches(const RuntimeResult& got, const Expect& want) {
    // The presence of a value alone decides which outcome is expected; kind and message are not
    // looked at in this branch.
    if (want.value) {
        if (!got) {
            return ::testing::AssertionFailure() << "got " << exception_debug_text(got.error())
                                                 << ", expected " << describe(*want.value);
        }
        if (!same_value(*got, *want.value)) {
            return ::testing::AssertionFailure()
                   << "got " << describe(*got) << ", expected " << describe(*want.value);
        }
        return ::testing::AssertionSuccess();
    }
    if (got) {
        return ::testing::AssertionFailure() << "got " << describe(*got) << ", expected "
                                             << exception_debug_text({want.kind, want.message});
    }
    // The message must be equal as a whole, so an expectation built without one matches only an
    // exception whose message is empty.
    if (got.error().kind != want.kind || got.error().message != want.message) {
        return ::testing::AssertionFailure()
               << "got " << exception_debug_text(got.error()) << ", expected "
               << exception_debug_text({want.kind, want.message});
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_double(double got, double want) {
    if (same_double_bits(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << float_text(got) << " (" << std::hexfloat << got << "), expected "
           << float_text(want) << " (" << want << ")" << std::defaultfloat;
}

}  // namespace ko::py::testing
