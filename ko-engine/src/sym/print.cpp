/*
 * Turns an expression tree into text by recursion. sym_print picks a rule by node kind, and the
 * sum, product and power helpers call it again for their parts. The node around a part decides
 * whether it needs parentheses, so text that is correct alone may need wrapping inside a larger
 * expression. Nothing here changes the expression printed: sums sort a copy of their terms, and
 * products build fresh powers for the denominator.
 */
#include "sym/print.h"

#include <fmt/format.h>

#include <algorithm>

#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::sym {

namespace {

// GMP keeps a canonical denominator positive, so the sign sits on the numerator: -3/2 prints as
// "-3/2".
std::string number_text(const mpq_class& q) {
    return q.get_den() == 1 ? q.get_num().get_str()
                            : q.get_num().get_str() + "/" + q.get_den().get_str();
}

std::string sum_text(const SymExpr& e) {
    std::vector<SymExpr> terms(e.items().begin(), e.items().end());
    // The sort is stable, so terms that tie in print_before keep their stored order and the text
    // is repeatable.
    std::ranges::stable_sort(terms, print_before);
    std::string out = sym_print(terms.front());
    for (std::size_t i = 1; i < terms.size(); ++i) {
        const std::string t = sym_print(terms[i]);
        // The sign is read off the finished text: x followed by "-2*y" joins as "x - 2*y", not "x
        // + -2*y".
        out += t.starts_with('-') ? " - " + t.substr(1) : " + " + t;
    }
    return out;
}

bool is_negative_number(const SymExpr& e) {
    return e.is(SymKind::Number) && sgn(e.value()) < 0;
}

// For -2/3*x*y**-1 the coefficient is -2/3, x goes on top and y below, giving "-2*x/(3*y)".
std::string product_text(const SymExpr& e) {
    const Split split = split_coefficient(e);
    const mpq_class& c = split.coefficient;
    // A lone factor is viewed as a span of one that points into split, so split must outlive
    // factors.
    std::span<const SymExpr> factors =
        split.rest.is(SymKind::Mul) ? split.rest.items() : std::span<const SymExpr>(&split.rest, 1);

    std::vector<SymExpr> numerator;
    std::vector<SymExpr> denominator;
    for (const SymExpr& f : factors) {
        // A symbolic exponent stays on top even when it has a minus sign, since just a negative
        // Number passes this test.
        if (f.is(SymKind::Pow) && is_negative_number(f.exponent())) {
            denominator.push_back(sym_pow(f.base(), SymExpr::number(-f.exponent().value())));
        } else {
            numerator.push_back(f);
        }
    }

    std::vector<std::string> top;
    const mpz_class magnitude = abs(c.get_num());
    // A magnitude of 1 is left out unless nothing else stands on top: 1/(x*y) still needs its 1.
    if (magnitude != 1 || numerator.empty()) top.push_back(magnitude.get_str());
    factor_texts(numerator, top);
    std::vector<std::string> bottom;
    if (c.get_den() != 1) bottom.push_back(c.get_den().get_str());
    factor_texts(denominator, bottom);

    const std::string sign = sgn(c) < 0 ? "-" : "";
    const std::string n = fmt::format("{}", fmt::join(top, "*"));
    if (bottom.empty()) return sign + n;
    // One denominator needs no further parentheses, as factor_texts has wrapped a sum already.
    // With two, "a/b*c" would read as (a/b)*c.
    if (bottom.size() == 1) return sign + n + "/" + bottom.front();
    return fmt::format("{}{}/({})", sign, n, fmt::join(bottom, "*"));
}

std::string base_text(const SymExpr& b) {
    // Without the wrap, a base of -2 would print as "-2**x", which reads as -(2**x).
    const bool wrap = b.is(SymKind::Add) || b.is(SymKind::Mul) || b.is(SymKind::Pow) ||
                      (b.is(SymKind::Number) && (sgn(b.value()) < 0 || !is_integer(b.value())));
    return wrap ? "(" + sym_print(b) + ")" : sym_print(b);
}

std::string power_text(const SymExpr& e) {
    const SymExpr& b = e.base();
    const SymExpr& p = e.exponent();
    if (!p.is(SymKind::Number)) {
        const bool wrap = p.is(SymKind::Add) || p.is(SymKind::Mul) || p.is(SymKind::Pow) ||
                          p.is(SymKind::Func) || p.is(SymKind::Zoo) || p.is(SymKind::Nan);
        return base_text(b) + "**" + (wrap ? "(" + sym_print(p) + ")" : sym_print(p));
    }
    const mpq_class& q = p.value();
    if (q == mpq_class(1, 2)) return "sqrt(" + sym_print(b) + ")";
    // product_text moves negative powers below the line itself, so this form serves a power
    // printed outside a product.
    if (q == -1) return "1/" + base_text(b);
    if (q == mpq_class(-1, 2)) return "1/sqrt(" + sym_print(b) + ")";
    if (is_integer(q) && sgn(q) >= 0) return base_text(b) + "**" + number_text(q);
    return base_text(b) + "**(" + number_text(q) + ")";
}

}  // namespace

mpq_class print_degree(const SymExpr& e) {
    switch (e.kind()) {
        case SymKind::Symbol:
            return 1;
        case SymKind::Pow:
            // Other bases count as 0, so (x + 1)**2 sorts with the constants, while 1/x has degree
            // -1 and prints after them.
            if (e.base().is(SymKind::Symbol) && e.exponent().is(SymKind::Number))
                return e.exponent().value();
            return 0;
        case SymKind::Mul: {
            mpq_class sum = 0;
            for (const SymExpr& f : e.items())
                sum += print_degree(f);
            return sum;
        }
        default:
            return 0;
    }
}

bool print_before(const SymExpr& a, const SymExpr& b) {
    const int c = cmp(print_degree(a), print_degree(b));
    if (c != 0) return c > 0;
    // At equal degree a number goes last: pi and 2 both have degree 0 and print as "pi + 2".
    return !a.is(SymKind::Number) && b.is(SymKind::Number);
}

void factor_texts(std::span<const SymExpr> factors, std::vector<std::string>& texts) {
    for (const SymExpr& f : factors) {
        texts.push_back(f.is(SymKind::Add) ? "(" + sym_print(f) + ")" : sym_print(f));
    }
}

std::string sym_print(const SymExpr& e) {
    switch (e.kind()) {
        case SymKind::Number:
            return number_text(e.value());
        case SymKind::Pi:
            return "pi";
        case SymKind::E:
            return "E";
        case SymKind::Zoo:
            return "zoo";
        case SymKind::Nan:
            return "nan";
        case SymKind::Symbol:
            return e.name();
        case SymKind::Func:
            // The name table is indexed by the enum's value, so its order must follow FuncKind.
            return std::string(SYM_FUNCTION_NAMES[static_cast<std::size_t>(e.func())]) + "(" +
                   sym_print(e.arg()) + ")";
        case SymKind::Add:
            return sum_text(e);
        case SymKind::Mul:
            return product_text(e);
        case SymKind::Pow:
            return power_text(e);
    }
    return {};
}

}  // namespace ko::sym
