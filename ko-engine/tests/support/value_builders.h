// Short builders for runtime values in test tables, a strict structural match
// (floats by bit pattern, so -0.0 never passes for 0.0) and a matcher for
// results: a value or an exception of a given kind and exact message.
// Checks that need the layers above the runtime core live beside this file:
// repr_checks.h (results by their repr text) and pattern_values.h (re values).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "py/big_int_value.h"
#include "py/exception.h"
#include "py/fraction_value.h"
#include "py/value.h"

namespace ko::py::testing {

RuntimeValue N();
RuntimeValue B(bool b);
RuntimeValue I(std::int64_t i);
RuntimeValue F(double f);
RuntimeValue C(double re, double im);
RuntimeValue S(std::string_view text);
// An integer from decimal text through int_value_from_big ("9223372036854775808").
RuntimeValue BIG(const char* decimal);
// An integer of any size through int_value_from_big (BIG(-power(2, 64))).
RuntimeValue BIG(const mpz_class& n);
// An integer 2^k + add through int_value_from_big.
RuntimeValue POW2(unsigned k, long add = 0);
// A Fraction num/den (reduced here).
RuntimeValue FR(long num, long den);
RuntimeValue L(std::initializer_list<RuntimeValue> items);
RuntimeValue T(std::initializer_list<RuntimeValue> items);
RuntimeValue D(std::initializer_list<std::pair<RuntimeValue, RuntimeValue>> entries);
// A set of the given (pairwise unequal) items, in order.
RuntimeValue SET(std::initializer_list<RuntimeValue> items);

inline mpz_class pow2(unsigned k) {
    return mpz_class(1) << k;
}
// base^exponent, exactly (power(10, 4300)).
mpz_class power(unsigned long base, unsigned long exponent);

// Same kind and same contents: floats and complex parts by bit pattern (any NaN
// matches any NaN), containers item by item, placeholder kinds by box.
bool same_value(const RuntimeValue& a, const RuntimeValue& b);

// A short debug text of a value for failure messages.
std::string describe(const RuntimeValue& v);

// An expected outcome: a value, or an exception kind with its exact message.
struct Expect {
    std::optional<RuntimeValue> value;
    ExceptionKind kind = ExceptionKind::Other;
    std::string message;
};

inline Expect ok(RuntimeValue v) {
    return Expect{std::move(v), {}, {}};
}
inline Expect err(ExceptionKind kind, std::string message = {}) {
    return Expect{std::nullopt, kind, std::move(message)};
}

::testing::AssertionResult matches(const RuntimeResult& got, const Expect& want);

// Expected error of a Result<T> of any T.
template <class T>
::testing::AssertionResult fails_with(const Result<T>& got, ExceptionKind kind,
                                      const std::string& message = {}) {
    if (got) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        if constexpr (std::is_same_v<T, RuntimeValue>)
            failure << "gave " << describe(*got) << ", expected ";
        else
            failure << "succeeded, expected ";
        return failure << exception_debug_text({kind, message});
    }
    if (got.error().kind != kind || got.error().message != message) {
        return ::testing::AssertionFailure()
               << "got " << exception_debug_text(got.error()) << ", expected "
               << exception_debug_text({kind, message});
    }
    return ::testing::AssertionSuccess();
}

// Bit-exact double comparison (so -0.0 != 0.0; NaN matches NaN).
::testing::AssertionResult same_double(double got, double want);

// The bit pattern of a double, for exact comparisons and hex failure texts.
inline std::uint64_t bits_of(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

}  // namespace ko::py::testing
