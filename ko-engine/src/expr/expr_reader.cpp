/*
 * Turns a parsed JSON tree into an expression tree by recursive descent. The reader for one node
 * tests the object's keys in a fixed order and hands arrays to the list reader, which calls it
 * again for each element, so children are complete before their parent is built. Results travel
 * upward by move as either a finished node or a message, and the first message met ends the whole
 * read with nothing partial returned. The two public functions wrap this: one puts the root behind
 * a shared pointer to const, the other returns the bare list.
 */
#include "expr/expr_reader.h"

#include <cmath>
#include <memory>
#include <utility>

#include "num/decimal_text.h"

namespace ko::expr {

namespace {

using NodeResult = std::expected<PackExpr, std::string>;

constexpr double E = 2.718281828459045;
constexpr double PI = 3.141592653589793;

std::unexpected<std::string> refuse(std::string message) {
    return std::unexpected(std::move(message));
}

// The finite double of a JSON number; nothing for any other value and for a
// number beyond the double range.
std::optional<double> finite_number(const json::Value* value) {
    // Null is accepted so that the result of an object lookup can be passed straight in; a missing
    // key then reads like a non-number.
    if (!value) return std::nullopt;
    const json::Number* number = value->as_number();
    if (!number) return std::nullopt;
    const double x = number->to_double();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// Element i of an array read as a finite number, else the default: a missing,
// non-numeric or non-finite element is not an error.
double element_or(const json::Array& items, std::size_t i, double fallback) {
    if (i >= items.size()) return fallback;
    return finite_number(&items[i]).value_or(fallback);
}

// Declared early because read_list and read_node call each other.
NodeResult read_node(const json::Value& value);

std::expected<ExprList, std::string> read_list(const json::Value& value) {
    const json::Array* items = value.as_array();
    if (!items) return refuse("bad list");
    ExprList nodes;
    nodes.reserve(items->size());
    for (const json::Value& item : *items) {
        NodeResult node = read_node(item);
        // The first bad element decides the message; the nodes already read are discarded with the
        // local list.
        if (!node) return std::unexpected(std::move(node.error()));
        nodes.push_back(std::move(*node));
    }
    return nodes;
}

// PackExpr cannot contain itself by value, so a Power holds its two children on the heap; boxing
// them here keeps both pointers non-null.
ExprBox box(PackExpr node) {
    return std::make_unique<const PackExpr>(std::move(node));
}

NodeResult read_power(const json::Value& operands) {
    std::expected<ExprList, std::string> nodes = read_list(operands);
    if (!nodes) return std::unexpected(std::move(nodes.error()));
    // Both back() calls below rely on this check. With [a, b, c] the exponent is c and the base is
    // b.
    if (nodes->size() < 2) return refuse("bad power");
    // The last two elements are base and exponent; earlier ones were read (so
    // they had to be valid) and are dropped.
    PackExpr exponent = std::move(nodes->back());
    // Removes the moved-from exponent so that back() now names the base.
    nodes->pop_back();
    PackExpr base = std::move(nodes->back());
    return PackExpr{Power{box(std::move(base)), box(std::move(exponent))}};
}

// The branch of a LambertW from its argument array, checked before any
// argument is read as a node.
std::expected<ExprFunction, std::string> lambert_branch(const json::Value& arguments) {
    // The size is settled first, so index 1 below exists whenever it is reached.
    const json::Array* items = arguments.as_array();
    if (!items || items->empty() || items->size() > 2) return refuse("bad LambertW arguments");
    if (items->size() == 1) return ExprFunction::LambertW;
    const json::Object* branch = (*items)[1].as_object();
    std::optional<double> k = branch ? finite_number(branch->find("n")) : std::nullopt;
    if (!k) return refuse("bad LambertW branch");
    // Negative zero compares equal to 0.0 and so also selects the principal branch.
    if (*k == 0.0) return ExprFunction::LambertW;
    if (*k == -1.0) return ExprFunction::LambertWLower;
    // Shortest round-trip text: a whole branch has no fractional part ("-2").
    return refuse("unsupported LambertW branch " + num::shortest_text(*k));
}

NodeResult read_function(const json::Value& name, const json::Value& arguments) {
    const std::string* text = name.as_string();
    std::optional<ExprFunction> function = text ? expr_function_from_name(*text) : std::nullopt;
    // The name is settled before the arguments are looked at, so an unknown function with a
    // malformed list reports the function.
    if (!function) return refuse("unsupported function " + (text ? *text : std::string()));
    // The name lookup returns the principal member for either branch, so this one test covers both
    // and the argument array then picks the final member.
    if (*function == ExprFunction::LambertW) {
        std::expected<ExprFunction, std::string> branch = lambert_branch(arguments);
        if (!branch) return std::unexpected(std::move(branch.error()));
        function = *branch;
    }
    // For LambertW the branch element is read again here as an ordinary node and stays in the list
    // as the second argument.
    std::expected<ExprList, std::string> nodes = read_list(arguments);
    if (!nodes) return std::unexpected(std::move(nodes.error()));
    return PackExpr{Function{*function, std::move(*nodes)}};
}

NodeResult read_node(const json::Value& value) {
    const json::Object* object = value.as_object();
    if (!object) return refuse("an expression node must be an object");

    // Once "n" is present it decides alone: a bad value refuses the node instead of falling
    // through to the later keys.
    if (const json::Value* n = object->find("n")) {
        std::optional<double> x = finite_number(n);
        if (!x) return refuse("bad number");
        return PackExpr{Number{*x}};
    }
    // Unlike "n", a "k" that is not a text is skipped, as is a "q" that is not an array: {"k": 1,
    // "s": "x"} reads as the symbol x.
    if (const json::Value* k = object->find("k"); k && k->as_string()) {
        const std::string& constant = *k->as_string();
        if (constant == "e") return PackExpr{Number{E}};
        if (constant == "pi") return PackExpr{Number{PI}};
        return refuse("unknown constant " + constant);
    }
    if (const json::Value* q = object->find("q"); q && q->as_array()) {
        const json::Array& items = *q->as_array();
        // Missing parts take defaults, so {"q": [3]} becomes 3/1 and {"q": []} becomes 0/1.
        return PackExpr{Quotient{element_or(items, 0, 0.0), element_or(items, 1, 1.0)}};
    }
    if (const json::Value* c = object->find("c")) {
        const json::Array* items = c->as_array();
        if (!items) return refuse("bad complex");
        return PackExpr{Complex{element_or(*items, 0, 0.0), element_or(*items, 1, 0.0)}};
    }
    if (const json::Value* s = object->find("s")) {
        const std::string* name = s->as_string();
        if (!name) return refuse("bad symbol");
        return PackExpr{Symbol{*name}};
    }
    if (const json::Value* terms = object->find("+")) {
        std::expected<ExprList, std::string> nodes = read_list(*terms);
        if (!nodes) return std::unexpected(std::move(nodes.error()));
        return PackExpr{Sum{std::move(*nodes)}};
    }
    if (const json::Value* factors = object->find("*")) {
        std::expected<ExprList, std::string> nodes = read_list(*factors);
        if (!nodes) return std::unexpected(std::move(nodes.error()));
        return PackExpr{Product{std::move(*nodes)}};
    }
    if (const json::Value* operands = object->find("^")) return read_power(*operands);
    const json::Value* name = object->find("f");
    const json::Value* arguments = object->find("a");
    // Both keys are needed: {"f": "sin"} without "a" ends as an unknown node, not as a function
    // without arguments.
    if (name && arguments) return read_function(*name, *arguments);
    return refuse("unknown expression node");
}

}  // namespace

std::expected<PackExprPtr, std::string> expr_from_json(const json::Value& node) {
    NodeResult tree = read_node(node);
    if (!tree) return std::unexpected(std::move(tree.error()));
    return std::make_shared<const PackExpr>(std::move(*tree));
}

std::expected<ExprList, std::string> expr_list_from_json(const json::Value& value) {
    return read_list(value);
}

}  // namespace ko::expr
