// Short builders of runtime values for the value-text tables.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "py/big_int_value.h"
#include "py/dict_value.h"
#include "py/fraction_value.h"
#include "py/list_value.h"
#include "py/set_value.h"
#include "py/str_value.h"
#include "py/tuple_value.h"
#include "py/value.h"

namespace ko::pyfmt::testing {

using py::RuntimeValue;

inline RuntimeValue N() {
    return py::none_value();
}
inline RuntimeValue B(bool b) {
    return py::bool_value(b);
}
inline RuntimeValue I(std::int64_t i) {
    return py::int_value(i);
}
inline RuntimeValue F(double f) {
    return py::float_value(f);
}
inline RuntimeValue C(double re, double im) {
    return py::complex_value(re, im);
}
// A literal passed here is measured up to its first NUL, so a text holding one needs an explicit
// string_view length.
inline RuntimeValue S(std::string_view text) {
    return py::new_str_value(text);
}
// An integer of any size, through int_value_from_big.
inline RuntimeValue BIG(const mpz_class& n) {
    return py::int_value_from_big(n);
}
// base^exponent + add as an integer value.
inline RuntimeValue POWER(unsigned long base, unsigned long exponent, long add = 0) {
    mpz_class n;
    // The power is built in GMP, so it may pass 64 bits before add is applied: POWER(2, 63, -1)
    // gives 9223372036854775807.
    mpz_ui_pow_ui(n.get_mpz_t(), base, exponent);
    return py::int_value_from_big(n + add);
}
inline RuntimeValue FR(long num, long den) {
    mpq_class q(num, den);
    // The mpq_class constructor does not reduce, and GMP expects canonical operands: FR(2, 4)
    // becomes 1/2 and FR(1, -2) becomes -1/2. A zero den is not allowed.
    q.canonicalize();
    return py::new_fraction_value(q);
}
inline RuntimeValue L(std::initializer_list<RuntimeValue> items) {
    return py::new_list_value(std::vector<RuntimeValue>(items));
}
inline RuntimeValue T(std::initializer_list<RuntimeValue> items) {
    return py::new_tuple_value(std::vector<RuntimeValue>(items));
}
// A set of the items (equal items kept once), in order.
inline RuntimeValue SET(std::initializer_list<RuntimeValue> items) {
    // The result is dereferenced without a check, so the items must be ones that builtin_set
    // accepts.
    return *py::builtin_set(L(items));
}
inline RuntimeValue D(std::initializer_list<std::pair<RuntimeValue, RuntimeValue>> entries) {
    // Entries are appended in the order written, with no key comparison here, so callers should
    // pass distinct keys.
    std::vector<py::DictEntry> stored;
    for (const auto& [key, value] : entries)
        stored.push_back({key, value});
    return py::new_dict_value(std::move(stored));
}

}  // namespace ko::pyfmt::testing
