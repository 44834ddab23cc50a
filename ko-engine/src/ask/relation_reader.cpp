/*
 * Turns a tokenized question into readings of the ranked formula relations. The question is read
 * once, before any relation is looked at, into a QuestionReading that holds its words, situation
 * tags, stated values, asked terms, label and implied terms. Each ranked relation is then tried
 * against it: the label picks the target symbol, stated values are placed on the other symbols,
 * implied values fill symbols still open, and the rest become needs. Notes about the question are
 * copied into each reading's doubts, so a single unread wording keeps all of them from being
 * complete.
 */
#include "ask/relation_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ask/question_numbers.h"
#include "ask/relation_terms.h"
#include "ask/value_placement.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "engine/relation_road.h"
#include "pyfmt/float_repr.h"

namespace ko::ask {

namespace {

using coerce::GivenValue;
using pack::Relation;
using pack::RelationSymbol;

constexpr float PLACEMENT_MARGIN = 1.25f;
// A lone one-word sign phrase this long is a stem: "decelerat" reads "decelerating".
constexpr std::size_t SHORTEST_STEM = 6;

// A number the question states, as it will be given to the engine.
struct StatedValue {
    std::string text;  // the number's text, and " unit" when one follows
    std::vector<ContextWord> context;
    units::Dimensions dimension{};  // all 0 without a unit
};

// What the question says before any relation is looked at.
struct QuestionReading {
    // Question-level doubts. read_one_relation copies them into each reading, and read_relation
    // also returns them on their own.
    std::vector<std::string> notes;
    std::vector<std::string> words;
    // Set by context phrases and by the dimensions of stated values; a relation's requires_ and
    // excludes and a default's unless list are tested against them.
    std::unordered_set<std::string> tags;
    std::vector<StatedValue> values;
    TermSet asked;
    // While this is empty no relation is tried at all.
    std::optional<pack::Label> label;
    std::vector<std::string> unexplained;  // asked terms no label word explains, byte order
    std::vector<ImpliedTerm> implied;      // those whose phrase the question holds
};

bool run_occurs(const std::vector<std::string>& run, const std::vector<std::string>& words) {
    // std::search finds an empty run at the very start, so without this test an empty phrase would
    // occur in any question that has words.
    if (run.empty() || run.size() > words.size()) return false;
    return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

bool phrase_occurs(std::string_view phrase, const std::vector<std::string>& words) {
    return run_occurs(phrase_words(phrase), words);
}

std::string not_read(const std::string& phrase) {
    return "the wording '" + phrase + "' is not read by this reader";
}

// A stem such as "decelerat" reads every word that begins with it.
bool stem_occurs(std::string_view phrase, const std::vector<std::string>& words) {
    const std::vector<std::string> stem = phrase_words(phrase);
    // A stem must be one word of at least SHORTEST_STEM characters; a five-letter entry is matched
    // as a whole word only, because as a prefix it would catch too many unrelated words.
    if (stem.size() != 1 || stem.front().size() < SHORTEST_STEM) return false;
    return std::ranges::any_of(words,
                               [&](const std::string& w) { return w.starts_with(stem.front()); });
}

void note_declined_wordings(const RelationTerms& terms, QuestionReading& q) {
    for (const std::string& phrase : terms.unsupported)
        if (phrase_occurs(phrase, q.words)) q.notes.push_back(not_read(phrase));
    // Sign and refine phrases may also match as stems, while the unsupported ones above must occur
    // word for word.
    for (const auto* list : {&terms.sign, &terms.refine})
        for (const std::string& phrase : *list)
            if (phrase_occurs(phrase, q.words) || stem_occurs(phrase, q.words))
                q.notes.push_back(not_read(phrase));
}

void read_stated_values(const QuestionTokens& tokens, QuestionReading& q) {
    // The index is moved on inside the loop past all the tokens of a number and its unit, so that
    // none of them is read again as a value of its own.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const QuestionToken& token = tokens[i];
        if (token.kind == TokenKind::List) {
            q.notes.push_back("a list of values");
            continue;
        }
        // The 3 of 10^3 is an exponent, not a value.
        if (token.kind != TokenKind::Number ||
            (i > 0 && tokens[i - 1].kind == TokenKind::Symbol && tokens[i - 1].text == "^"))
            continue;
        const WrittenNumber number = written_number(tokens, tokens.size(), i, NeighbourWords{});
        // An unreadable number leaves a note and no value. Jumping to its last token keeps its
        // remaining parts from being taken for separate numbers.
        if (!reads_as_number(number)) {
            q.notes.push_back(unread_number_doubt(number));
            i = number.last;
            continue;
        }
        const std::size_t last = number.last;
        const std::optional<UnitReading> unit = read_unit_after(tokens, tokens.size(), last);
        StatedValue value;
        value.text = unit ? number.text + " " + unit->unit_text : number.text;
        if (unit) value.dimension = unit->unit.dim;
        // The last argument counts the tokens that number and unit take after the first one. A
        // number on tokens 4 and 5 with a one-token unit gives (5 - 4) + 1 = 2, and the scan goes
        // on at token 7.
        value.context = value_context(tokens, i, (last - i) + (unit ? unit->used : 0));
        q.values.push_back(std::move(value));
        i = last + (unit ? unit->used : 0);
    }
}

const pack::QuantityKind* find_kind(const pack::EnginePack& pack, const std::string& name) {
    const auto at = pack.kinds.find(name);
    return at == pack.kinds.end() ? nullptr : &at->second;
}

bool has_dimension(const pack::EnginePack& pack, const std::string& kind,
                   const units::Dimensions& dimension) {
    // A kind the pack does not define matches nothing, not even a value without a unit.
    const pack::QuantityKind* found = find_kind(pack, kind);
    return found && found->dim == dimension;
}

void add_kind_tags(const pack::EnginePack& pack, const RelationTerms& terms, QuestionReading& q) {
    for (const auto& [kind, tag] : terms.kind_tags) {
        const pack::QuantityKind* found = find_kind(pack, kind);
        // A kind without dimension is passed over: its all-zero dimension equals that of each
        // number stated without a unit, so a plain count would set the tag.
        if (!found || found->dim == units::Dimensions{}) continue;
        if (std::ranges::any_of(q.values,
                                [&](const StatedValue& v) { return v.dimension == found->dim; }))
            q.tags.insert(tag);
    }
}

// The label whose phrase, longest first, names the asked quantity; two
// different labels of the same length leave it unnamed.
void find_asked_label(const pack::EnginePack& pack, const std::vector<std::string>& asked_words,
                      QuestionReading& q) {
    std::vector<std::tuple<std::string, std::string, std::string>> labels;
    for (const auto& [phrase, label] : pack.labels)
        labels.emplace_back(phrase, label.kind, label.role);
    // Sorting by phrase, then kind, then role makes the choice independent of the order in which
    // the pack holds its labels.
    std::ranges::sort(labels);

    std::size_t best_length = 0;
    const std::tuple<std::string, std::string, std::string>* best = nullptr;
    bool conflict = false;
    for (const auto& entry : labels) {
        const std::vector<std::string> words = phrase_words(std::get<0>(entry));
        // run_occurs refuses an empty phrase, so the first match has at least one word and sets
        // best before the comparison below reads through it.
        if (words.size() < best_length || !run_occurs(words, asked_words)) continue;
        if (words.size() > best_length) {
            best_length = words.size();
            best = &entry;
            // A longer phrase settles a conflict among shorter ones: two labels that disagree on a
            // one-word phrase no longer matter once a two-word phrase matches.
            conflict = false;
        } else if (std::get<1>(entry) != std::get<1>(*best) ||
                   std::get<2>(entry) != std::get<2>(*best)) {
            conflict = true;
        }
    }
    TermSet label_words;
    if (best) {
        if (!conflict) q.label = pack::Label{std::get<1>(*best), std::get<2>(*best)};
        for (const std::string& word : phrase_words(std::get<0>(*best)))
            insert_term(label_words, normalize_term(word));
    }
    // Collects the asked terms that the chosen phrase does not account for. If the asked words are
    // "final speed" and the phrase is "speed", the term for "final" is left over.
    auto at = q.asked.cbegin();
    while (std::optional<std::string> word = next_new_word(at, q.asked.cend(), label_words))
        q.unexplained.push_back(std::move(*word));
    // foreign_asked_word reports the first word that fails its test, so this order decides which
    // one the doubt names.
    std::ranges::sort(q.unexplained);
}

void read_asked_quantity(const pack::EnginePack& pack, const QuestionTokens& tokens,
                         QuestionReading& q) {
    std::vector<std::string> asked_words;
    const std::size_t question_word = question_word_span(tokens).first;
    // The question word is kept at the front so that a label phrase beginning with "how" can match
    // as a run.
    if (question_word < tokens.size() && tokens[question_word].lower == "how")
        asked_words.push_back("how");
    // Hyphenated words are split, so "initial-speed" can match a label phrase written "initial
    // speed".
    for (const std::string& word : asked_phrase_words(tokens))
        for (std::string& piece : split_texts(word, '-'))
            if (!piece.empty()) asked_words.push_back(std::move(piece));
    for (const std::string& word : asked_words) {
        std::string term = normalize_term(word);
        if (!is_stop_word(term)) insert_term(q.asked, std::move(term));
    }
    // This needs q.asked filled already, to work out the unexplained terms. It gets the plain word
    // list as well, because a phrase is matched as a run and the set has neither order nor stop
    // words.
    find_asked_label(pack, asked_words, q);
}

QuestionReading read_question(const pack::EnginePack& pack, const QuestionTokens& tokens) {
    RelationTerms terms = read_relation_terms(pack.terms);
    QuestionReading q;
    q.words = question_words(tokens);
    note_declined_wordings(terms, q);
    for (const ContextTerm& context : terms.context)
        if (phrase_occurs(context.phrase, q.words)) q.tags.insert(context.tag);
    read_stated_values(tokens, q);
    // Compares kinds with the dimensions of q.values, so it has to follow read_stated_values.
    add_kind_tags(pack, terms, q);
    // Checked once both sources of tags, the context phrases and the kinds, have been added; any
    // earlier and a tag set by a stated quantity would be missed.
    for (const std::string& tag : terms.role_default_tags)
        if (q.tags.contains(tag))
            q.notes.push_back("the wording sets which state a stated quantity belongs to");
    read_asked_quantity(pack, tokens, q);
    for (ImpliedTerm& implied : terms.implied)
        if (phrase_occurs(implied.phrase, q.words)) q.implied.push_back(std::move(implied));
    return q;
}

TermSet desc_terms(const RelationSymbol& symbol) {
    return collect_term_set(text_terms(symbol.desc));
}

// The symbol the label names; where several have its kind and role, the one
// whose description shares clearly the most words with the asked phrase.
const RelationSymbol* find_target(const Relation& relation, const pack::Label& label,
                                  const TermSet& asked) {
    // A label with the role "plain" accepts a symbol of its kind in whatever role; another label
    // needs the same role too.
    std::vector<std::pair<const RelationSymbol*, std::size_t>> candidates;
    for (const RelationSymbol& symbol : relation.symbols)
        if (symbol.kind == label.kind && (label.role == "plain" || symbol.role == label.role))
            candidates.emplace_back(&symbol, 0);
    if (candidates.empty()) return nullptr;
    // A sole candidate is taken without sharing a word with the question; shared words are only
    // needed to choose among several.
    if (candidates.size() == 1) return candidates.front().first;
    for (auto& [symbol, shared] : candidates)
        shared = count_shared_words(desc_terms(*symbol), asked);
    std::ranges::stable_sort(candidates,
                             [](const auto& a, const auto& b) { return a.second > b.second; });
    // Shared counts of 3 and 2 pick the first candidate, while 2 and 2, or 0 and 0, pick none and
    // the relation gives no reading.
    if (candidates[0].second == 0 || candidates[0].second == candidates[1].second) return nullptr;
    return candidates.front().first;
}

std::string spaced_tag(std::string tag) {
    std::ranges::replace(tag, '_', ' ');
    return tag;
}

// What names one input symbol: its description and the phrases of its kind and role.
TermSet symbol_words(const pack::EnginePack& pack, const RelationSymbol& symbol) {
    // The role must be equal here, unlike in find_target: a phrase labelled "plain" adds no words
    // to a symbol with the role "initial".
    TermSet words = desc_terms(symbol);
    for (const auto& [phrase, label] : pack.labels)
        if (label.kind == symbol.kind && label.role == symbol.role)
            extend_terms(words, text_terms(phrase));
    return words;
}

std::vector<std::vector<float>> value_scores(const pack::EnginePack& pack, const ReaderIndex& index,
                                             const QuestionReading& q,
                                             const std::vector<const RelationSymbol*>& inputs) {
    // One row per stated value and one column per entry of `inputs`; the placement's pairs are
    // indexes into these same two lists. A cell stays 0 where the dimensions differ.
    std::vector<std::vector<float>> scores =
        repeat_row(std::vector<float>(inputs.size(), 0.0f), q.values.size());
    if (q.values.empty() || inputs.empty() || pack.kinds.empty()) return scores;
    std::vector<TermSet> words;
    for (const RelationSymbol* symbol : inputs)
        words.push_back(symbol_words(pack, *symbol));
    for (std::size_t v = 0; v < q.values.size(); ++v) {
        const units::Dimensions& dimension = q.values[v].dimension;
        const auto fits = [&](const RelationSymbol* s) {
            return has_dimension(pack, s->kind, dimension);
        };
        // A value that fits a single input gets a whole point extra there, so a context score of 0
        // still becomes 1 when the words around the value say nothing about that input.
        const bool only_one = std::ranges::count_if(inputs, fits) == 1;
        for (std::size_t s = 0; s < inputs.size(); ++s) {
            if (!fits(inputs[s])) continue;
            scores[v][s] = context_score(q.values[v].context, words[s], index.idf);
            if (only_one) scores[v][s] += 1.0f;
        }
    }
    return scores;
}

bool any_tag_among(const std::vector<std::string>& tags,
                   const std::unordered_set<std::string>& set) {
    return std::ranges::any_of(tags, [&](const std::string& t) { return set.contains(t); });
}

// The doubt that the asked phrase names something the target is not.
std::optional<std::string> foreign_asked_word(const QuestionReading& q,
                                              const RelationSymbol& target) {
    // A leftover word is accepted when the target's description, kind or role contains it, or when
    // it is one of DATASET_WORDS; the first that is none of these becomes the doubt.
    TermSet words = desc_terms(target);
    insert_split_terms(words, target.kind, '_');
    insert_split_terms(words, target.role, '_');
    for (const std::string& word : q.unexplained)
        if (!words.contains(word) && !in_table(DATASET_WORDS, word))
            return "the asked '" + word + "' is not part of " + target.desc;
    return std::nullopt;
}

std::optional<Reading> read_one_relation(const pack::EnginePack& pack, const ReaderIndex& index,
                                         const QuestionReading& q, const Relation& relation,
                                         float score) {
    // The label must be set, as it is read without a test; read_relation calls this only when it
    // is. No reading comes back if the target cannot be told, an excluded tag is set or a stated
    // value finds no symbol.
    const RelationSymbol* target = find_target(relation, *q.label, q.asked);
    if (!target) return std::nullopt;
    Reading reading;
    // A required situation that is not stated only raises a doubt, whereas an excluded one that is
    // stated drops the relation below.
    for (const std::string& tag : relation.requires_)
        if (!q.tags.contains(tag))
            reading.doubts.push_back("the situation '" + spaced_tag(tag) + "' is not stated");
    if (any_tag_among(relation.excludes, q.tags)) return std::nullopt;

    // The target is left out by address, not by kind or role, so a second symbol of the same kind
    // stays an input.
    std::vector<const RelationSymbol*> inputs;
    for (const RelationSymbol& symbol : relation.symbols)
        if (&symbol != target) inputs.push_back(&symbol);
    const Placement placement =
        place_values(value_scores(pack, index, q, inputs), PLACEMENT_MARGIN);
    // One value without a symbol rules the relation out, which is why reading.unread can stay at
    // its default of 0.
    if (!placement.unplaced.empty()) return std::nullopt;
    PlacedValues placed;
    for (const auto& [value, input] : placement.pairs)
        placed.insert_or_assign(inputs[input]->name, GivenValue::text(q.values[value].text));

    // Implied values come after the stated ones and skip symbols already placed, so what the
    // question states outranks what its wording implies.
    for (const ImpliedTerm& implied : q.implied) {
        for (const RelationSymbol* symbol : inputs) {
            if (symbol->kind != implied.kind || symbol->role != implied.role ||
                placed.contains(symbol->name))
                continue;
            // The text has the shape of a stated value, a number, a space and a unit, so both
            // kinds reach the engine alike.
            placed.insert_or_assign(
                symbol->name,
                GivenValue::text(pyfmt::float_repr(implied.value) + " " + implied.unit));
            // Each implied term fills at most one symbol, the first open one in declared order.
            break;
        }
    }
    // An open symbol with a default is no need unless the question sets a tag from the default's
    // unless list. The default itself is not added to reading.inputs.
    for (const RelationSymbol* symbol : inputs) {
        if (placed.contains(symbol->name)) continue;
        if (!symbol->default_value || any_tag_among(symbol->default_value->unless, q.tags))
            reading.needs.push_back(symbol->name);
    }
    // Walking the symbols again puts the inputs in declared order, whatever order the values were
    // placed in.
    for (const RelationSymbol* symbol : inputs)
        if (std::optional<GivenValue> value = take_given_value(placed, symbol->name))
            reading.inputs.push_back({symbol->name, std::move(*value)});

    // Doubts about the relation's required situations come first, then the question's notes, then
    // the foreign asked word.
    reading.doubts.insert(reading.doubts.end(), q.notes.begin(), q.notes.end());
    if (std::optional<std::string> doubt = foreign_asked_word(q, *target))
        reading.doubts.push_back(std::move(*doubt));
    reading.key = relation.key;
    reading.target = target->name;
    reading.score = score;
    return reading;
}

}  // namespace

std::optional<std::string> next_new_word(TermSet::const_iterator& at, TermSet::const_iterator end,
                                         const TermSet& known) {
    // read_asked_quantity may have put "how" among the asked terms; it names no quantity and would
    // otherwise end up as a doubt about the target.
    for (; at != end; ++at)
        if (!known.contains(*at) && *at != "how") return *at++;
    return std::nullopt;
}

void insert_split_terms(TermSet& set, std::string_view text, char separator) {
    for (const std::string& piece : split_texts(text, separator))
        insert_term(set, normalize_term(piece));
}

RelationReadings read_relation(const ReaderIndex& index, const pack::EnginePack& pack,
                               const QuestionTokens& tokens,
                               const std::vector<RankedCapability>& ranked) {
    QuestionReading q = read_question(pack, tokens);
    RelationReadings out;
    if (q.label) {
        for (const RankedCapability& entry : ranked) {
            const Relation* relation =
                engine::find_relation(pack, index.capabilities[entry.capability].key);
            // Ranked capabilities that are not formula relations are passed over.
            if (!relation) continue;
            if (std::optional<Reading> reading =
                    read_one_relation(pack, index, q, *relation, entry.score))
                out.readings.push_back(std::move(*reading));
        }
    } else {
        q.notes.push_back("the asked quantity is not named");
    }
    // The notes are moved out only after the loop, because each call of read_one_relation copies
    // them.
    out.notes = std::move(q.notes);
    return out;
}

}  // namespace ko::ask
