// The list-valued outputs of the user's own answer: lists plotted against a
// computed list that runs strictly upward ("against"), or every entry of the
// first list with up to two related lists beside it ("entry"), as grouped
// bars for short lists and lines for long ones. Nothing is re-run.
#pragma once

#include <optional>
#include <vector>

#include "figures/figure_context.h"
#include "figures/figure_document.h"

namespace ko::figures {

// An output holding 2 to 400 finite numbers.
struct NumericList {
    const AnswerRow* row = nullptr;
    std::vector<double> values;
};

// The figure of the answer's numeric lists; nothing when there is none.
[[nodiscard]] std::optional<FigureDraft> list_plot_figure(const FigureContext& context);

// The reference first, then at most two more lists of its length, unit and
// whole-number status whose names are related: equal, sharing a prefix or a
// suffix of more than 2 characters, or both shorter than 3 bytes.
[[nodiscard]] std::vector<const NumericList*> related_lists(const std::vector<NumericList>& lists,
                                                            const NumericList& reference);

}  // namespace ko::figures
