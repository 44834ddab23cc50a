// The key presses of one frame as the window saw them, counted before the
// toolkit: the toolkit of this build keeps only key states, so two presses in
// one frame would count as one, and it has no way to take a shortcut away
// from the widget that has the focus.
#pragma once

#include "state/app_state.h"

namespace korvel::desktop {

struct FrameKeys {
    int enter = 0;            // plain or with modifiers other than Ctrl, repeats included
    bool ctrl_k = false;      // taken from the toolkit
    bool ctrl_enter = false;  // taken from the toolkit: no field receives it
    bool up = false;
    bool down = false;
    bool escape = false;
};

// The keys of the frame being drawn; main thread only.
[[nodiscard]] FrameKeys& frame_keys();

// Ctrl+K asks for the search box; Ctrl+Enter computes the open page; a plain
// Enter computes it only when no widget had the focus as the previous frame
// left it. At most one computation per frame.
void handle_shortcuts(DesktopApp& app, const FrameKeys& keys, bool widget_had_focus);

}  // namespace korvel::desktop
