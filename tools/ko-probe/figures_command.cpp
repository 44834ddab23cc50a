/*
 * Computes each request, builds its figures and applies the theme, one line at a time through
 * run_lines.
 */
#include "figures_command.h"

#include <istream>
#include <ostream>

#include "probe_lines.h"

namespace ko::probe {

// The answer is discarded: the call must come first because it leaves the cached result that the
// figures can take.
std::string answer_figures_line(const pack::EnginePack& pack, std::string_view line,
                                const figures::FigureOptions& options) {
    (void)figures::answer_request(pack, line);
    return figures::figures_for_request(pack, line, options);
}

void run_figures(const pack::EnginePack& pack, std::istream& in, std::ostream& out,
                 const figures::FigureOptions& options, figures::FigureTheme theme) {
    // A breakdown while drawing one request gives that request no figures.
    run_lines(
        in, out,
        [&](std::string_view line) {
            // The theme is applied to the finished figures, so answer_figures_line does not depend
            // on it.
            return figures::themed_figures(answer_figures_line(pack, line, options), theme);
        },
        [] { return std::string("[]"); });
}

}  // namespace ko::probe
