// Reading the parts of a maths tree node during layout. The layout takes
// validated trees, yet stays total: a missing argument reads as null, and a
// text argument that is not a text as the empty text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "json/value.h"

namespace ko::desktop {

// The node's kind, or nullptr when the value is not a node (a non-empty array
// whose first element is a text).
[[nodiscard]] inline const std::string* node_kind(const json::Value& node) {
    const json::Array* items = node.as_array();
    if (items == nullptr || items->empty()) return nullptr;
    return (*items)[0].as_string();
}

// How many arguments follow the kind. Precondition: node_kind(node) is set.
[[nodiscard]] inline std::size_t argument_count(const json::Value& node) {
    return node.as_array()->size() - 1;
}

// Argument i, counted from 1; null when missing. Precondition: node_kind(node)
// is set.
[[nodiscard]] inline const json::Value& node_argument(const json::Value& node, std::size_t i) {
    static const json::Value NONE;
    const json::Array& items = *node.as_array();
    return i < items.size() ? items[i] : NONE;
}

[[nodiscard]] inline std::string_view text_argument(const json::Value& node, std::size_t i) {
    const std::string* text = node_argument(node, i).as_string();
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

// The row ["g", nodes].
[[nodiscard]] inline json::Value row_node(json::Array nodes) {
    return json::Value::array({json::Value::string("g"), json::Value::array(std::move(nodes))});
}

}  // namespace ko::desktop
