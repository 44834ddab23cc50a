// What the window keeps of a question typed in plain words: the reading of the
// capability that reads it, or the card of a question that none reads.
//
// Plain values owned by whoever keeps them (the application's last reading and
// unread card); read_question.h makes them.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "search/capability_hit.h"

namespace korvel::desktop {

// One value read from the question. A read text such as "12 kg" is split into
// its number and its unit; every other value has an empty unit.
struct ReadInput {
    std::string name;
    std::string value;
    std::string unit;
};

// A question that a capability reads.
struct QuestionReading {
    CapabilityHit hit;  // its score: the capability's score in a search for the same question
    std::vector<ReadInput> inputs;            // in the reader's order
    std::vector<CapabilityHit> alternatives;  // other readings: no repeats, not `hit`, at most 6
    std::string outcome;                      // the reader's outcome code, or empty
    std::string message;                      // the reader's message, or empty
    std::vector<std::string> needs;           // inputs the reader still needs, in its order
    std::optional<std::string> target;        // the output to solve for, when the reader names one
    bool answered = false;                    // the reader computed an answer that is not ambiguous
};

// The card of a question that no capability reads.
struct UnreadQuestion {
    std::string message;
    std::vector<CapabilityHit> closest;  // at most 6
};

// Either the reading or the card, never both.
using QuestionOutcome = std::variant<QuestionReading, UnreadQuestion>;

}  // namespace korvel::desktop
