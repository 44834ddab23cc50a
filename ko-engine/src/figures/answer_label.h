// The label every chart shows above its plot: the headline output's value and
// as many other values as fit the view box's width.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "figures/figure_context.h"

namespace ko::figures {

// A value as one figure writes it, and the text it writes it with.
struct WrittenValue {
    double value = 0.0;
    std::string text;
};

// "name = value unit" pairs joined by ";  ", the headline first; whole pairs
// dropped from the end where they would run past the view box, and "..."
// ending the label whenever an output is left out. `written` gives the texts
// a figure prints values with elsewhere: the label writes each such value,
// a whole output or an entry of a list, with the same text; a text marked
// rounded ("≈75.35") is written "name ≈ 75.35". Every other value gets more
// digits than its 4 where it would read as another value written in the
// label or the figure.
[[nodiscard]] std::string answer_label(const std::vector<AnswerRow>& rows,
                                       const std::string& primary,
                                       const std::vector<OutputRef>& plotted,
                                       const std::vector<WrittenValue>& written = {});

// The label above a figure that writes these values: the context's own
// label where the figure's texts change nothing in it.
[[nodiscard]] std::string label_above(const FigureContext& context,
                                      const std::vector<WrittenValue>& written);

// The value text a figure prints for an output it also reads off an axis:
// the top label's text of it (more digits where another value of the answer
// would read alike) or the axis's digits, whichever shows more significant
// digits, so that one output reads one text throughout a figure.
[[nodiscard]] std::string written_value(const std::vector<AnswerRow>& rows, double x,
                                        unsigned axis_digits);

}  // namespace ko::figures
