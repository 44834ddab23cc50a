/*
 * Moves finished work from the result channel into the open page. drain_results empties the
 * channel, compares each message's counters with the app's, and passes accepted figures through
 * the uploader, for which figures_without_textures can stand in.
 */
#include "shell/result_drain.h"

#include <utility>

namespace korvel::desktop {

std::vector<ShownFigure> figures_without_textures(std::vector<FigureImage> figures) {
    std::vector<ShownFigure> shown;
    shown.reserve(figures.size());
    for (FigureImage& figure : figures)
        shown.push_back(ShownFigure{nullptr, std::move(figure)});
    return shown;
}

void drain_results(DesktopApp& app, const FigureUploader& upload) {
    CapabilityForm* page = open_page(app);
    const std::uint64_t counter = app.request_counter;
    const std::uint64_t generation = app.page_generation;
    while (std::optional<WorkerMessage> message = app.result_receiver.try_receive()) {
        // Messages are still taken out when no page is open, so none waits for a later page.
        if (page == nullptr) continue;
        if (auto* computed = std::get_if<ComputedMessage>(&*message)) {
            if (computed->request_counter != counter || computed->page_generation != generation)
                continue;
            page->busy = false;
            page->result = std::move(computed->result);
            page->figures = upload(std::move(computed->figures));
            page->figures_dark = computed->dark;
            // Makes re-renders of the replaced figures stale, even later in this loop: after a
            // step from 4 to 5, one carrying 4 is dropped.
            app.figures_generation += 1;
        } else {
            auto& rerendered = std::get<RerenderedMessage>(*message);
            if (rerendered.request_counter != counter || rerendered.page_generation != generation ||
                rerendered.figures_generation != app.figures_generation)
                continue;
            page->figures = upload(std::move(rerendered.figures));
            page->figures_dark = rerendered.dark;
        }
    }
}

}  // namespace korvel::desktop
