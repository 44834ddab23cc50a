/*
 * Holds the one FrameKeys of the process and turns its presses into actions; Ctrl+Enter returns
 * early, so an Enter in the same frame cannot start a second computation.
 */
#include "operations/frame_keys.h"

#include "operations/compute_workers.h"

namespace korvel::desktop {

FrameKeys& frame_keys() {
    static FrameKeys keys;
    return keys;
}

void handle_shortcuts(DesktopApp& app, const FrameKeys& keys, bool widget_had_focus) {
    if (keys.ctrl_k) app.focus_search = true;
    if (keys.ctrl_enter) {
        start_compute(app);  // consumed, and nothing happens outside a capability page
        return;
    }
    if (keys.enter > 0 && !widget_had_focus && open_page(app) != nullptr) start_compute(app);
}

}  // namespace korvel::desktop
