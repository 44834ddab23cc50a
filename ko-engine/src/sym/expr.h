// SymExpr: an immutable symbolic expression with shared parts.
//
// One node per variant; children are shared through a plain (non-atomic)
// reference count, because expressions never leave the thread that made them.
// Leaves without payload (pi, E, zoo, nan) carry no node at all. Compound
// nodes are assembled here without simplification: only the constructors of
// sum_product.h, power.h and function.h decide which shapes are built.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ko::sym {

// The variants in their rank order (the first key of sym_order).
enum class SymKind : std::uint8_t { Number, Pi, E, Symbol, Add, Mul, Pow, Func, Zoo, Nan };

// The fifteen function kinds, in kind-byte order.
enum class FuncKind : std::uint8_t {
    Sin,
    Cos,
    Tan,
    Sec,
    Csc,
    Cot,
    Asin,
    Acos,
    Atan,
    Sinh,
    Cosh,
    Tanh,
    Exp,
    Log,
    Abs
};

inline constexpr std::array<std::string_view, 15> SYM_FUNCTION_NAMES = {
    "sin",  "cos",  "tan",  "sec",  "csc", "cot", "asin", "acos",
    "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs"};

class SymExpr {
  public:
    SymExpr() : SymExpr(SymKind::Nan, nullptr) {}
    SymExpr(const SymExpr& other) noexcept;
    SymExpr(SymExpr&& other) noexcept;
    SymExpr& operator=(SymExpr other) noexcept;
    ~SymExpr();

    // Leaves.
    [[nodiscard]] static SymExpr number(mpq_class q);  // q canonical
    [[nodiscard]] static SymExpr integer(long n);
    [[nodiscard]] static SymExpr ratio(long num, long den);  // reduced
    [[nodiscard]] static SymExpr pi() { return SymExpr(SymKind::Pi, nullptr); }
    [[nodiscard]] static SymExpr e() { return SymExpr(SymKind::E, nullptr); }
    [[nodiscard]] static SymExpr zoo() { return SymExpr(SymKind::Zoo, nullptr); }
    [[nodiscard]] static SymExpr nan() { return SymExpr(SymKind::Nan, nullptr); }
    [[nodiscard]] static SymExpr symbol(std::string name);

    // Compound nodes, assembled as given (no sorting, no simplification).
    [[nodiscard]] static SymExpr add_node(std::vector<SymExpr> terms);
    [[nodiscard]] static SymExpr mul_node(std::vector<SymExpr> factors);
    [[nodiscard]] static SymExpr pow_node(SymExpr base, SymExpr exponent);
    [[nodiscard]] static SymExpr func_node(FuncKind kind, SymExpr arg);

    [[nodiscard]] SymKind kind() const { return kind_; }
    [[nodiscard]] bool is(SymKind k) const { return kind_ == k; }

    // Payloads; each only for its variant.
    [[nodiscard]] const mpq_class& value() const;          // Number
    [[nodiscard]] const std::string& name() const;         // Symbol
    [[nodiscard]] std::span<const SymExpr> items() const;  // Add terms, Mul factors
    [[nodiscard]] const SymExpr& base() const;             // Pow
    [[nodiscard]] const SymExpr& exponent() const;         // Pow
    [[nodiscard]] FuncKind func() const;                   // Func
    [[nodiscard]] const SymExpr& arg() const;              // Func

    // Whether both handles hold the very same node (a shortcut of sym_eq).
    [[nodiscard]] bool same_node(const SymExpr& other) const {
        return node_ != nullptr && node_ == other.node_;
    }

    struct Node;

  private:
    SymExpr(SymKind kind, Node* node) : kind_(kind), node_(node) {}

    SymKind kind_;
    Node* node_;
};

// Number tests used throughout the algebra.
[[nodiscard]] inline bool is_number(const SymExpr& e, long n) {
    return e.is(SymKind::Number) && e.value() == n;
}
[[nodiscard]] inline bool is_integer(const mpq_class& q) {
    return q.get_den() == 1;
}

}  // namespace ko::sym
