// The question reader's whole view of a model, prepared once: one searchable
// entry per capability with weighted word fields, the vocabulary and inverse
// document frequencies ranking scores with, the documented forms, the words
// of the capabilities' names, the input symbols, and the procedures grouped by
// the shape of their inputs. Immutable once built; shared through the cache
// (index_cache.h).
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ask/beside_number.h"
#include "ask/capability_names.h"
#include "ask/context_sentences.h"
#include "ask/documented_form.h"
#include "ask/input_whole_names.h"
#include "ask/neighbour_words.h"
#include "ask/result_names.h"
#include "ask/terms.h"
#include "pack/engine_pack.h"

namespace ko::ask {

struct IndexedCapability {
    std::string key;
    std::string name;
    std::string topic;  // underscores as spaces; "other" / "formulas" when empty
    std::vector<WeightedField> fields;
    std::vector<std::string> snippet_texts;  // candidates for a search hit's snippet
    std::vector<TermSet> snippet_terms;      // the terms of each, made once
    std::string default_snippet;
    std::string kind;  // "procedure" or "formula"
};

// A capability's name as distinct terms in byte order, and the sum of their idf.
struct NameWords {
    std::vector<std::string> words;
    float norm = -0.0f;
};

// The (type, kind) pairs of a procedure's inputs, sorted; the signature of all
// its inputs ends with ("*", "all").
using InputSignature = std::vector<std::pair<std::string, std::string>>;

struct ReaderIndex {
    std::vector<IndexedCapability> capabilities;  // relations first, then procedures
    std::vector<std::string> vocabulary;           // every field term, byte order
    std::vector<DocumentedForm> forms;             // data order
    std::vector<NameWords> name_words;             // one per capability
    std::unordered_map<std::string, float> idf;
    std::unordered_set<std::string> symbols;  // input and symbol names, lower-cased
    std::map<InputSignature, std::vector<std::string>> signatures;
    // For each procedure, the words a number may stand beside (neighbour_words.h).
    std::unordered_map<std::string, TermSet> neighbour_words;
    // For each procedure, the words its documented questions write right
    // before an input's "=", ":", "is" or "of" and value, lower-cased.
    std::unordered_map<std::string, TermSet> slot_names;
    // For each procedure, the whole names its documented questions give its
    // inputs before a value.
    std::unordered_map<std::string, std::vector<SlotPhrase>> slot_phrases;
    // For each procedure, the whole names of its inputs in declared order
    // (input_whole_names.h).
    std::unordered_map<std::string, std::vector<WholeNames>> whole_names;
    // For each procedure, how its inputs are named (beside_number.h).
    std::unordered_map<std::string, InputNames> input_names;
    // For each procedure, how its results and its inputs' measures are named
    // (result_names.h).
    std::unordered_map<std::string, ResultNames> result_names;
    // Every whole name the meanings of the procedures' results write
    // (result_names.h).
    QuantityNames quantity_names;
    // The words that name a list input of any procedure, but for the words
    // of any data set ("data", "values"): a list named by one of them is a
    // list of that quantity, wherever it is read.
    TermSet list_input_words;
    // For each procedure, the words of the input symbols of the procedures
    // sharing an input with it that none of its own symbols holds
    // ("service" of "mean_service_time" for Little's law): a name they
    // qualify is of a quantity it does not take.
    std::unordered_map<std::string, TermSet> neighbours_own_words;
    // The writings with digits of every procedure's name and keywords.
    std::unordered_set<std::string> name_notations;
    // The writings that name one procedure each ("M/M/1", "EOQ", "Little's law").
    CapabilityNames capability_names;
    // Every word the model calls a capability, an input or a result by
    // (context_sentences.h): a sentence that writes none of them, no value
    // and asks nothing is context.
    NamingWords naming_words;
    // For each term, the fields that hold it: (capability, field weight), in
    // capability then field order, so ranking looks up each word once.
    std::unordered_map<std::string, std::vector<std::pair<std::size_t, float>>> postings;
};

[[nodiscard]] ReaderIndex build_reader_index(const pack::EnginePack& pack);

// The signature of a procedure's required inputs, or of all of them.
[[nodiscard]] InputSignature input_signature(const pack::ProcedureSpec& p, bool all);

// ln(n / df + 1) in single precision, as every idf and threshold is computed.
[[nodiscard]] float inverse_frequency(float n, float df);

}  // namespace ko::ask
