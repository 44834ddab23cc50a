// One documented example question of the model data made into a form: its
// trimmed tokens and, for an answered example, a slot per stated input. A
// value is read from a typed question only where a check of the example showed
// that changing the value there changes exactly that input; every other input
// is fixed at its stated value.
#pragma once

#include <optional>

#include "ask/documented_form.h"
#include "json/value.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// The most checks of one example that are looked at.
inline constexpr std::size_t MAX_FORM_CHECKS = 32;

// The form of one "forms" entry; nothing when "q" is not a string, when an
// answered entry has no key or no "inputs" object, or when a formula input
// that is not read has no finite "si" value.
[[nodiscard]] std::optional<DocumentedForm> build_documented_form(const json::Value& entry,
                                                                  const pack::EnginePack& pack);

}  // namespace ko::ask
