/*
 * Answers a request for a formula by solving it for one symbol. The inputs are read one after
 * another into a Knowns, which holds SI values, their order of arrival, notes and assumptions;
 * then the target is resolved, defaults are added and the symbols still without value are counted.
 * Only when the target alone is left does the solver run, and its solution is put back into the
 * relation before it is given out. The order matters: defaults must not fill the target, and a
 * conflict between target and inputs must be seen before defaults are in.
 */
#include "engine/relation_road.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "engine/native_reading.h"
#include "engine/number_reading.h"
#include "engine/relation_solve.h"
#include "engine/result_diagnostics.h"
#include "num/log_f64.h"
#include "pyfmt/format_sig.h"
#include "pyfmt/string_repr.h"
#include "unicode/case_mapping.h"
#include "unicode/trim.h"
#include "units/unit_reader.h"

namespace ko::engine {

namespace {

using pack::Relation;
using pack::RelationSymbol;

// A solution passes its residual check below this normalised residual (or
// within four times its rounding bound).
constexpr double RESIDUAL_TOLERANCE = 1e-9;
// Above this relative error the digits of a solution are not all certain.
constexpr double LOST_DIGITS_ERROR = 1e-5;

// Used both for wording messages and, in resolve_symbol, for bringing a caller's text into the
// form in which labels are looked up.
std::string with_blanks(std::string_view text) {
    std::string words(text);
    for (char& c : words)
        if (c == '_') c = ' ';
    return words;
}

// The unit of a kind: the kinds table's, empty for a kind it lacks.
std::string_view symbol_unit(const pack::EnginePack& pack, std::string_view kind) {
    auto entry = pack.kinds.find(kind);
    return entry == pack.kinds.end() ? std::string_view() : std::string_view(entry->second.unit);
}

// The pointer goes into the relation's own list and lives as long as it. Callers that dereference
// it unchecked pass a name taken from that list or returned by resolve_symbol, which gives only
// names of its symbols.
const RelationSymbol* find_symbol(const Relation& relation, std::string_view name) {
    for (const RelationSymbol& symbol : relation.symbols)
        if (symbol.name == name) return &symbol;
    return nullptr;
}

// How a quantity is named in sentences: its description, or its kind in words.
std::string phrase_of(const RelationSymbol& symbol) {
    return symbol.desc.empty() ? with_blanks(symbol.kind) : symbol.desc;
}

// "Q_in (flow rate/in, m^3/s), v (speed, m/s)": what the relation takes.
std::string symbol_list(const pack::EnginePack& pack, const Relation& relation) {
    std::vector<std::string> items;
    for (const RelationSymbol& symbol : relation.symbols) {
        // The role "plain" is left unsaid. Any other follows the kind after a slash, the same
        // "kind/role" form that resolve_symbol reads.
        std::string role = symbol.role == "plain" ? std::string() : "/" + symbol.role;
        items.push_back(symbol.name + " (" + with_blanks(symbol.kind) + role + ", " +
                        std::string(symbol_unit(pack, symbol.kind)) + ")");
    }
    return fmt::format("{}", fmt::join(items, ", "));
}

ComputeResult invalid(std::string message) {
    return new_compute_result(OUTCOME_INVALID_INPUT, std::move(message));
}

// What one computation has read and filled in.
struct Knowns {
    expr::SymbolValues values;             // SI values by symbol name
    std::vector<std::string> given_order;  // first arrival of each name
    SymbolNotes notes;
    std::vector<std::string> assumptions;

    void enter(const std::string& name, double value, std::string note) {
        // This test must come before the write below, which creates the entry. A name entered
        // twice keeps its first place in the order but takes the later value and note.
        if (!values.contains(name)) given_order.push_back(name);
        values[name] = value;
        notes[name] = std::move(note);
    }

    std::vector<SiEntry> si() const {
        std::vector<SiEntry> list;
        // Each name in given_order has a value, because enter writes both; at() would throw if a
        // name were added to the order in another way.
        for (const std::string& name : given_order)
            list.push_back({name, values.at(name)});
        return list;
    }
};

// Reads one given input as the quantity of its symbol; the failure result when
// it cannot.
std::optional<ComputeResult> read_input(const pack::EnginePack& pack, const Relation& relation,
                                        const coerce::GivenInput& input, Knowns& knowns) {
    // Two different texts may resolve to the same symbol, for instance its name and its kind; the
    // later input then replaces the earlier one.
    std::optional<std::string> name = resolve_symbol(relation.symbols, pack, input.name);
    if (!name)
        return invalid("'" + input.name + "' is not an input of " + relation.key +
                       ". It takes: " + symbol_list(pack, relation) + ".");
    const RelationSymbol& symbol = *find_symbol(relation, *name);
    auto kind_entry = pack.kinds.find(symbol.kind);
    // The model data gives every symbol a kind of its table; one it lacks is
    // the data's fault, not the caller's.
    if (kind_entry == pack.kinds.end()) return internal_error_result();
    const pack::QuantityKind& kind = kind_entry->second;

    // A bare number is taken to be in the unit of the kind, and that unit then goes through the
    // same parsing and scaling as a written one.
    std::optional<NumberWithUnit> quantity = split_number_unit(input.value, kind.unit);
    if (!quantity) return unreadable_quantity_result(input, kind);
    units::UnitResult unit = units::parse_unit(quantity->unit);
    if (!unit) return unreadable_quantity_result(input, kind);
    // Dimensions are compared, not unit texts, so any unit of the same dimension is accepted,
    // whatever its scale.
    if (unit->dim != kind.dim)
        return invalid(input.name + " is a " + with_blanks(kind.name) + ": its unit must be like " +
                       kind.unit + ", not '" + quantity->unit + "'.");

    // The offset belongs to a point on a scale, not to a difference. With scale 1 and offset
    // 273.15, 10 becomes 283.15 for an ordinary kind and stays 10 for a difference kind.
    const double offset = kind.difference ? 0.0 : unit->offset;
    // The note keeps the number and unit as they were read, before conversion, rounded to 6
    // significant digits. The trim below removes the blank that an empty unit would leave at the
    // end.
    std::string note = pyfmt::format_sig(quantity->number, 6) + " " + quantity->unit;
    knowns.enter(*name, quantity->number * unit->scale + offset,
                 std::string(unicode::trim_white_space(note)));
    return std::nullopt;
}

// Fills in the defaults of the symbols without value (never the target), each
// with its assumption.
void apply_defaults(const Relation& relation, const std::optional<std::string>& target,
                    Knowns& knowns) {
    // This assignment replaces the whole list, so it has to come before the defaults append
    // theirs.
    knowns.assumptions = relation.assumptions;
    for (const RelationSymbol& symbol : relation.symbols) {
        // Without a target the comparison with the empty optional is false, so each symbol that
        // has a default and no value is open to be filled. Given a, with b lacking a default and c
        // having one, b is the only unknown left and becomes the target.
        if (knowns.values.contains(symbol.name) || symbol.name == target) continue;
        if (!symbol.default_value) continue;
        const pack::SymbolDefault& fallback = *symbol.default_value;
        units::UnitResult unit = units::parse_unit(fallback.unit);
        // A default whose unit cannot be read is passed over, so its symbol stays unknown and is
        // counted with the others in compute_relation.
        if (!unit) continue;
        // A default's unit always takes its offset, also for a difference kind.
        knowns.enter(symbol.name, fallback.value * unit->scale + unit->offset,
                     "default: " + fallback.assumption.value_or(""));
        knowns.assumptions.push_back(fallback.assumption ? *fallback.assumption
                                                         : "default " + symbol.name);
    }
}

// NEEDS_INPUT for the unknowns beside the target, with an example call.
ComputeResult needs_input_result(const pack::EnginePack& pack, const Relation& relation,
                                 const std::optional<std::string>& target,
                                 const std::vector<std::string>& others) {
    std::vector<std::string> missing;
    for (const std::string& name : others) {
        const RelationSymbol& symbol = *find_symbol(relation, name);
        missing.push_back(name + " (" + (symbol.desc.empty() ? symbol.kind : symbol.desc) + ", " +
                          std::string(symbol_unit(pack, symbol.kind)) + ")");
    }
    std::vector<std::string> example;
    // The example call leaves out the target, or the lhs when no target was settled. It shows the
    // other symbols with a unit to fill in, also those the caller has already given: v in m/s
    // becomes v='... m/s'.
    const std::string& solved = target ? *target : relation.lhs;
    for (const RelationSymbol& symbol : relation.symbols) {
        if (symbol.name == solved) continue;
        example.push_back(symbol.name + "='... " + std::string(symbol_unit(pack, symbol.kind)) +
                          "'");
    }
    const std::string needs =
        missing.empty() ? "to know which quantity to compute (pass target=)"
                        : fmt::format("{}", fmt::join(missing, ", "));
    return new_compute_result(OUTCOME_NEEDS_INPUT,
                              fmt::format("{} needs {}. Example: solve({}, {}).", relation.key, needs,
                                          pyfmt::string_repr(relation.key), fmt::join(example, ", ")));
}

// The failure's own short text, for when the diagnosis has nothing to say.
std::string short_text(const Relation& relation, const SolveFailure& failure) {
    const std::string& name = failure_name(failure);
    // The kinds of failure with data of their own come first; those not named here end in the
    // general sentence at the bottom.
    if (const auto* f = std::get_if<SignViolation>(&failure)) {
        const RelationSymbol* symbol = find_symbol(relation, name);
        return name + " = " + pyfmt::format_sig(f->value, 6) + " violates '" +
               (symbol ? symbol->sign : std::string()) + "'.";
    }
    // Two values 1 and 3 for x give "2 admissible values for x (1, 3); the branch is not
    // determined."
    if (const auto* f = std::get_if<Several>(&failure)) {
        std::vector<std::string> values;
        for (double value : f->values)
            values.push_back(pyfmt::format_sig(value, 6));
        return fmt::format("{} admissible values for {} ({}); the branch is not determined.",
                           f->values.size(), name, fmt::join(values, ", "));
    }
    if (std::holds_alternative<Unreliable>(failure)) return name + " cannot be computed reliably.";
    return "no admissible real value for " + name + ".";
}

// Kinds not tested here, NoValue and SignViolation among them, count as invalid input. A new kind
// of failure would fall there too unless it gets its own line.
std::string_view failure_outcome(const SolveFailure& failure) {
    if (std::holds_alternative<Several>(failure)) return OUTCOME_AMBIGUOUS;
    if (std::holds_alternative<OutOfRange>(failure) || std::holds_alternative<Unreliable>(failure))
        return OUTCOME_OUT_OF_SCOPE;
    return OUTCOME_INVALID_INPUT;
}

// A failure with "{relation name}: {sentence}", solved_for and si.
ComputeResult failure_result(const pack::EnginePack& pack, const Relation& relation,
                             const SolveFailure& failure, const Knowns& knowns,
                             const std::string& target) {
    // The diagnosis has the first word, and short_text steps in only when it returns an empty
    // sentence, so the message never ends after the relation's name.
    std::string sentence = diagnose_result(relation.symbols, pack, failure, knowns.notes);
    if (sentence.empty()) sentence = short_text(relation, failure);
    ComputeResult result =
        new_compute_result(failure_outcome(failure), relation.name + ": " + sentence);
    result.solved_for = target;
    // Holds the given and default values only; the target has no entry, as it was never entered
    // into knowns.
    result.si = knowns.si();
    return result;
}

// OUT_OF_SCOPE: cancellation has left only some digits of x certain.
ComputeResult lost_digits_result(const pack::EnginePack& pack, const Relation& relation,
                                 const RelationSymbol& target, double x, double relative_error,
                                 const Knowns& knowns) {
    // x appears only in the message, if at all; result.value is not set, so a caller cannot
    // mistake the uncertain number for an answer.
    ComputeResult result = new_compute_result(
        OUTCOME_OUT_OF_SCOPE,
        lost_digits_message(relation, target, symbol_unit(pack, target.kind), x, relative_error));
    result.solved_for = target.name;
    result.si = knowns.si();
    return result;
}

// The answer with every field: SOLVED carries the value, INTERNAL_ERROR not.
ComputeResult full_result(const pack::EnginePack& pack, const Relation& relation,
                          const RelationSymbol& target, std::optional<double> value,
                          const Knowns& knowns) {
    ComputeResult result =
        new_compute_result(value ? OUTCOME_SOLVED : OUTCOME_INTERNAL_ERROR, std::string());
    result.value = value;
    result.unit = std::string(symbol_unit(pack, target.kind));
    result.solved_for = target.name;
    result.target = target.name;
    result.si = knowns.si();
    result.phrase = phrase_of(target);
    // A copy, because knowns is const here. The final order is the relation's own assumptions,
    // those of the defaults, then the required situation.
    std::vector<std::string> assumptions = knowns.assumptions;
    if (!relation.requires_.empty())
        assumptions.push_back("the situation is: " +
                              with_blanks(fmt::format("{}", fmt::join(relation.requires_, ", "))));
    result.assumptions = std::move(assumptions);
    result.name = relation.name;
    result.equation = relation.equation;
    // Defaults are listed with the given inputs, since both went through enter; only their note,
    // which begins with "default: ", tells them apart. The value is the converted one, not the
    // number the caller wrote.
    for (const std::string& name : knowns.given_order) {
        const RelationSymbol* symbol = find_symbol(relation, name);
        auto note = knowns.notes.find(name);
        result.inputs_read.push_back(
            {name, symbol ? std::string(symbol_unit(pack, symbol->kind)) : std::string(),
             knowns.values.at(name), note == knowns.notes.end() ? std::string() : note->second});
    }
    return result;
}

// Solves for the target once every other symbol has its value, and checks the
// solution against the relation once more.
ComputeResult solve_for(const pack::EnginePack& pack, const Relation& relation,
                        const RelationSymbol& target, const Knowns& knowns) {
    auto solved = solve_relation(relation, target.name, knowns.values);
    if (const SolveFailure* failure = std::get_if<SolveFailure>(&solved))
        return failure_result(pack, relation, *failure, knowns, target.name);
    // e is an absolute error on x; it is made relative below before it is judged.
    const auto [x, e] = std::get<SolvedValue>(solved);

    // The target is added to a copy, so that the si and inputs_read built from knowns do not list
    // the solution as an input.
    expr::SymbolValues all = knowns.values;
    all[target.name] = x;
    std::optional<Residual> residual = relation_residual(relation, all);
    // A solution at which the relation cannot be evaluated is reported as no value at all, and so
    // as invalid input rather than as an internal error.
    if (!residual) return failure_result(pack, relation, NoValue{target.name}, knowns, target.name);
    // Either limit is enough. With r = 1e-6 and s = 3e-7 the first holds, as 4 * s is 1.2e-6,
    // though r is far above 1e-9. A NaN r fails both.
    const bool passes = residual->r <= 4 * residual->s || residual->r <= RESIDUAL_TOLERANCE;
    // Zero is set apart to avoid dividing by it, so a solution of exactly 0 never counts as having
    // lost digits. With x = 2 and e = 1e-4 the result is 5e-5, above the limit.
    const double relative_error = x == 0.0 ? 0.0 : e / std::fabs(x);
    if (passes && relation.dimensions_consistent && digits_lost(relative_error))
        return lost_digits_result(pack, relation, target, x, relative_error, knowns);
    if (passes && relation.dimensions_consistent)
        return full_result(pack, relation, target, x, knowns);
    // Reached when the check fails or the relation's dimensions do not agree: the answer then
    // carries the inputs and the equation but no value, as INTERNAL_ERROR.
    return full_result(pack, relation, target, std::nullopt, knowns);
}

// The one symbol among `symbols` that `matches`; nothing for none or several.
template <class Match>
std::optional<std::string> only_symbol(const std::vector<RelationSymbol>& symbols, Match matches) {
    std::optional<std::string> found;
    for (const RelationSymbol& symbol : symbols) {
        if (!matches(symbol)) continue;
        // A second match ends the search with nothing instead of preferring the first, so the
        // order of the symbols never decides what a text means.
        if (found) return std::nullopt;
        found = symbol.name;
    }
    return found;
}

// Tells "none" from "several", which only_symbol answers alike; resolve_symbol needs the
// difference for labels.
std::size_t count_symbols(const std::vector<RelationSymbol>& symbols, std::string_view kind,
                          std::string_view role) {
    std::size_t count = 0;
    for (const RelationSymbol& symbol : symbols)
        if (symbol.kind == kind && symbol.role == role) ++count;
    return count;
}

}  // namespace

const pack::Relation* find_relation(const pack::EnginePack& pack, std::string_view key) {
    for (const Relation& relation : pack.relations)
        if (relation.key == key) return &relation;
    return nullptr;
}

bool digits_lost(double relative_error) {
    return relative_error > LOST_DIGITS_ERROR;
}

std::string lost_digits_message(const Relation& relation, const RelationSymbol& target,
                                std::string_view unit, double x, double relative_error) {
    const std::string phrase = phrase_of(target);
    const std::string suffix = unit.empty() || unit == "1" ? "" : " " + std::string(unit);
    // An error of 3e-4 gives -log10 of about 3.5, so 3 digits. An error of 2e-2 gives about 1.7,
    // so 1 digit, and the message then leaves the number out.
    const double certain = std::floor(-num::log10_f64(relative_error));
    // An error of 1 or more makes certain zero or negative, and infinity makes it minus infinity;
    // the test turns these into 0 before the cast to int.
    const int digits = certain > 0 ? static_cast<int>(certain) : 0;
    const std::string quantity = phrase + " (" + target.name + ")";
    const std::string advice =
        "Give the inputs with more significant digits, or check that they are not almost equal "
        "by mistake.";
    if (digits >= 2)
        return relation.name + ": with these inputs only about " + std::to_string(digits) +
               " significant digits of " + quantity +
               " are certain (nearly equal quantities cancel in the formula): " + phrase + " ≈ " +
               pyfmt::format_sig(x, static_cast<unsigned>(digits)) + suffix + ". " + advice;
    return relation.name + ": with these inputs " + quantity +
           " cannot be computed reliably: nearly equal quantities cancel in the formula. " + advice;
}

ComputeResult compute_relation(const pack::EnginePack& pack, const Relation& relation,
                               std::span<const coerce::GivenInput> inputs,
                               const std::optional<std::string>& target_text) {
    Knowns knowns;
    // Inputs are read before the target is looked at, so an unreadable input is reported ahead of
    // a wrong target.
    for (const coerce::GivenInput& input : inputs)
        if (auto refused = read_input(pack, relation, input, knowns)) return std::move(*refused);

    std::optional<std::string> target;
    if (target_text) {
        target = resolve_symbol(relation.symbols, pack, *target_text);
        if (!target)
            return invalid("target '" + *target_text + "' is not a quantity of " + relation.key +
                           ". It has: " + symbol_list(pack, relation) + ".");
        // Only the caller's inputs are in knowns at this point. Asking for a symbol that merely
        // has a default is therefore no conflict; apply_defaults leaves it open.
        if (knowns.values.contains(*target))
            return invalid(*target + " is given as an input and asked for as the target.");
    }

    apply_defaults(relation, target, knowns);

    std::vector<std::string> unknowns;
    for (const RelationSymbol& symbol : relation.symbols)
        if (!knowns.values.contains(symbol.name)) unknowns.push_back(symbol.name);
    // Happens only without a named target, since a named one has no value here. Symbols filled by
    // defaults count as given too.
    if (unknowns.empty())
        return invalid("every quantity of " + relation.key +
                       " is given; leave out the one to compute (or pass target=).");
    // With several unknowns the lhs may be chosen, but the others are then still missing. For lhs
    // a and unknowns a and b, the answer asks for b and its example leaves out a.
    if (!target) {
        if (unknowns.size() == 1)
            target = unknowns.front();
        else if (std::ranges::find(unknowns, relation.lhs) != unknowns.end())
            target = relation.lhs;
    }
    std::vector<std::string> others;
    // With no target each unknown differs from the empty optional, so the list of what is missing
    // names them all.
    for (const std::string& name : unknowns)
        if (name != target) others.push_back(name);
    if (!target || !others.empty()) return needs_input_result(pack, relation, target, others);

    return solve_for(pack, relation, *find_symbol(relation, *target), knowns);
}

std::optional<std::string> resolve_symbol(const std::vector<RelationSymbol>& symbols,
                                          const pack::EnginePack& pack, std::string_view text) {
    // An exact name wins over all other readings and is compared before any trimming or
    // lower-casing, so symbols differing only in case stay distinct.
    for (const RelationSymbol& symbol : symbols)
        if (symbol.name == text) return std::string(text);

    // A text with a slash is decided here for good: if no symbol or several match, the kinds,
    // labels and descriptions below are not tried.
    if (std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::string_view kind = text.substr(0, slash);
        const std::string_view role =
            slash + 1 == text.size() ? std::string_view("plain") : text.substr(slash + 1);
        return only_symbol(symbols, [&](const RelationSymbol& symbol) {
            return symbol.kind == kind && symbol.role == role;
        });
    }

    // Two spellings are needed: labels and descriptions are compared with blanks, kind names with
    // underscores. " Flow_Rate " becomes "flow rate" for the former and "flow_rate" for the
    // latter.
    const std::string words = with_blanks(unicode::to_lower(unicode::trim_white_space(text)));
    std::string kind_name = words;
    for (char& c : kind_name)
        if (c == ' ') c = '_';
    // When several symbols share the kind this gives nothing and the search goes on, as a label
    // may still single one out by its role.
    if (auto by_kind = only_symbol(
            symbols, [&](const RelationSymbol& symbol) { return symbol.kind == kind_name; }))
        return by_kind;

    auto label = pack.labels.find(words);
    if (label != pack.labels.end()) {
        const pack::Label& named = label->second;
        // Once some symbol has the label's kind and role, several of them mean nothing is
        // returned. The kind alone is tried only when no symbol has that role.
        if (count_symbols(symbols, named.kind, named.role) > 0) {
            return only_symbol(symbols, [&](const RelationSymbol& symbol) {
                return symbol.kind == named.kind && symbol.role == named.role;
            });
        }
        return only_symbol(symbols,
                           [&](const RelationSymbol& symbol) { return symbol.kind == named.kind; });
    }
    // Symbols without a description are left out; otherwise a blank text would match a symbol
    // merely because both are empty.
    return only_symbol(symbols, [&](const RelationSymbol& symbol) {
        return !symbol.desc.empty() && unicode::to_lower(symbol.desc) == words;
    });
}

}  // namespace ko::engine
