// The form card of a capability page: the quantity to find for a formula,
// the grid of input fields and the compute row. Edits go straight into the
// form; Enter in a field and the buttons only record requests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/compute_form.h"
#include "pages/page_requests.h"
#include "state/app_state.h"
#include "theme/palette.h"

namespace korvel::desktop {

// `dark`: the theme whose widget outlines the fields take.
void draw_form_card(CapabilityForm& page, const Palette& palette, bool dark,
                    const std::optional<std::string>& focus_name, PageRequests& requests);

// Positions of the inputs shown as fields: all but the one the formula solves for.
[[nodiscard]] std::vector<std::size_t> shown_inputs(const ComputeForm& form);

// The instruction under the card's title, which says where the values came
// from: the worked example, or a question that gave all, some or none of them.
[[nodiscard]] std::string_view form_instruction(bool is_formula, FormValues values_from);

// The hint of an empty value field: by type, then "leave empty for the default"
// for optional inputs; empty for a required number.
[[nodiscard]] std::string_view value_hint(const FormInput& input);

// The shown text of a choice combo: the value, else "— choose —" or "— default —".
[[nodiscard]] std::string_view choice_preview(const FormInput& input);

// The entries of a choice or boolean input's list, "— default —" first when optional.
[[nodiscard]] std::vector<std::string> choice_entries(const FormInput& input);

// The Find combo's shown text.
[[nodiscard]] std::string target_preview(const ComputeForm& form);

// "name — meaning".
[[nodiscard]] std::string target_entry(const FormInput& input);

inline constexpr std::string_view DEFAULT_ENTRY = "\u2014 default \u2014";
inline constexpr std::string_view CHOOSE_ENTRY = "\u2014 choose \u2014";

}  // namespace korvel::desktop
