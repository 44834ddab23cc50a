// The entry of the question reader: a question typed in plain words to the
// object the desktop shows. Length limits, tokens, the documented questions,
// and when none matches, the ranking of the capabilities, one reading per
// promising one and the outcome policy that answers, asks for inputs, offers
// alternatives or declares the question outside the model. Never fails: every
// problem is an outcome code with a message. Any thread.
#pragma once

#include <array>
#include <string_view>

#include <string>
#include <vector>

#include "ask/ranking.h"
#include "ask/reader_index.h"
#include "ask/reading.h"
#include "json/value.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// Words that turn a reading around; any of them casts doubt on every reading.
extern const std::array<std::string_view, 27> NEGATION_WORDS;

inline constexpr std::size_t MAX_FORM_MATCHES = 17;
inline constexpr std::size_t MAX_RANKING_TERMS = 60;
inline constexpr std::size_t MAX_RANKED_READ = 12;
inline constexpr std::size_t MAX_TRACE_LINES = 8;
inline constexpr std::size_t MAX_ALTERNATIVES = 4;

// With KO_ASK_DEBUG=1, one line per leading reading goes to standard error.
[[nodiscard]] json::Value ask_question(const pack::EnginePack& pack, std::string_view question);

// The outcome policy over the sorted readings: answer the first complete one,
// offer its close competitors, name an incomplete reading far ahead of it, ask
// for the inputs of the best incomplete one, or, with no reading at all,
// declare the question outside the model (with the reader's notes) and offer
// the best ranked capabilities.
[[nodiscard]] json::Value judge_readings(const pack::EnginePack& pack, const ReaderIndex& index,
                                         const std::vector<RankedCapability>& ranked,
                                         const std::vector<Reading>& readings,
                                         const std::vector<std::string>& notes);

}  // namespace ko::ask
