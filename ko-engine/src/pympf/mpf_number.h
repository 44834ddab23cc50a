// MpfNumber: one multiple-precision binary float (a finite number with its
// sign, a signed infinity, or NaN) at a precision of whole 64-bit words.
//
// The representation stays behind the interface so that no caller sees MPFR.
// Numbers are values: copying copies the number, nothing is shared.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace ko::mpf {

// Every conversion into a multiple-precision float is made at this precision.
inline constexpr long CONVERSION_BITS = 64;
// Operator results carry 117 bits, which whole words round up to 128.
inline constexpr long OPERATOR_BITS = 128;

class MpfNumber {
  public:
    // Exact: a 64-bit integer fits the 64-bit mantissa; 0 is +0.
    [[nodiscard]] static MpfNumber from_i64(std::int64_t i);
    // Exact at 64 bits; NaN and the infinities carry over, -0.0 keeps its sign.
    [[nodiscard]] static MpfNumber from_double(double d);

    MpfNumber(const MpfNumber& other);
    MpfNumber(MpfNumber&& other) noexcept;
    MpfNumber& operator=(const MpfNumber& other);
    MpfNumber& operator=(MpfNumber&& other) noexcept;
    ~MpfNumber();

    [[nodiscard]] bool is_nan() const;
    [[nodiscard]] bool is_inf() const;
    // A finite zero of either sign.
    [[nodiscard]] bool is_zero() const;
    // The sign bit (set for -0 and -inf too; meaningless for NaN).
    [[nodiscard]] bool sign_bit() const;
    // Finite with no fractional bits (zero included).
    [[nodiscard]] bool is_integral() const;
    // Precision of the mantissa in bits.
    [[nodiscard]] long precision() const;

    // The same number with the opposite sign (exact), and its magnitude.
    [[nodiscard]] MpfNumber negated() const;
    [[nodiscard]] MpfNumber magnitude() const;

    // The representation, for this folder's own .cpp files (mpfr_access.h).
    struct Rep;
    [[nodiscard]] Rep& rep() { return *rep_; }
    [[nodiscard]] const Rep& rep() const { return *rep_; }
    explicit MpfNumber(long precision);

  private:
    std::unique_ptr<Rep> rep_;
};

// The number nearest to a decimal text (an optional "-" and digits) at the
// given precision, ties to even.
[[nodiscard]] MpfNumber parse_mpf(std::string_view decimal, long precision);

// a / b at the given precision, ties to even (b may be zero: ±inf or NaN).
[[nodiscard]] MpfNumber mpf_quotient(const MpfNumber& a, const MpfNumber& b, long precision);

// -1, 0 or 1 by value; zeros of both signs are equal. Neither may be NaN.
[[nodiscard]] int mpf_compare(const MpfNumber& a, const MpfNumber& b);

}  // namespace ko::mpf
