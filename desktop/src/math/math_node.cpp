/*
 * Checks a maths tree recursively before anything walks it: validate_math_node tests the shape of
 * one node and hands its children back to itself through small helpers. The first fault found
 * travels up unchanged as a string, and an empty optional means the subtree passed. Nothing is
 * modified, and the depth of recursion follows the nesting of the tree.
 */
#include "math/math_node.h"

#include <cmath>
#include <fmt/format.h>

#include "json/writer.h"

namespace korvel::desktop {

namespace {

using ko::json::Array;
using ko::json::Value;
using Fault = std::optional<std::string>;

bool is_text(const Value& value) {
    return value.as_string() != nullptr;
}

// A number whose double value is infinite or NaN fails as well, which keeps such widths out of the
// layout's sums.
bool is_finite_number(const Value& value) {
    const ko::json::Number* number = value.as_number();
    return number != nullptr && std::isfinite(number->to_double());
}

Fault text_fault(std::string_view kind) {
    return fmt::format("{}: text", kind);
}

Fault unknown(std::string_view kind, std::size_t arguments) {
    return fmt::format("unknown node {} with {} arguments", kind, arguments);
}

// The first fault among these children, in order.
Fault children(std::initializer_list<const Value*> nodes) {
    for (const Value* node : nodes)
        if (Fault fault = validate_math_node(*node)) return fault;
    return std::nullopt;
}

Fault each(const Array& nodes) {
    for (const Value& node : nodes)
        if (Fault fault = validate_math_node(node)) return fault;
    return std::nullopt;
}

// For operands that may be left out: null passes, anything else has to be a whole valid node.
Fault unless_null(const Value& node) {
    return node.is_null() ? std::nullopt : validate_math_node(node);
}

// Cells are checked before the two text arguments, so a bad cell is reported ahead of a bad text.
// An empty list of rows passes, and rows may differ in length.
Fault matrix(const Array& node) {
    const Array* rows = node[1].as_array();
    if (rows == nullptr) return "m: rows";
    for (const Value& row : *rows) {
        const Array* cells = row.as_array();
        if (cells == nullptr) return "m: row";
        if (Fault fault = each(*cells)) return fault;
    }
    if (!is_text(node[2]) || !is_text(node[3])) return text_fault("m");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> validate_math_node(const Value& value) {
    const Array* node = value.as_array();
    if (node == nullptr || node->empty() || !is_text((*node)[0]))
        return fmt::format("not a node: {}", ko::json::write_compact(value));
    const std::string& kind = *(*node)[0].as_string();
    // Cannot wrap below zero, since the empty array was turned away above.
    const std::size_t n = node->size() - 1;
    const Array& a = *node;  // a[1] is argument 1

    if (kind == "g") {
        const Array* row = n >= 1 ? a[1].as_array() : nullptr;
        if (row == nullptr) return "g: row";
        return each(*row);
    }
    // The length test matters because only the first character is looked up: without it a longer
    // kind starting with one of these letters would pass as well.
    if (kind.size() == 1 && std::string_view("iknoprt").find(kind[0]) != std::string_view::npos) {
        if (n < 1 || !is_text(a[1])) return text_fault(kind);
        return std::nullopt;
    }
    if (kind == "s") {
        if (n < 1 || !is_finite_number(a[1])) return "s: em";
        return std::nullopt;
    }
    if ((kind == "_" || kind == "^") && n == 2) return children({&a[1], &a[2]});
    if (kind == "^_" && n == 3) return children({&a[1], &a[2], &a[3]});
    if (kind == "f" && n >= 2) return children({&a[1], &a[2]});
    // The second child is optional and arguments past it are ignored, whereas kinds tested with ==
    // reject extra ones as unknown.
    if (kind == "q" && n >= 1) return n >= 2 ? children({&a[1], &a[2]}) : children({&a[1]});
    if (kind == "L" && n == 3) {
        if (!is_text(a[1])) return text_fault(kind);
        if (Fault fault = unless_null(a[2])) return fault;
        return unless_null(a[3]);
    }
    if (kind == "a" && n == 2) {
        if (!is_text(a[1])) return text_fault(kind);
        return children({&a[2]});
    }
    if (kind == "d" && n == 3) {
        if (!is_text(a[1]) || !is_text(a[2])) return text_fault(kind);
        return children({&a[3]});
    }
    if (kind == "m" && n >= 3) return matrix(a);
    return unknown(kind, n);
}

Value group_node(Array nodes) {
    return Value::array({Value::string("g"), Value::array(std::move(nodes))});
}

}  // namespace korvel::desktop
