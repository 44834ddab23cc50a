/*
 * Implements SymExpr as a kind tag plus a pointer to a reference-counted node. A factory makes a
 * node with one reference, copies add one, and the last handle to go deletes the node and so
 * releases its children. The tag alone tells which struct the pointer leads to, so each factory
 * and its accessors must agree on the pairing. Payloads are not changed after construction, which
 * is what lets several expressions share them.
 */
#include "sym/expr.h"

#include <utility>

namespace ko::sym {

struct SymExpr::Node {
    // Starts at 1 for the handle the factory returns; the private constructor does not count up.
    std::uint32_t refs = 1;
    // Virtual because nodes are deleted through Node*, and the payload must be destroyed with
    // them.
    virtual ~Node() = default;
};

namespace {

struct NumberNode final : SymExpr::Node {
    explicit NumberNode(mpq_class q) : value(std::move(q)) {}
    mpq_class value;
};

struct SymbolNode final : SymExpr::Node {
    explicit SymbolNode(std::string n) : name(std::move(n)) {}
    std::string name;
};

struct ListNode final : SymExpr::Node {
    explicit ListNode(std::vector<SymExpr> e) : items(std::move(e)) {}
    std::vector<SymExpr> items;
};

struct PowNode final : SymExpr::Node {
    PowNode(SymExpr b, SymExpr p) : base(std::move(b)), exponent(std::move(p)) {}
    SymExpr base;
    SymExpr exponent;
};

struct FuncNode final : SymExpr::Node {
    FuncNode(FuncKind k, SymExpr a) : kind(k), arg(std::move(a)) {}
    FuncKind kind;
    SymExpr arg;
};

// An unchecked downcast: reading a payload of the wrong kind, or of a leaf without a node, is
// undefined behaviour. Callers test kind() first.
template <class T>
const T& as(const SymExpr::Node* node) {
    return static_cast<const T&>(*node);
}

}  // namespace

SymExpr::SymExpr(const SymExpr& other) noexcept : kind_(other.kind_), node_(other.node_) {
    if (node_ != nullptr) ++node_->refs;
}

SymExpr::SymExpr(SymExpr&& other) noexcept : kind_(other.kind_), node_(other.node_) {
    // The source becomes a nan without a node, so its destructor does not give back the reference
    // that has moved on.
    other.kind_ = SymKind::Nan;
    other.node_ = nullptr;
}

// Taking other by value covers both copy and move. After the swap it holds the old node and
// releases it on return, and self-assignment works for the same reason.
SymExpr& SymExpr::operator=(SymExpr other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(node_, other.node_);
    return *this;
}

SymExpr::~SymExpr() {
    if (node_ != nullptr && --node_->refs == 0) delete node_;
}

SymExpr SymExpr::number(mpq_class q) {
    return SymExpr(SymKind::Number, new NumberNode(std::move(q)));
}

SymExpr SymExpr::integer(long n) {
    return number(mpq_class(n));
}

// den must not be 0. Canonical form also moves the sign upwards, so 2/-4 becomes -1/2; is_integer
// and the comparisons depend on it.
SymExpr SymExpr::ratio(long num, long den) {
    mpq_class q(num, den);
    q.canonicalize();
    return number(std::move(q));
}

SymExpr SymExpr::symbol(std::string name) {
    return SymExpr(SymKind::Symbol, new SymbolNode(std::move(name)));
}

SymExpr SymExpr::add_node(std::vector<SymExpr> terms) {
    return SymExpr(SymKind::Add, new ListNode(std::move(terms)));
}

SymExpr SymExpr::mul_node(std::vector<SymExpr> factors) {
    return SymExpr(SymKind::Mul, new ListNode(std::move(factors)));
}

SymExpr SymExpr::pow_node(SymExpr base, SymExpr exponent) {
    return SymExpr(SymKind::Pow, new PowNode(std::move(base), std::move(exponent)));
}

SymExpr SymExpr::func_node(FuncKind kind, SymExpr arg) {
    return SymExpr(SymKind::Func, new FuncNode(kind, std::move(arg)));
}

const mpq_class& SymExpr::value() const {
    return as<NumberNode>(node_).value;
}
const std::string& SymExpr::name() const {
    return as<SymbolNode>(node_).name;
}
// Sums and products share ListNode, so one accessor serves both. The span is valid only while some
// handle keeps the node alive.
std::span<const SymExpr> SymExpr::items() const {
    return as<ListNode>(node_).items;
}
const SymExpr& SymExpr::base() const {
    return as<PowNode>(node_).base;
}
const SymExpr& SymExpr::exponent() const {
    return as<PowNode>(node_).exponent;
}
FuncKind SymExpr::func() const {
    return as<FuncNode>(node_).kind;
}
const SymExpr& SymExpr::arg() const {
    return as<FuncNode>(node_).arg;
}

}  // namespace ko::sym
