// `ko-probe figures`: figure requests in, the figures as a JSON array out, one
// line each, as the desktop's figure run receives them.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "figures/figure_colours.h"
#include "figures/figure_requests.h"
#include "pack/engine_pack.h"

namespace ko::probe {

// The figures of one request line: the request is computed first (its answer
// cached on this thread as the compute bridge caches it), then its figures are
// built. "[]" for a line that is not JSON.
[[nodiscard]] std::string answer_figures_line(const pack::EnginePack& pack, std::string_view line,
                                              const figures::FigureOptions& options);

// Each line's figures as the window of `theme` draws them.
void run_figures(const pack::EnginePack& pack, std::istream& in, std::ostream& out,
                 const figures::FigureOptions& options, figures::FigureTheme theme);

}  // namespace ko::probe
