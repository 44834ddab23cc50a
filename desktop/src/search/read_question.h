// A question typed in plain words, handed to the engine's question reader and
// its answer turned into what the window keeps: the reading of the capability
// that reads it, or the card of a question that none reads with the closest
// capabilities.
//
// Runs on the caller's thread for the whole reading, the reader's own
// computation of an answer included. Keeps nothing between calls; the only
// shared state it touches is the search cache of search_model.h.
#pragma once

#include <functional>
#include <string_view>

#include "json/value.h"
#include "search/question_reading.h"
#include "search/search_model.h"

namespace korvel::desktop {

// The card's message for a blank question.
inline constexpr std::string_view BLANK_QUESTION_MESSAGE =
    "Type a question, e.g. one of the worked examples.";
// The card's message for every question no capability reads, unless the reader
// found it ambiguous and said why.
inline constexpr std::string_view UNREAD_QUESTION_MESSAGE =
    "No model reads this question. Try other words, use a worked example's wording, or search on "
    "the left.";

// The engine's reader: its JSON answer for a trimmed question that is not empty.
using QuestionReader = std::function<ko::json::Value(std::string_view question)>;

// The question read by the carried model's reader. A blank question gets the
// card without asking the reader. Never fails: a question that is not read,
// for whatever reason, gives the card.
[[nodiscard]] QuestionOutcome read_question(std::string_view question);

// The same over a given reader and search (the search scores the reading and
// fills an empty card through search_model's cache).
[[nodiscard]] QuestionOutcome read_question_with(std::string_view question,
                                                 const QuestionReader& reader,
                                                 const CapabilitySearch& search);

}  // namespace korvel::desktop
