// Answers of the carried model judged against exact values. A request goes
// through the engine's compute entry (both runs, the check, the refusal of
// outputs out of the float range); each printed output is then compared with
// the exact value of the formula on the doubles the request gives, worked in
// GMP's rationals by the test itself: every printed digit is right when the
// output lies within one unit of the 12th significant digit of the exact value,
// and an exact 0 must print as 0.
#pragma once

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coerce/given_value.h"
#include "engine/compute_result.h"
#include "engine/native_solve.h"
#include "json/value.h"
#include "lib/engine_pack.h"
#include "num/decimal_text.h"
#include "support/exact_digits.h"

namespace ie::testing {

using procedures::testing::exact;

// Whether `printed` carries every digit of `truth`: within one unit of its
// 12th significant digit, and exactly 0 when the truth is 0.
inline bool every_digit_right(double printed, const mpq_class& truth) {
    return procedures::testing::digits_right(printed, truth);
}

// A list of doubles as a request writes it: "[0.1, 2e+300]".
inline std::string text_of(const std::vector<double>& xs) {
    std::string text = "[";
    for (const double x : xs)
        text += (text.size() > 1 ? ", " : "") + ko::num::shortest_text(x);
    return text + "]";
}

// Whether a value rounds past the largest double (to infinity): from
// 2^1024 - 2^970 on, half a unit above it.
inline bool past_the_doubles(const mpq_class& x) {
    mpz_class limit;
    mpz_ui_pow_ui(limit.get_mpz_t(), 2, 1024);
    mpz_class half_unit;
    mpz_ui_pow_ui(half_unit.get_mpz_t(), 2, 970);
    return abs(x) >= mpq_class(limit - half_unit);
}

// The description of a failed comparison, for the test's message.
inline std::string digits_note(std::string_view output, double printed, const mpq_class& truth) {
    return std::string(output) + ": printed " + ko::num::shortest_text(printed) + ", exact about " +
           ko::num::shortest_text(truth.get_d());
}

// A list input of doubles, and a matrix input of rows of doubles.
inline ko::coerce::GivenValue numbers(const std::vector<double>& xs) {
    ko::json::Array items;
    for (const double x : xs)
        items.push_back(ko::json::Value::from_double(x));
    return ko::coerce::GivenValue::json(ko::json::Value::array(std::move(items)));
}

inline ko::coerce::GivenValue matrix(const std::vector<std::vector<double>>& rows) {
    ko::json::Array items;
    for (const std::vector<double>& row : rows) {
        ko::json::Array entries;
        for (const double x : row)
            entries.push_back(ko::json::Value::from_double(x));
        items.push_back(ko::json::Value::array(std::move(entries)));
    }
    return ko::coerce::GivenValue::json(ko::json::Value::array(std::move(items)));
}

// One computed request: its outcome, message and outputs by name.
struct Answer {
    ko::engine::ComputeResult result;

    [[nodiscard]] bool solved() const { return result.outcome == "SOLVED"; }
    [[nodiscard]] const ko::json::Value* output(std::string_view name) const {
        for (const ko::engine::ResultValue& v : result.values)
            if (v.name == name) return &v.value;
        return nullptr;
    }
    // A number output as its double (NaN when absent or not a number).
    [[nodiscard]] double number(std::string_view name) const {
        const ko::json::Value* v = output(name);
        return v && v->as_number() ? v->as_number()->to_double() : std::nan("");
    }
    // A list output as its doubles (empty when absent).
    [[nodiscard]] std::vector<double> list(std::string_view name) const {
        std::vector<double> xs;
        const ko::json::Value* v = output(name);
        if (!v || !v->as_array()) return xs;
        for (const ko::json::Value& x : *v->as_array())
            xs.push_back(x.as_number() ? x.as_number()->to_double() : std::nan(""));
        return xs;
    }
};

inline Answer compute(std::string_view key, const std::vector<ko::coerce::GivenInput>& inputs) {
    return Answer{
        ko::engine::compute_capability(engine_pack(), std::string(key), inputs, std::nullopt)};
}

}  // namespace ie::testing
