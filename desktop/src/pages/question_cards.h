// The two boxes the central page shows above a page for a question typed in
// plain words: the card of a question no capability reads, and the summary
// of how a question was read.
#pragma once

#include <optional>
#include <string_view>

#include "pages/page_requests.h"
#include "search/question_reading.h"
#include "theme/palette.h"

namespace korvel::desktop {

// "Not read", the question, the message and the closest capabilities; a
// clicked link goes into `picked`.
void draw_answer_card(std::string_view question_text, Rgba muted, Rgba failure, const UnreadQuestion& card,
                      std::optional<PickedCapability>& picked);

// "Read as:", the question, what was read and the other readings, on the
// page (model_id, key) named `page_name`; a clicked reading goes into `picked`.
void draw_reading_summary(std::string_view model_id, std::string_view key, std::string_view page_name,
                          const Palette& palette, std::string_view question_text, const QuestionReading& reading,
                          std::optional<PickedCapability>& picked);

}  // namespace korvel::desktop
