// A question typed in plain words, handed over from the top bar or from
// --ask: read on the main thread inside the frame, kept as the reading or as
// the card of an unread question, and applied to the page it names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/app_state.h"

namespace korvel::desktop {

// Reads the trimmed `question_text`; a blank question changes nothing. A read
// question drops the card and opens its capability through apply_reading; an
// unread one drops the reading and keeps the card. The question box keeps its text.
void submit_question(DesktopApp& app);

// Opens (model_id, key) without computing, fills it from the kept reading and
// then computes it or points the focus at the first input still needed.
// Without a kept reading the page opens and computes its worked example.
void apply_reading(DesktopApp& app, std::string_view model_id, std::string_view key);

// What a filled form asks for next.
struct ReadingStep {
    bool compute = false;
    std::optional<std::string> focus{};  // only when not computing; absent keeps the focus request as it is
    bool clear_focus = false;          // the reading's own page with nothing left to point at
};

// The form filled from `reading` as the page of the reading itself (`same`)
// or of another reading picked from the summary; the form's target first
// follows the reading's when the form is a formula naming it. The form's
// values are then the question's, unless another reading's page shares no
// input with it and keeps its worked example.
[[nodiscard]] ReadingStep fill_from_reading(ComputeForm& form, const QuestionReading& reading, bool same);

// The reading's own hit and then its alternatives, without the page (model_id, key).
[[nodiscard]] std::vector<CapabilityHit> other_readings(const QuestionReading& reading,
                                                        std::string_view model_id, std::string_view key);

// Whether the summary of the kept reading shows on the open page.
[[nodiscard]] bool reading_summary_shown(const DesktopApp& app);

}  // namespace korvel::desktop
