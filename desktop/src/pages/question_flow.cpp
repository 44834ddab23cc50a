/*
 * Defines the call a submitted question ends in; its body is empty.
 */
#include "pages/question_flow.h"

namespace korvel::desktop {

void submit_question(DesktopApp&) {}

}  // namespace korvel::desktop
