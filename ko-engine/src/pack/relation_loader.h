// Reading one element of the model data's "relations" into a Relation.
//
// A relation object:
//   "symbols"  object: name -> {"kind", "role", "sign", "desc", "default"} (required)
//   "order"    the names of "symbols" to read, in the order to keep
//   "forms"    object: name -> [{"form", "alt", "variants", "terms", "bounded_terms"}]
//              (required)
//   "residual_terms", "residual_bounded"  expression lists (required)
//   "key", "name", "equation", "lhs", "family"  texts
//   "assumptions", "requires", "excludes", "examples"  text lists
//   "dimensions_consistent"  flag
// A default is {"value": number or number text (required), "unit", "assumption",
// "unless"}.
#pragma once

#include <expected>
#include <string>

#include "json/value.h"
#include "pack/pack_expr.h"
#include "pack/relation.h"

namespace ko::pack {

// The relation, or the first failure:
//   "no symbols"    "symbols" absent or not an object
//   "{key}: bad default"   a default "value" neither a number nor a text
//   "cannot parse float from empty string"   a default "value" text blank
//   "invalid float literal"   a default "value" text that is not a number
//   "no forms"      "forms" absent or not an object
//   "bad forms"     an entry of "forms" that is not an array
//   "expected a list"   "terms", "bounded_terms", "residual_terms" or
//                   "residual_bounded" absent or not an array
//   the expression reader's text for a refused expression
[[nodiscard]] std::expected<Relation, std::string> load_relation(const json::Value& record,
                                                                 ExprReader read_expr);

// The value of a default written as text: trimmed of white space, then an
// optional sign and digits with an optional point and fraction (at least one
// digit) and an optional exponent, or inf, infinity or nan in any letter case.
// Errors: "cannot parse float from empty string", "invalid float literal".
[[nodiscard]] std::expected<double, std::string> default_value_from_text(std::string_view text);

}  // namespace ko::pack
