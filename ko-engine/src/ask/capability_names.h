// The names a question may call a capability by: its digit name ("M/M/1",
// "M/D/1"), the abbreviation its name writes ("EOQ", "DPMO"), its whole name
// ("Economic order quantity", "Little's law"), and each of its keywords
// ("eoq with shortages", "price breaks"). A written name is evidence of what
// the question is about: the longest name written wins, a name another
// capability's name holds gives way to that one when both are written, and a
// name the question sets aside ("Unlike the EOQ, ...") or mentions in a
// clause that states nothing and asks nothing is context only.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/question_tokens.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// How a name is written: its own name or abbreviation, or a keyword (which,
// written right before a value, is that value's name instead).
enum class NameWriting { Own, Keyword };

// One writing of a capability's name, token by token as compared: words
// normalised, other tokens lower-cased, punctuation left out. `capitals` is
// an abbreviation made of a keyword's initials ("SS" of safety stock), which
// counts written in capitals, or in small letters where it opens a clause
// as the question's subject ("ss with ...?").
//
// A notation ("M/M/1", "M/M/c", "mm1k") is compared by its glyphs instead,
// its letters and whole numbers in order, whatever joins them: "MM1",
// "M / M / 1", "m m 1" and "M/M/1-queue" write the same notation. A letter
// that stands for an input ("c" of "M/M/c", the number of servers) may be
// written as a whole number: `fills` holds that input at its glyph, an
// empty text elsewhere.
struct CapabilityName {
    std::vector<std::string> tokens;
    std::vector<std::string> fills;
    std::string key;
    NameWriting writing = NameWriting::Own;
    bool capitals = false;
    std::vector<std::string> glyphs;  // a notation's; empty for a name of words
    // Initials' capability's name, its words as compared: "RPW line
    // balancing" writes the initials before words of that name.
    std::vector<std::string> name_words;
};

struct CapabilityNames {
    // The writings of every procedure's names, keyed by their first token.
    std::unordered_map<std::string, std::vector<CapabilityName>> writings;
    // The notations of every procedure, keyed by their first glyph.
    std::unordered_map<std::string, std::vector<CapabilityName>> notations;
    // The keywords that name no one capability (several share them, or they
    // are another's quantity): a clause setting one aside still sets aside
    // what it names, so these count only there.
    std::unordered_map<std::string, std::vector<CapabilityName>> shared;
    // For each capability, those whose name or keyword holds one of its names
    // ("M/M/1/K queue" holds "M/M/1 queue", "multiproduct break-even" holds
    // "break-even"): written together, the longer one is meant.
    std::unordered_map<std::string, std::vector<std::string>> longer;
    // Those, and the ones that take all of its inputs and more (the annual
    // cost of an order quantity takes the EOQ's demand and costs): a value
    // the question gives one of these for says it is meant.
    std::unordered_map<std::string, std::vector<std::string>> wider;
};

[[nodiscard]] CapabilityNames capability_names(const pack::EnginePack& pack);

// A number written for a notation's letter ("2" of "M/M/2", "3" of "MM3"):
// the input it gives, the token it is written in and its value.
struct NotationFill {
    std::string input;
    std::size_t token = 0;
    double value = 0.0;
};

// A capability the question writes by name, where it is written, and the
// inputs the numbers of its notation give ("M/M/2": servers, at the "2").
// A notation written with its letters names the inputs they stand for by
// those letters ("K" of "M/M/1/K ... K = 3": capacity).
// A name set aside or mentioned in passing is `context`; `aside` is the
// token of the word that sets it aside ("not" of "Not the EOQ"), or the first
// of a clause that denies it ("The EOQ is not what I need") or only mentions
// it ("I tried the EPQ first.").
struct NamedCapability {
    static constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();
    std::string key;
    std::size_t first = 0;
    std::size_t last = 0;
    std::vector<NotationFill> fills;
    std::vector<std::pair<std::string, std::string>> letters;  // letter, input symbol
    bool context = false;
    std::size_t aside = NONE;
    std::size_t until = NONE;  // the last token of a clause denying or mentioning it
    bool gives_way = false;  // context because a longer capability written is meant
    bool shared = false;     // a keyword naming no one capability: kept only as context
    bool mentioned = false;  // its whole clause only mentions it: `aside` opens that clause
    // Its words name the quantity whose change a later sentence tells ("The
    // cycle service level has changed.", "Takt time has since gone up."): no
    // candidate, and its words stay to be read as that quantity's name.
    bool names_changed = false;
};

// Every capability name the question writes, in question order: the
// candidates (each key once) and the names that are context. A name spelled
// out beats a notation filled with a number on the same tokens ("M/M/1" is
// the M/M/1 queue, not M/M/c with one server).
[[nodiscard]] std::vector<NamedCapability> named_capabilities(const CapabilityNames& names,
                                                              const QuestionTokens& tokens);

// Whether the clause holding the token at `at` says which capability the
// question is ("This is an EPQ problem.", "Use the EPQ model.", "Model
// M/M/c."): a name there is stated, not mentioned in passing.
[[nodiscard]] bool identifies_question(const QuestionTokens& tokens, std::size_t at);

// Whether the question's words (`question_words`) write the capability's
// whole name or one of its keywords, though other names may hold that writing.
[[nodiscard]] bool writes_capability_name(const std::vector<std::string>& words,
                                          const pack::ProcedureSpec& spec);

// The words of a heading closed by a colon that opens the question
// ("Regression: ..."), as written in lower case, none where it opens with
// no such heading of a few words.
[[nodiscard]] std::vector<std::string> heading_words(const QuestionTokens& tokens);

// Whether the question opens with a heading closed by a colon
// ("Regression: ...") every word of which is a word of the capability's
// name or of one of its keywords: the heading names the page, though other
// names may hold those words too.
[[nodiscard]] bool heading_names(const QuestionTokens& tokens, const pack::ProcedureSpec& spec);

// The keys of the candidates among them, in order.
[[nodiscard]] std::vector<std::string> candidate_keys(const std::vector<NamedCapability>& named);

}  // namespace ko::ask
