// The reading rules of the model data's record fields. A field of the wrong
// type reads as its absent default; only expression fields can fail.
//
// Every function takes the record as a JSON value: a record that is not an
// object reads like an empty object. A key written twice counts by its first
// member.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"
#include "pack/pack_expr.h"

namespace ko::pack {

// The field's string; the empty text when it is absent or not a string.
[[nodiscard]] std::string pack_text(const json::Value& record, std::string_view key);

// The strings among the elements of the field's array, in order; other
// elements are skipped. Absent or not an array: the empty list.
[[nodiscard]] std::vector<std::string> pack_text_list(const json::Value& record,
                                                      std::string_view key);

// The field's boolean; false when it is absent or not a boolean.
[[nodiscard]] bool pack_flag(const json::Value& record, std::string_view key);

// The elements of the field's array; the empty list when it is absent or not an
// array.
[[nodiscard]] const json::Array& pack_array(const json::Value& record, std::string_view key);

// The field's value; JSON null when it is absent (so a required expression
// that is missing is refused by the expression reader).
[[nodiscard]] const json::Value& pack_field(const json::Value& record, std::string_view key);

// A required expression: the field read by `read`.
[[nodiscard]] std::expected<PackExprRef, std::string> pack_expr(const json::Value& record,
                                                                std::string_view key,
                                                                ExprReader read);

// An optional expression: none when the field is absent or null, else read.
[[nodiscard]] std::expected<std::optional<PackExprRef>, std::string> pack_optional_expr(
    const json::Value& record, std::string_view key, ExprReader read);

// A list of expressions: the value must be an array ("expected a list"); its
// elements are read in order and the first refusal is the result. (Not the
// expression reader's own lists inside a node, which say "bad list".)
[[nodiscard]] std::expected<PackExprList, std::string> pack_expr_list(const json::Value& value,
                                                                      ExprReader read);

}  // namespace ko::pack
