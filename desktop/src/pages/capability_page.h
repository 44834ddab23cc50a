// The page of one open capability: the reading summary when it belongs here,
// the header, the form, the outcome, the explanation and the figures.
#pragma once

#include "pages/page_requests.h"
#include "state/app_state.h"
#include "theme/palette.h"

namespace korvel::desktop {

// Draws the sections; what the user asked for goes into `requests`.
void draw_capability_page(DesktopApp& app, const Palette& palette, float width, PageRequests& requests);

// After the last section: a picked closest capability, a picked reading,
// Reset or Compute, at most one computation.
void act_on_requests(DesktopApp& app, const PageRequests& requests);

// Every input's value and unit and the form's target back to the worked example.
void restore_worked_example(ComputeForm& form);

}  // namespace korvel::desktop
