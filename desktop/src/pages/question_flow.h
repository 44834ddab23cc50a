// A question in plain words handed over from the top bar or from --ask.
#pragma once

#include "shell/app_state.h"

namespace korvel::desktop {

// Reads `question_text`; does nothing for a blank question. Until the
// question reader is joined to the window, a question opens nothing.
void submit_question(DesktopApp& app);

}  // namespace korvel::desktop
