// Loading the model data document into an EnginePack.
//
// The document is one JSON object:
//   "kinds"       object: kind name -> {"dim": [8 exponent texts], "unit", "difference"}
//                 (required)
//   "relations"   array of relation objects (required; pack/relation_loader.h)
//   "procedures"  array of procedure objects
//   "labels"      object: phrase -> [kind, role]
//   "model", "distribution", "version"  texts
//   "terms"       any value, kept as it is for the question reader
//   "forms"       array, its elements kept as they are for the question reader
//   "skipped"     not read
// Only the two required keys, the "dim" texts and the expression fields can
// fail; every other irregularity reads as the field's default. Nothing is
// checked across records (unique keys, known kinds, the primary among the
// outputs): consumers receive the data as it is. Every procedure gets its plan
// (pack/procedure_plan.h), and the first procedure of each key is indexed.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "pack/engine_pack.h"
#include "pack/pack_expr.h"

namespace ko::pack {

// The pack of a whole document, with `native` empty, or the first failure:
//   the JSON reader's error text          the document does not parse
//   "no kinds"                            "kinds" absent or not an object
//   "bad dimension of {kind}"             a "dim" text that is not a rational
//   "no relations"                        "relations" absent or not an array
//   the relation reader's texts           a relation that does not load
//   the expression reader's text          an output "expr", a condition "diff",
//                                         an equation "lhs" or "rhs" refused
// Pure: no state; any thread may call it. Expression fields are read by
// `read_expr`.
[[nodiscard]] std::expected<EnginePack, std::string> load_pack(std::string_view document,
                                                               ExprReader read_expr);

}  // namespace ko::pack
