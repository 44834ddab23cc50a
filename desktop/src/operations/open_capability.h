// The one way the window opens a capability page: a fresh form from the
// worked example, made the current view, computed at once when asked.
#pragma once

#include <string_view>

#include "state/app_state.h"

namespace korvel::desktop {

// Changes nothing for a model other than the carried one (compared byte for
// byte) or a key the model does not declare. Otherwise the page shown before
// is dropped whole, `current_key` names the new page, `reading_key` is
// cleared, the central page scrolls to its top, and every message of a
// computation started for an earlier page stops being current.
void open_capability(DesktopApp& app, std::string_view model_id, std::string_view key,
                     bool compute);

}  // namespace korvel::desktop
