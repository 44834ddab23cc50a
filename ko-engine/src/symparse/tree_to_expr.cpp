/*
 * Walks a parse tree depth-first and builds the symbolic expression from the leaves up, or stops
 * with a message saying why the tree is refused. Each step returns a variant of the two, and a
 * message from a child is handed up unchanged, so the first refusal met is the one reported.
 * Checks on divisors and exponents sit between converting the operands and combining them. A
 * separate recursive search looks for undefined parts in a finished expression; the conversion
 * does not run it, so that is left to the caller.
 */
#include "symparse/tree_to_expr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pyfmt/string_repr.h"
#include "sym/evalf.h"
#include "sym/fraction_text.h"
#include "sym/function.h"
#include "sym/order.h"
#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::symparse {

using sym::SymExpr;

namespace {

// Exponents whose value is known are bounded, so that no formula can ask the
// algebra for an enormous exact power.
constexpr double EXPONENT_LIMIT = 64.0;

// Holds only a view of the caller's text, which must outlive the converter. The text is used for
// messages and has no influence on the result.
class Converter {
  public:
    explicit Converter(std::string_view caller_text) : caller_text_(caller_text) {}

    ConversionResult convert(const ParseNode& node) const {
        switch (node.kind) {
            case NodeKind::Integer:
                return SymExpr::number(mpq_class(node.integer));
            case NodeKind::Float: {
                const auto q = sym::fraction_from_text(node.real);
                // A float enters the algebra as a fraction; a value for which no fraction comes
                // back is refused like unsupported syntax.
                if (!q) return unsupported_syntax();
                return SymExpr::number(*q);
            }
            case NodeKind::Name:
                return name(node.name);
            case NodeKind::Binary:
                return binary(node);
            case NodeKind::Unary: {
                ConversionResult operand = convert(node.children[0]);
                // Only a minus on a successful operand changes anything. A unary plus, or a
                // refusal message, passes through as it is.
                if (node.op == '-' && std::holds_alternative<SymExpr>(operand))
                    return sym::sym_neg(std::get<SymExpr>(std::move(operand)));
                return operand;
            }
            case NodeKind::Call:
                return call(node);
            case NodeKind::Constant:
            case NodeKind::Opaque:
                break;
        }
        return unsupported_syntax();
    }

  private:
    std::string unsupported_syntax() const {
        return "unsupported syntax in " + pyfmt::string_repr(caller_text_);
    }

    static ConversionResult name(const std::string& text) {
        // The constants are matched before the symbols. A function name without a call, such as a
        // bare "sin", matches neither and is reported as an unknown name.
        if (text == "pi") return SymExpr::pi();
        if (text == "e") return SymExpr::e();
        if (std::find(SYMBOL_LETTERS.begin(), SYMBOL_LETTERS.end(), text) != SYMBOL_LETTERS.end())
            return SymExpr::symbol(text);
        return "unknown name " + pyfmt::string_repr(text) + " (this capability uses x, y, z, t)";
    }

    // Only an exponent free of symbols can be judged; one with symbols, or one that does not
    // evaluate, is let through. The limit is inclusive and covers both signs: 64 and -64 pass, 65
    // and -65 do not.
    static bool exponent_too_large(const SymExpr& exponent) {
        std::vector<std::string> symbols;
        sym::sym_free_symbols(exponent, symbols);
        if (!symbols.empty()) return false;
        const sym::EvalResult value = sym::sym_evalf(exponent, sym::no_symbols);
        return value && std::fabs(*value) > EXPONENT_LIMIT;  // NaN passes
    }

    ConversionResult binary(const ParseNode& node) const {
        ConversionResult left = convert(node.children[0]);
        if (std::holds_alternative<std::string>(left)) return left;
        ConversionResult right = convert(node.children[1]);
        if (std::holds_alternative<std::string>(right)) return right;
        SymExpr a = std::get<SymExpr>(std::move(left));
        SymExpr b = std::get<SymExpr>(std::move(right));
        switch (node.op) {
            case '+':
                return sym::sym_add2(std::move(a), std::move(b));
            case '-':
                return sym::sym_sub2(std::move(a), std::move(b));
            case '*':
                return sym::sym_mul2(std::move(a), std::move(b));
            case '/':
                // The test looks at the converted divisor, so one that simplifies to the number 0
                // is refused as well as a written 0.
                if (sym::is_number(b, 0)) return std::string("division by zero in the expression");
                return sym::sym_div(std::move(a), std::move(b));
            default:  // '^'
                // The check must come before sym_pow, since its purpose is to prevent the large
                // power from being computed. In 2^(2^7) the inner exponent 7 passes and gives 128,
                // which is then refused as the outer exponent.
                if (exponent_too_large(b))
                    return std::string("exponents are limited to 64 in size");
                return sym::sym_pow(std::move(a), std::move(b));
        }
    }

    ConversionResult call(const ParseNode& node) const {
        const MathFunction* function = find_math_function(node.name);
        // A nonzero size on a call means keyword arguments, which are refused along with a wrong
        // argument count. This is settled before the argument is converted, so a fault inside the
        // argument of an unknown function is not the one reported.
        if (function == nullptr || node.children.size() != 1 || node.size != 0)
            return unsupported_syntax();
        ConversionResult argument = convert(node.children[0]);
        if (std::holds_alternative<std::string>(argument)) return argument;
        SymExpr x = std::get<SymExpr>(std::move(argument));
        if (!function->kind) return sym::sym_sqrt(std::move(x));
        return sym::sym_apply(*function->kind, std::move(x));
    }

    std::string_view caller_text_;
};

}  // namespace

// Matches the whole name exactly. The pointer refers to the constant table, so it stays valid for
// the life of the program; null means the name is not there.
const MathFunction* find_math_function(std::string_view name) {
    for (const MathFunction& f : MATH_FUNCTION_TABLE)
        if (f.name == name) return &f;
    return nullptr;
}

ConversionResult tree_to_expr(const ParseNode& node, std::string_view caller_text) {
    return Converter(caller_text).convert(node);
}

bool sym_is_undefined(const SymExpr& e) {
    switch (e.kind()) {
        case sym::SymKind::Zoo:
        case sym::SymKind::Nan:
            return true;
        case sym::SymKind::Add:
        case sym::SymKind::Mul:
            // The function passes itself as the predicate, so nested sums and products are
            // searched to any depth, stopping at the first undefined item.
            return std::any_of(e.items().begin(), e.items().end(), sym_is_undefined);
        case sym::SymKind::Pow:
            return sym_is_undefined(e.base()) || sym_is_undefined(e.exponent());
        case sym::SymKind::Func:
            return sym_is_undefined(e.arg());
        default:
            return false;
    }
}

}  // namespace ko::symparse
