// The label every chart shows above its plot: the headline output's value and
// as many other values as fit the view box's width.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "figures/figure_context.h"

namespace ko::figures {

// An output's value as one figure writes it: (output name, value text).
using WrittenValue = std::pair<std::string, std::string>;

// "name = value unit" pairs joined by ";  ", the headline first; whole pairs
// dropped from the end, "..." telling that more follow, where they would run
// past the view box. `written` gives outputs' values in the digits a figure
// prints them with elsewhere, so that the label reads the same text; a text
// marked rounded ("≈75.35") is written "name ≈ 75.35".
[[nodiscard]] std::string answer_label(const std::vector<AnswerRow>& rows,
                                       const std::string& primary,
                                       const std::vector<OutputRef>& plotted,
                                       const std::vector<WrittenValue>& written = {});

// The value text a figure prints for an output it also reads off an axis:
// the top label's text or the axis's digits, whichever shows more significant
// digits, so that one output reads one text throughout a figure.
[[nodiscard]] std::string written_value(double x, unsigned axis_digits);

}  // namespace ko::figures
