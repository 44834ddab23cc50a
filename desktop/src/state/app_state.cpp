/*
 * Reads the open capability page out of the view variant; the pointer is borrowed and dies when
 * the view is replaced.
 */
#include "state/app_state.h"

namespace korvel::desktop {

CapabilityForm* open_page(DesktopApp& app) {
    auto* page = std::get_if<std::unique_ptr<CapabilityForm>>(&app.view);
    return page ? page->get() : nullptr;
}

const CapabilityForm* open_page(const DesktopApp& app) {
    const auto* page = std::get_if<std::unique_ptr<CapabilityForm>>(&app.view);
    return page ? page->get() : nullptr;
}

}  // namespace korvel::desktop
