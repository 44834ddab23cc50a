// A capability page's form carried to the engine and its answer carried back:
// the result record the page shows, and the figures of the same computation
// as pixels. Both run on the worker thread of the computation, never on the
// window thread; everything crosses to the engine as JSON text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compute/figure_rasterizer.h"
#include "compute/result_view.h"
#include "data/carried_models.h"
#include "data/compute_form.h"

namespace korvel::desktop {

struct ComputeRun {
    ResultView view;
    // The request as sent; the figure request of the same computation.
    std::string request_text;
};

// Never fails as a call: every failure ends as an outcome in the record. A
// solved answer stays in this thread's answer cache for run_figures.
[[nodiscard]] ComputeRun run_compute(const CarriedModel& model, const ComputeForm& form);

// One figure on the desktop side.
struct FigureImage {
    std::string slug;
    std::string title;
    std::string caption;
    std::string svg;  // as the builder drew it
    // Absent when the drawing could not be rasterised; shared with re-render workers.
    std::shared_ptr<const korvel::desktop::FigurePixels> pixels;
};

// The figures of a request_text from run_compute on this same thread, reusing
// its cached answer; a request no run answered is computed afresh. Empty when
// the request is not JSON or there are no figures.
[[nodiscard]] std::vector<FigureImage> run_figures(const ko::pack::EnginePack& (*engine_pack)(),
                                                   std::string_view request, bool dark,
                                                   float scale);

}  // namespace korvel::desktop
