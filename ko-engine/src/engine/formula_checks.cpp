#include "engine/formula_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "expr/eval_complex.h"
#include "expr/magnitude.h"
#include "json/number.h"
#include "num/decimal_text.h"
#include "pyfmt/float_repr.h"

namespace ko::engine {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An imaginary part at most this fraction of max(|re|, 1) is rounding noise.
constexpr double IMAGINARY_NOISE = 1e-12;

// Values whose decimal exponent lies below this have no normal double.
constexpr double SMALLEST_DECIMAL_EXPONENT = -307.0;

bool negligible_imaginary(const expr::ComplexValue& z) {
    return std::fabs(z.im) <= std::max(std::fabs(z.re), 1.0) * IMAGINARY_NOISE;
}

// The real value of a condition's difference; NaN when the evaluation fails
// or leaves a real imaginary part.
double condition_value(const pack::ConditionSpec& condition, const expr::SymbolValues& values) {
    auto z = expr::eval_complex(*condition.diff, values);
    if (!z || !negligible_imaginary(*z)) return NaN;
    return z->re;
}

bool condition_holds(std::string_view op, double v) {
    // Every comparison with NaN is false, so a NaN value never holds.
    if (op == ">") return v > 0;
    if (op == "<") return v < 0;
    if (op == ">=") return v >= 0;
    if (op == "<=") return v <= 0;
    if (op == "!=") return std::fabs(v) > IMAGINARY_NOISE;
    return false;
}

// Zero or subnormal: every exponent bit clear.
bool has_zero_exponent(double x) {
    return std::fpclassify(x) == FP_ZERO || std::fpclassify(x) == FP_SUBNORMAL;
}

// A whole double in decimal without a point, every digit exact: a magnitude
// such as -2e20 lies far beyond the 64-bit integers, so it is not converted.
std::string whole_number_text(double x) {
    char buffer[400];  // the longest finite double has 309 integer digits
    auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 0);
    return std::string(buffer, written.ptr);
}

json::Value real_number_json(double x) {
    x += 0.0;  // a negative zero becomes zero
    std::optional<json::Number> number = json::Number::from_text(pyfmt::float_repr(x));
    return number ? json::Value::number(std::move(*number)) : json::Value();
}

double json_number_or_nan(const json::Value& value) {
    const json::Number* number = value.as_number();
    if (!number) return NaN;
    return num::read_decimal(number->text()).value_or(NaN);
}

// The largest relative residual of the equations, NaN terms skipped; a failed
// evaluation counts as infinite.
double equations_residual(const pack::ProcedureSpec& spec, const expr::SymbolValues& values) {
    double residual = 0.0;
    for (const pack::EquationSpec& equation : spec.equations) {
        auto lhs = expr::eval_complex(*equation.lhs, values);
        auto rhs = expr::eval_complex(*equation.rhs, values);
        double term = std::numeric_limits<double>::infinity();
        if (lhs && rhs) {
            double difference = std::hypot(lhs->re - rhs->re, lhs->im - rhs->im);
            double size = std::hypot(lhs->re, lhs->im) + std::hypot(rhs->re, rhs->im);
            term = difference / std::max(size, 1.0);
        }
        if (std::isnan(term)) continue;
        residual = std::max(residual, term);
    }
    return residual;
}

}  // namespace

std::optional<ComputeResult> failed_condition(const pack::ProcedureSpec& spec,
                                              const expr::SymbolValues& si_values,
                                              const std::vector<SiEntry>& si) {
    for (const pack::ConditionSpec& condition : spec.conditions) {
        if (condition_holds(condition.op, condition_value(condition, si_values))) continue;
        return invalid_input_result(
            spec, si, "the condition " + condition.text + " does not hold for these inputs");
    }
    return std::nullopt;
}

std::expected<FormulaOutputs, ComputeResult> formula_outputs(const pack::ProcedureSpec& spec,
                                                             const pack::EnginePack& pack,
                                                             const expr::SymbolValues& si_values,
                                                             const std::vector<SiEntry>& si) {
    FormulaOutputs outputs;
    for (const pack::OutputSpec& output : spec.outputs) {
        if (!output.expr) return std::unexpected(internal_error_result());
        const expr::PackExpr& expr = **output.expr;
        auto z = expr::eval_complex(expr, si_values);
        if (!z || !std::isfinite(z->re) || !std::isfinite(z->im))
            return std::unexpected(internal_error_result());
        if (!negligible_imaginary(*z))
            return std::unexpected(invalid_input_result(
                spec, si, output.symbol + " has no real value for these inputs"));
        if (has_zero_exponent(z->re)) {
            std::optional<double> m = expr::expr_log10_magnitude(expr, si_values);
            if (m && std::isfinite(*m) && *m < SMALLEST_DECIMAL_EXPONENT) {
                std::string message =
                    "with these inputs, " + output.symbol + " comes out at about 1e" +
                    whole_number_text(std::floor(*m)) +
                    ", smaller than the smallest number this program can represent "
                    "(about 1e-308): it is effectively zero";
                return std::unexpected(invalid_input_result(spec, si, std::move(message)));
            }
        }
        outputs.values.push_back(ResultValue{output.symbol, real_number_json(z->re),
                                             std::string(kind_unit_text(pack, output.kind))});
    }
    expr::SymbolValues with_outputs = si_values;
    for (const ResultValue& value : outputs.values)
        with_outputs.insert_or_assign(value.name, json_number_or_nan(value.value));
    outputs.residual = equations_residual(spec, with_outputs);
    return outputs;
}

}  // namespace ko::engine
