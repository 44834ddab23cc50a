// Every computation of a capability page runs on a worker of its own, off the
// window thread, and comes back as one WorkerMessage; a theme switch draws the
// shown figures again in the new palette the same way.
#pragma once

#include <cstdint>
#include <vector>

#include "state/app_state.h"

namespace korvel::desktop {

inline constexpr const char* BREAKDOWN_MESSAGE =
    "This computation stopped unexpectedly. Try other inputs.";
inline constexpr float WINDOW_FIGURE_SCALE = 2.0F;

// What a compute worker owns: copies, never references into the window's state.
struct ComputeJob {
    ComputeForm form;
    const CarriedModel* model = nullptr;
    RedrawRequest redraw;
    std::uint64_t request_counter = 0;
    std::uint64_t page_generation = 0;
    bool dark = false;
    ResultSender sender;
    ComputeHook before_compute{};
};

struct RerenderJob {
    std::vector<FigureImage> figures;  // texts copied, pixels shared
    RedrawRequest redraw;
    std::uint64_t request_counter = 0;
    std::uint64_t page_generation = 0;
    std::uint64_t figures_generation = 0;
    bool dark = false;
    ResultSender sender;
};

// The record shown when a computation broke down.
[[nodiscard]] ResultView breakdown_result();

// Starts a computation of the open page's form: advances request_counter,
// marks the page busy and hands a snapshot to a new worker. Does nothing on
// an overview. A worker the system refuses is dropped silently: the page stays
// busy until a later computation answers.
void start_compute(DesktopApp& app);

// After a theme switch: draws the open page's figures again in the new palette
// when they were drawn in the other one. Nothing on an overview or a page
// without figures.
void start_rerender(DesktopApp& app);

// The bodies of the two kinds of worker; each sends exactly one message and
// asks for a redraw. The compute worker turns any breakdown of the engine into
// breakdown_result(); the re-render worker ends silently on one.
void compute_worker(ComputeJob job);
void rerender_worker(RerenderJob job);

}  // namespace korvel::desktop
