/*
 * Runs the binary operators on symbolic expressions and polynomials, and converts runtime values
 * to the symbolic types. sym_binop picks the route: a Poly on either side goes to polynomial_path,
 * which tries rational polynomial arithmetic and otherwise turns both operands into expressions;
 * failing that, a Sym on either side goes to expression_path. Both routes build their expression
 * results in combine. Most conversions rest on value_to_fraction, which returns any Sym unchanged
 * as well as numbers.
 */
#include "py/sym_value.h"

#include <array>
#include <cmath>

#include "py/big_int_value.h"
#include "py/fraction_value.h"
#include "py/poly_value.h"
#include "py/str_value.h"
#include "sym/evalf.h"
#include "sym/order.h"
#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::py {

namespace {

using sym::SymExpr;
using sym::SymKind;

// Highest exponent handed to poly_pow: p ** 512 can still be a Poly, while p ** 513 becomes an
// expression.
constexpr std::uint32_t POLY_POWER_LIMIT = 512;

// A Poly as an expression. One with symbolic coefficients has no rational
// ones, so it is built from the coefficients it does have.
SymExpr poly_expression(const sym::Poly& p) {
    if (!p.sym_coeffs) return sym::poly_as_expr(p);
    std::vector<SymExpr> terms;
    // The index is the exponent, lowest first: coefficients c0, c1, c2 give c0*x**0 + c1*x**1 +
    // c2*x**2.
    for (std::size_t i = 0; i < p.sym_coeffs->size(); ++i) {
        terms.push_back(sym::sym_mul2(
            (*p.sym_coeffs)[i],
            sym::sym_pow(SymExpr::symbol(p.gen), SymExpr::integer(static_cast<long>(i)))));
    }
    return sym::sym_add(std::move(terms));
}

bool has_sym_coeffs(const RuntimeValue& v) {
    return v.kind() == Kind::Poly && poly_of(v).sym_coeffs.has_value();
}

// x op y on expressions; "/" by the number 0 is zoo.
SymExpr combine(SymExpr x, SymExpr y, std::string_view op) {
    if (op == "+") return sym::sym_add2(std::move(x), std::move(y));
    if (op == "-") return sym::sym_sub2(std::move(x), std::move(y));
    if (op == "*") return sym::sym_mul2(std::move(x), std::move(y));
    if (op == "/")
        return sym::is_number(y, 0) ? SymExpr::zoo() : sym::sym_div(std::move(x), std::move(y));
    // Any operator other than the four above is taken as a power, so callers must pass only "+",
    // "-", "*", "/" or "**".
    return sym::sym_pow(std::move(x), std::move(y));
}

// Going through value_to_fraction lets a float 3.0 or a Sym holding the number 3 serve as the
// exponent 3. The range is checked before the cast, so narrowing to 32 bits loses nothing; 1/2, -1
// and 513 give nothing.
std::optional<std::uint32_t> small_whole_exponent(const RuntimeValue& v) {
    const auto e = value_to_fraction(v);
    if (!e || !e->is(SymKind::Number) || !sym::is_integer(e->value())) return std::nullopt;
    const mpz_class& n = e->value().get_num();
    if (sgn(n) < 0 || n > POLY_POWER_LIMIT) return std::nullopt;
    return static_cast<std::uint32_t>(n.get_ui());
}

// The rational polynomial operators, when both operands take part; else nothing.
std::optional<RuntimeValue> polynomial_result(const RuntimeValue& a, const RuntimeValue& b,
                                              std::string_view op) {
    // Symbolic coefficients are invisible to the rational operations, and two
    // generators cannot be combined position by position: both go by expressions.
    if (has_sym_coeffs(a) || has_sym_coeffs(b)) return std::nullopt;
    if (a.kind() == Kind::Poly && b.kind() == Kind::Poly && poly_of(a).gen != poly_of(b).gen)
        return std::nullopt;
    // At least one operand must be a Poly, as sym_binop ensures, or poly_of(b) would read a box of
    // another kind. If both are, the check above has made their generators equal.
    const std::string& gen = a.kind() == Kind::Poly ? poly_of(a).gen : poly_of(b).gen;
    if (op == "+" || op == "-" || op == "*") {
        auto p = value_to_poly(gen, a);
        auto q = value_to_poly(gen, b);
        // An operand that is no polynomial in `gen` is not an error: the caller retries with
        // expressions.
        if (!p || !q) return std::nullopt;
        if (op == "+") return poly_box(sym::poly_add(*p, q->coeffs));
        if (op == "-") return poly_box(sym::poly_add(*p, sym::poly_neg(*q).coeffs));
        return poly_box(sym::poly_mul(*p, q->coeffs));
    }
    if (op == "**" && a.kind() == Kind::Poly) {
        if (const auto n = small_whole_exponent(b)) return poly_box(sym::poly_pow(poly_of(a), *n));
    }
    // Reached by "/", which has no polynomial rule here, by powers whose base is not a Poly, and
    // by exponents that are not whole numbers in 0..512.
    return std::nullopt;
}

// The polynomial attempt comes first so that the result stays a Poly where possible; the fallback
// gives a Sym. If both operands fail to convert, the error names a.
RuntimeResult polynomial_path(const RuntimeValue& a, const RuntimeValue& b, std::string_view op) {
    if (auto r = polynomial_result(a, b, op)) return std::move(*r);
    auto x = value_to_sym(a);
    if (!x) return std::unexpected(x.error());
    auto y = value_to_sym(b);
    if (!y) return std::unexpected(y.error());
    return sym_box(combine(std::move(*x), std::move(*y), op));
}

// Uses value_to_fraction rather than value_to_sym so that an unusable operand is reported as
// unsupported for this operator, not as a value that cannot be an expression.
RuntimeResult expression_path(const RuntimeValue& a, const RuntimeValue& b, std::string_view op) {
    auto x = value_to_fraction(a);
    auto y = value_to_fraction(b);
    if (!x || !y) return unsupported_operand(op);
    return sym_box(combine(std::move(*x), std::move(*y), op));
}

// The key is converted first, so its error wins when both key and value are bad.
Result<sym::Substitution> substitution_pair(const DictEntry& entry) {
    auto name = value_to_symbol_name(entry.key);
    if (!name) return std::unexpected(name.error());
    auto replacement = value_to_sym(entry.value);
    if (!replacement) return std::unexpected(replacement.error());
    return sym::Substitution{std::move(*name), std::move(*replacement)};
}

}  // namespace

RuntimeValue sym_box(SymExpr e) {
    return RuntimeValue::adopt_box(Kind::Sym, new SymBox(std::move(e)));
}

HookResult sym_binop(const RuntimeValue& a, const RuntimeValue& b, std::string_view op) {
    // Poly is tested before Sym, so a mixed pair still gets the chance to stay a polynomial.
    if (a.kind() == Kind::Poly || b.kind() == Kind::Poly) return polynomial_path(a, b, op);
    if (a.kind() == Kind::Sym || b.kind() == Kind::Sym) return expression_path(a, b, op);
    return std::nullopt;
}

std::optional<SymExpr> value_to_fraction(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Float: {
            // A float enters as its integer ratio, so 0.5 becomes the number 1/2; one without such
            // a ratio has no expression.
            auto ratio = float_as_integer_ratio(v.as_float());
            if (!ratio) return std::nullopt;
            return SymExpr::number(std::move(*ratio));
        }
        case Kind::Sym:
            return sym_of(v);
        default:
            if (auto q = value_to_rational(v)) return SymExpr::number(std::move(*q));
            return std::nullopt;
    }
}

Result<SymExpr> value_to_sym(const RuntimeValue& v) {
    if (v.kind() == Kind::Poly) return poly_expression(poly_of(v));
    if (auto e = value_to_fraction(v)) return std::move(*e);
    return raise(ExceptionKind::Type,
                 "cannot use " + std::string(value_type_name(v)) + " as an expression");
}

std::optional<sym::Poly> value_to_poly(const std::string& gen, const RuntimeValue& v) {
    // A Poly is returned as it is, without comparing its generator with `gen`; the caller must
    // have matched them, as polynomial_result does.
    if (v.kind() == Kind::Poly) return poly_of(v);
    const auto e = value_to_fraction(v);
    if (!e) return std::nullopt;
    auto p = sym::expr_to_poly(*e, gen);
    if (!p) return std::nullopt;
    return std::move(*p);
}

Result<std::string> value_to_symbol_name(const RuntimeValue& v) {
    if (v.kind() == Kind::Str) return std::string(str_bytes(v));
    // Only a bare symbol names a variable: x is accepted, x + 1 is not. A str is taken whole, with
    // no check of its text.
    if (v.kind() == Kind::Sym && sym_of(v).is(SymKind::Symbol)) return sym_of(v).name();
    return raise(ExceptionKind::Type, "a variable is expected");
}

// All or nothing: the first bad entry ends the loop and its error replaces the pairs collected so
// far. Entry order is kept.
Result<std::vector<sym::Substitution>> collect_substitutions(std::span<const DictEntry> entries) {
    std::vector<sym::Substitution> pairs;
    for (const DictEntry& entry : entries) {
        auto pair = substitution_pair(entry);
        if (!pair) return std::unexpected(pair.error());
        pairs.push_back(std::move(*pair));
    }
    return pairs;
}

std::optional<double> sym_to_f64(const RuntimeValue& v) {
    // Evaluates with no symbol values supplied; the evaluator's error is dropped, so the caller
    // learns only that there is no number.
    const sym::EvalResult r = sym::sym_evalf(sym_of(v), sym::no_symbols);
    if (!r) return std::nullopt;
    return *r;
}

bool sym_is_zero(const RuntimeValue& v) {
    return sym::is_number(sym_of(v), 0);
}

RuntimeResult sym_neg_value(const RuntimeValue& v) {
    return sym_box(sym::sym_neg(sym_of(v)));
}

// Either side may be a plain number, which is converted first: a float 0.5 and a Sym holding 1/2
// both compare as 1/2. A side that cannot be converted makes the result false, not an error.
bool sym_value_eq(const RuntimeValue& a, const RuntimeValue& b) {
    const auto x = value_to_fraction(a);
    const auto y = value_to_fraction(b);
    return x && y && sym::sym_eq(*x, *y);
}

std::string_view value_type_name(const RuntimeValue& v) {
    // Indexed by the numeric value of Kind, so the names must follow the enumerators' order; "int"
    // appears twice because ints and big ints are separate kinds. If KIND_COUNT grows without a
    // new name here, the code still compiles and the last entries are empty.
    static constexpr std::array<std::string_view, KIND_COUNT> NAMES = {
        "NoneType", "bool", "int", "int",      "float",      "complex",  "Fraction", "str",  "list",
        "tuple",    "dict", "set", "function", "re.Pattern", "re.Match", "Expr",     "Poly", "mpf"};
    return NAMES[static_cast<std::size_t>(v.kind())];
}

}  // namespace ko::py
