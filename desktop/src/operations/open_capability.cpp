/*
 * Builds a complete page off to the side and then swaps it in as the current view. Both refusals,
 * another model or a key without a form, come before the first write to the app, so a refused call
 * leaves the shown page alone.
 */
#include "operations/open_capability.h"

#include <algorithm>
#include <memory>

#include "data/model_index.h"
#include "operations/compute_workers.h"

namespace korvel::desktop {

namespace {

// Empty when the model or the key is not in the index.
std::string topic_of(std::string_view model_id, std::string_view key) {
    for (const IndexModel& model : model_index()) {
        if (model.id != model_id) continue;
        for (const IndexTopic& topic : model.topics)
            for (const IndexCap& cap : topic.caps)
                if (cap.key == key) return topic.name;
        return {};  // only the first model with that id
    }
    return {};
}

}  // namespace

void open_capability(DesktopApp& app, std::string_view model_id, std::string_view key,
                     bool compute) {
    const CarriedModel& carried = CARRIED_MODELS.front();
    if (model_id != carried.model_id) return;
    std::optional<ComputeForm> form = build_form(key);
    if (!form) return;

    auto page = std::make_unique<CapabilityForm>();
    page->key = std::string(key);
    if (const PackData* display = pack_data(carried.model_id)) {
        if (auto found = display->caps.find(key); found != display->caps.end())
            page->cap_data = &found->second;
    }
    if (page->cap_data != nullptr) {
        page->name = page->cap_data->name;
    } else {
        // Without display data the name is made from the key: "ideal_gas" becomes "ideal gas".
        page->name = std::string(key);
        std::ranges::replace(page->name, '_', ' ');
    }
    page->topic = topic_of(carried.model_id, key);
    page->form = std::move(*form);
    page->model = &carried;
    page->figures_dark = app.dark;

    app.view = std::move(page);
    app.page_generation += 1;
    app.current_key = CapabilityRef{carried.model_id, std::string(key)};
    app.reading_key.reset();
    app.scroll_to_top = true;
    // Last, because start_compute takes its snapshot from the open page and the new page
    // generation.
    if (compute) start_compute(app);
}

}  // namespace korvel::desktop
