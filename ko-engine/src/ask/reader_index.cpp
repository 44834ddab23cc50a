/*
 * Turns a pack into the lookup tables that ranking and the question reader share. Relations and
 * procedures are first flattened into entries of weighted term fields; document frequencies, idf,
 * name norms and postings are then derived from those entries. Per-procedure naming tables follow,
 * built from the procedures and the documented forms. Later steps read members filled by earlier
 * ones, so the order inside the build matters.
 */
#include "ask/reader_index.h"

#include <algorithm>
#include <cmath>

#include "ask/asked_output.h"
#include "ask/context_sentences.h"
#include "ask/form_building.h"
#include "ask/neighbour_words.h"
#include "ask/word_classes.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

std::string spaced(std::string_view text) {
    std::string out(text);
    std::ranges::replace(out, '_', ' ');
    return out;
}

std::vector<std::string> joined(std::initializer_list<const std::vector<std::string>*> lists) {
    std::vector<std::string> out;
    for (const std::vector<std::string>* list : lists)
        out.insert(out.end(), list->begin(), list->end());
    return out;
}

// Flattens a relation into fields whose weights fall from its name (4.0) to its assumptions (0.7).
// Ranking multiplies these weights by idf, so changing one shifts the scores of all relations
// against procedures, which use the same scale.
IndexedCapability relation_entry(const pack::Relation& r) {
    IndexedCapability c;
    c.key = r.key;
    c.name = r.name;
    c.topic = r.family.empty() ? "formulas" : spaced(r.family);
    std::vector<std::string> symbols;
    for (const pack::RelationSymbol& s : r.symbols)
        symbols.push_back(s.desc + " " + spaced(s.kind));
    weighted_field(c.fields, {r.name}, 4.0f);
    weighted_field(c.fields, {spaced(r.key)}, 3.5f);
    // Indexes the family itself, not the topic, so the fallback "formulas" does not become a
    // searchable term for relations without a family.
    weighted_field(c.fields, {spaced(r.family)}, 2.0f);
    weighted_field(c.fields, symbols, 1.5f);
    weighted_field(c.fields, r.examples, 1.0f);
    weighted_field(c.fields, r.assumptions, 0.7f);
    c.snippet_texts = r.examples;
    c.snippet_texts.push_back(r.equation);
    c.default_snippet = r.equation;
    c.kind = "formula";
    return c;
}

// The procedure counterpart of relation_entry, on the same weight scale; keywords rank at 3.0,
// between the key and the topic. Input and output meanings share one field, so a word found in
// both counts as one field term.
IndexedCapability procedure_entry(const pack::ProcedureSpec& p) {
    IndexedCapability c;
    c.key = p.key;
    c.name = p.name.str();
    c.topic = p.topic.empty() ? "other" : spaced(p.topic);
    std::vector<std::string> meanings;
    for (const pack::InputSpec& input : p.inputs)
        meanings.push_back(input.meaning);
    for (const pack::OutputSpec& output : p.outputs)
        meanings.push_back(output.meaning.str());
    weighted_field(c.fields, {c.name}, 4.0f);
    weighted_field(c.fields, {spaced(p.key)}, 3.5f);
    weighted_field(c.fields, p.keywords, 3.0f);
    weighted_field(c.fields, {spaced(p.topic)}, 2.0f);
    weighted_field(c.fields, meanings, 1.5f);
    weighted_field(c.fields, joined({&p.templates, &p.questions}), 1.0f);
    weighted_field(c.fields, {p.method.str()}, 0.7f);
    c.snippet_texts = joined({&p.templates, &p.questions});
    c.snippet_texts.push_back(p.method.str());
    c.default_snippet = p.method.str();
    c.kind = "procedure";
    return c;
}

}  // namespace

// Sorting makes the signature independent of the order inputs are declared in, and an empty type
// counts as "number". The closing pair is added after the sort so that it stays last. It also
// keeps the two signatures of a procedure apart when all its inputs are required: one untyped
// input of kind k gives {(number, k)} and {(number, k), (*, all)}.
InputSignature input_signature(const pack::ProcedureSpec& p, bool all) {
    InputSignature s;
    for (const pack::InputSpec& input : p.inputs)
        if (all || input.required) s.emplace_back(input.type.empty() ? "number" : input.type, input.kind);
    std::ranges::sort(s);
    if (all) s.emplace_back("*", "all");
    return s;
}

// The added 1 keeps the result above zero even for a term every capability holds: n = df gives ln
// 2, about 0.69, while n = 15 and df = 1 give ln 16, about 2.77.
float inverse_frequency(float n, float df) {
    return std::log(n / df + 1.0f);
}

ReaderIndex build_reader_index(const pack::EnginePack& pack) {
    ReaderIndex index;
    for (const pack::Relation& r : pack.relations)
        index.capabilities.push_back(relation_entry(r));
    for (const pack::ProcedureSpec& p : pack.procedures)
        index.capabilities.push_back(procedure_entry(p));

    std::unordered_map<std::string, std::uint32_t> df;
    for (IndexedCapability& c : index.capabilities)
        for (const std::string& text : c.snippet_texts) {
            TermSet terms;
            extend_terms(terms, text_terms(text));
            c.snippet_terms.push_back(std::move(terms));
        }
    for (const IndexedCapability& c : index.capabilities) {
        // Merging the fields into one set first makes df count capabilities, not occurrences: a
        // term in the name, key and method of one capability adds 1.
        TermSet terms;
        for (const WeightedField& f : c.fields)
            terms.insert(f.terms.begin(), f.terms.end());
        for (const std::string& term : terms)
            ++df[term];
    }
    const float n = index.capabilities.empty() ? 1.0f
                                               : static_cast<float>(index.capabilities.size());
    for (const auto& [term, count] : df) {
        index.idf.emplace(term, inverse_frequency(n, static_cast<float>(count)));
        index.vocabulary.push_back(term);
    }
    // The hash map above yields terms in no fixed order; sorting makes the vocabulary
    // reproducible.
    std::ranges::sort(index.vocabulary);

    // Entries that yield no form are dropped, so positions in index.forms need not match those in
    // pack.forms. The per-procedure tables below read these forms and must come after this loop.
    for (const json::Value& entry : pack.forms)
        if (std::optional<DocumentedForm> form = build_documented_form(entry, pack))
            index.forms.push_back(std::move(*form));

    for (const pack::Relation& r : pack.relations)
        for (const pack::RelationSymbol& s : r.symbols)
            index.symbols.insert(unicode::to_lower(s.name));
    for (const pack::ProcedureSpec& p : pack.procedures)
        for (const pack::InputSpec& input : p.inputs)
            index.symbols.insert(unicode::to_lower(input.symbol));

    for (const IndexedCapability& c : index.capabilities) {
        NameWords words{text_terms(c.name), -0.0f};
        // Sorting brings duplicates together for unique, and also fixes the order in which the idf
        // are summed, since float sums depend on it. A repeated name word counts once in the norm.
        std::ranges::stable_sort(words.words);
        words.words.erase(std::ranges::unique(words.words).begin(), words.words.end());
        for (const std::string& w : words.words) {
            const auto found = index.idf.find(w);
            words.norm += found == index.idf.end() ? 0.0f : found->second;
        }
        index.name_words.push_back(std::move(words));
    }

    // A term held by several fields of one capability gets one posting for each, such as (c, 4.0)
    // and (c, 0.7); ranking takes the best of them.
    for (std::size_t c = 0; c < index.capabilities.size(); ++c)
        for (const WeightedField& f : index.capabilities[c].fields)
            for (const std::string& term : f.terms)
                index.postings[term].emplace_back(c, f.weight);

    // The slot phrases must be stored before the three name tables that look them up with at(),
    // which throws on a missing key. emplace keeps the first entry should a key occur twice.
    for (const pack::ProcedureSpec& p : pack.procedures) {
        index.neighbour_words.emplace(p.key, capability_neighbour_words(p, index.forms));
        index.slot_names.emplace(p.key, slot_name_words(p.key, index.forms));
        index.slot_phrases.emplace(p.key, slot_name_phrases(p.key, index.forms));
        index.input_names.emplace(p.key,
                                  capability_input_names(p, index.slot_phrases.at(p.key)));
        index.whole_names.emplace(p.key, capability_whole_names(p, index.slot_phrases.at(p.key)));
        index.result_names.emplace(p.key, capability_result_names(p, index.slot_phrases.at(p.key)));
        for (const pack::OutputSpec& output : p.outputs)
            add_quantity_names(index.quantity_names, output);
        // Input names are read by position, so they must stand in the order of p.inputs.
        const InputNames& names = index.input_names.at(p.key);
        for (std::size_t i = 0; i < p.inputs.size(); ++i)
            if (is_list_type(p.inputs[i].type))
                for (const std::string& word : names.inputs[i].name)
                    if (!in_table(DATASET_WORDS, word)) insert_term(index.list_input_words, word);
        add_name_notations(index.name_notations, p);
        index.signatures[input_signature(p, false)].push_back(p.key);
        index.signatures[input_signature(p, true)].push_back(p.key);
    }
    // Gathers the symbol words of every other procedure that shares at least one input symbol with
    // this one, then removes this procedure's own words. The removal waits until all neighbours
    // are in, because a shared symbol brings its own words along each time. A procedure with no
    // such neighbour still gets an empty entry.
    for (const pack::ProcedureSpec& p : pack.procedures) {
        TermSet own;
        for (const pack::InputSpec& input : p.inputs)
            extend_symbol_words(own, input.symbol);
        TermSet& theirs = index.neighbours_own_words[p.key];
        for (const pack::ProcedureSpec& other : pack.procedures) {
            const bool shares = &other != &p && std::ranges::any_of(other.inputs, [&](const pack::InputSpec& i) {
                return std::ranges::find(p.inputs, i.symbol, &pack::InputSpec::symbol) != p.inputs.end();
            });
            if (!shares) continue;
            for (const pack::InputSpec& input : other.inputs)
                extend_symbol_words(theirs, input.symbol);
        }
        std::erase_if(theirs, [&](const std::string& word) { return own.contains(word); });
    }
    index.capability_names = capability_names(pack);
    // Takes the index itself as input, so it runs after the other members are filled.
    index.naming_words = model_naming_words(pack, index);
    return index;
}

}  // namespace ko::ask
