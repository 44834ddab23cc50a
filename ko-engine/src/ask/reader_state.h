// The working state of one call of the procedure reader, shared by its phases:
// which tokens are consumed, which values are placed, the lists waiting for an
// input, and the reading being built. Also the two tests several phases use:
// whether a word is distinctive for the model and whether a quantity kind
// has a dimension (then its values need a unit).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ask/neighbour_words.h"
#include "ask/reader_index.h"
#include "ask/reading.h"
#include "ask/word_classes.h"
#include "ask/written_result.h"
#include "pack/engine_pack.h"

namespace ko::ask {

// A list read from the question and waiting for an input.
struct PendingList {
    std::size_t first = 0;  // its tokens: one list token, or a run of numbers
    std::size_t last = 0;
    coerce::GivenValue value;
    bool shares = false;  // written in percent ("20%, 30% and 50%"): only a share takes it
    // The one time unit written beside it ("[8, 3, 11] hours"): only an input
    // of times in any one unit takes it.
    std::string_view basis = {};
};

struct ReaderState {
    const pack::EnginePack& pack;  // the quantity kinds and the procedure list
    const QuestionTokens& tokens;
    std::vector<bool> used;  // one per token: consumed as a value, unit or name
    // The time words of values' names read as those values' units ("month"
    // of "demand per month = 375"): no word the question asks about.
    std::vector<std::size_t> name_unit_words;
    PlacedValues placed;
    // Where the question writes the value each input holds: its first and
    // last token, so that a second value for the input is told from the first.
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> placed_from;
    std::vector<PendingList> lists;
    // For each single number, the word dating its clause before the
    // question's own time ("last" of "Last year the demand was 1000, ..."),
    // or UNDATED; empty where none is dated.
    std::vector<std::size_t> clause_dating;
    // The inputs the question writes a second value for ("P.S. what if
    // demand were 2000?"): named by that scenario, not asked.
    std::unordered_set<std::string> second_values;
    // The inputs holding a share times its base ("holding cost = 20%, unit
    // price = $20"), each with the note the reading shows for the product: a
    // value the question states for the input itself stands above it.
    std::unordered_map<std::string, std::string> share_products;
    // The numbers left unread as written, by their first token.
    std::vector<std::size_t> unread_numbers;
    std::size_t unread_lists = 0;  // lists left unread: the others are then placed by name only
    std::vector<std::size_t> unread_list_at;  // the first token of each of them, where known
    Reading reading;
    TermSet question_terms;
    // The words a notation the question writes says ("uniform" of "U(100,
    // 300)"), as if written.
    TermSet notation_words;
    float threshold = 0.0f;
    NeighbourWords neighbours;  // what a value may stand beside for this capability
    // The capabilities' digit-bearing names the question writes ("M/M/1"),
    // and whether one of them is this capability's own.
    std::vector<NotationSpan> notations;
    bool names_itself = false;
    bool asks_for_itself = false;  // the asked part is the capability's own name
    bool title_asked = false;      // so is the asked part with its qualifier ("Number of kanbans")
    // The question calls this capability by one of its own names ("M/M/1",
    // "EOQ", "Little's law"), and whether the asked result was found among
    // its results by symbol or meaning.
    bool named = false;
    bool target_named = false;
    // The result the words named before a "how many" read its count: what
    // the question's words score the page by, the count adding nothing.
    std::optional<std::string> scored_target;
    bool count_asked = false;  // the target is the count "how many" asks
    // The result the asked part writes as the capability describes it.
    std::optional<WrittenResult> result_writing;
    // The letters of its own notation as the question writes it, each with
    // the input it stands for ("k" of "M/M/1/K": capacity), which name a
    // value stated for them ("K = 3").
    std::unordered_map<std::string, std::string> notation_letters;
    // The words the question writes this capability's own name with ("mm3"
    // of "MM3 queue"): its own, whatever else the model calls it.
    TermSet own_name_words;
    std::vector<NotationSpan> name_spans;  // every capability's name written
    std::vector<NotationSpan> context_spans;  // the names only mentioned or set aside
    // The time bases written beside the question's numbers, gathered when a
    // value first needs them.
    std::optional<std::vector<std::string_view>> time_bases;
    std::vector<std::string_view> name_time_bases;  // of those, the ones names write
    // The values placed with a time unit ("4 per hour" on a rate "per time
    // unit", "480 minutes" on a time in minutes), which must all share it;
    // `named` where the input's meaning names the one unit the value has.
    struct TimedValue {
        std::string input;
        std::string_view basis;
        std::string writing;
        bool named = false;
        // The basis is the value's length of time ("8 hours", "[5, 3]
        // min"), not the period it counts per ("480 per day").
        bool length = false;
        // "4,500 a month" on an input per year: twelve of it make the value.
        bool months_of_a_year = false;
        // "weekly demand = 840", "lead time in days = 5": the value's name
        // writes its unit.
        bool unit_of_name = false;
        // "lead time in days = 5": the name says the unit the question reads
        // the value in, which the answer need not say again.
        bool unit_said = false;
    };
    std::vector<TimedValue> timed;
    // The time units of the rates no input took ("demand = 100 per hour",
    // "daily demand = 50 units" left unplaced): still units of the question,
    // which a value placed beside them in any one unit must share.
    std::vector<std::string_view> unplaced_units;

    ReaderState(const pack::EnginePack& pack, const QuestionTokens& tokens, std::string key);
};

// What a value may stand beside while the reader reads capability `key`.
[[nodiscard]] NeighbourWords neighbours_of(const ReaderIndex& index, const std::string& key);

// ln(N / 15 + 1) in single precision for an index of N capabilities: a word
// whose idf reaches it is found in few enough of them to tell them apart.
[[nodiscard]] float distinctive_threshold(const ReaderIndex& index);
[[nodiscard]] bool is_distinctive(const ReaderIndex& index, float threshold,
                                  const std::string& word);

// A kind of the model with a nonzero dimension exponent; unknown kinds have none.
[[nodiscard]] const pack::QuantityKind* dimensioned_kind(const pack::EnginePack& pack,
                                                         std::string_view kind);

}  // namespace ko::ask
