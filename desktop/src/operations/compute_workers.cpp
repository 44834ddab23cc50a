/*
 * Runs computations and figure redraws on detached worker threads. The window thread copies what a
 * job needs, the worker runs without a reference to the app, and the answer goes back through the
 * result sender, followed by a redraw request. Each message carries the counter and generations it
 * was started under, so the receiver can tell when an answer has been overtaken.
 */
#include "operations/compute_workers.h"

#include <utility>

#include "compute/figure_rasterizer.h"
#include "operations/worker_thread.h"

namespace korvel::desktop {

ResultView breakdown_result() {
    ResultView view;
    view.outcome = "INTERNAL_ERROR";
    view.message = BREAKDOWN_MESSAGE;
    return view;
}

void start_compute(DesktopApp& app) {
    CapabilityForm* page = open_page(app);
    if (page == nullptr) return;
    // Advanced before the job copies it, so this request has a number of its own and answers to
    // earlier ones can be told apart.
    app.request_counter += 1;
    page->busy = true;
    ComputeJob job{page->form,          page->model, app.redraw,        app.request_counter,
                   app.page_generation, app.dark,    app.result_sender, app.before_compute};
    start_worker_thread([job = std::move(job)]() mutable { compute_worker(std::move(job)); });
}

void start_rerender(DesktopApp& app) {
    CapabilityForm* page = open_page(app);
    if (page == nullptr || page->figures.empty() || page->figures_dark == app.dark) return;
    // The counter is copied without being advanced: a redraw is no new computation and must not
    // make a running one look outdated.
    RerenderJob job{{},
                    app.redraw,
                    app.request_counter,
                    app.page_generation,
                    app.figures_generation,
                    app.dark,
                    app.result_sender};
    for (const ShownFigure& shown : page->figures)
        job.figures.push_back(shown.figure);
    start_worker_thread([job = std::move(job)]() mutable { rerender_worker(std::move(job)); });
}

void compute_worker(ComputeJob job) {
    ComputedMessage message{{}, {}, job.request_counter, job.page_generation, job.dark};
    try {
        // Inside the try, so a hook that throws also ends in the breakdown record.
        if (job.before_compute) job.before_compute();
        ComputeRun run = run_compute(*job.model, job.form);
        if (run.view.solved)
            message.figures = run_figures(job.model->engine_pack, run.request_text, job.dark,
                                          WINDOW_FIGURE_SCALE);
        message.result = std::move(run.view);
    } catch (...) {
        // A fatal stop of the engine on this thread, or anything else: the page
        // gets an answer either way, and nothing the broken run made.
        message.result = breakdown_result();
        // Figures may already be in the message when a later step throws.
        message.figures.clear();
    }
    job.sender.send(std::move(message));
    // Asked for after the send, so the frame it causes can find the message.
    job.redraw();
}

void rerender_worker(RerenderJob job) {
    try {
        for (FigureImage& figure : job.figures) {
            std::optional<FigurePixels> pixels =
                rasterize_figure(figure.svg, job.dark, WINDOW_FIGURE_SCALE);
            // A figure that yields no pixels is sent with a null pointer and does not hold back
            // the others.
            figure.pixels =
                pixels ? std::make_shared<const FigurePixels>(std::move(*pixels)) : nullptr;
        }
    } catch (...) {
        return;  // the page keeps its figures in the old palette
    }
    job.sender.send(RerenderedMessage{std::move(job.figures), job.request_counter,
                                      job.page_generation, job.figures_generation, job.dark});
    job.redraw();
}

}  // namespace korvel::desktop
