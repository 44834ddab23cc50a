/*
 * Builds the English sentence for a failed solve. diagnose_result finds the symbol that the
 * failure names, subject_of gathers its wording and unit from the symbol and the pack's kinds, and
 * explain picks the sentence by the failure's type. Values that exist as doubles go through
 * value_with_unit, while those beyond the range are written as powers of ten from their exponent.
 * An empty string tells the caller that there is no sentence.
 */
#include "engine/result_diagnostics.h"

#include <cmath>
#include <cstdio>

#include "pyfmt/format_sig.h"

namespace ko::engine {

namespace {

constexpr std::string_view CANNOT_ALL_HOLD =
    "These inputs cannot all hold at once: check each value and its unit.";

std::string with_blanks(std::string text) {
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

// What the sentences say of the failure's symbol.
struct Subject {
    std::string name;
    std::string phrase;  // its description, or its kind in words
    std::string unit;    // empty when the kind shows none
    std::string sign_word;

    std::string unit_suffix() const { return unit.empty() ? std::string() : " " + unit; }
};

// Without a description the kind serves as the phrase, so "heat_flux" reads "heat flux". The sign
// word stays "valid" for a rule other than the two named below.
Subject subject_of(const pack::RelationSymbol& symbol, const std::string& name,
                   const pack::EnginePack& pack) {
    Subject subject{name, symbol.desc.empty() ? with_blanks(symbol.kind) : symbol.desc, "",
                    "valid"};
    auto kind = pack.kinds.find(symbol.kind);
    // A unit of "1" is left out, as is that of an unknown kind, so that a ratio reads "0.5" and
    // not "0.5 1".
    if (kind != pack.kinds.end() && kind->second.unit != "1") subject.unit = kind->second.unit;
    if (symbol.sign == "positive") subject.sign_word = "greater than zero";
    if (symbol.sign == "nonnegative") subject.sign_word = "zero or more";
    return subject;
}

// The whole decimal exponent below p, written without a point: -400.3 is -401.
std::string exponent_text(double p) {
    char text[320];  // room for the largest double written whole
    // floor also applies above zero: 308.7 gives 308. The largest double has 309 digits, so with a
    // sign and the terminator the text needs at most 311 bytes.
    std::snprintf(text, sizeof text, "%.0f", std::floor(p));
    return text;
}

std::string values_text(const std::vector<double>& values, const Subject& subject) {
    std::string text;
    for (double value : values) {
        if (!text.empty()) text += ", ";
        text += value_with_unit(value, subject.unit);
    }
    return text;
}

std::string explain(const Subject& s, const SolveFailure& failure, const SymbolNotes& notes) {
    const std::string quantity = s.phrase + " (" + s.name + ")";
    if (const auto* f = std::get_if<SignViolation>(&failure)) {
        // The note is preferred because f->value is the number the solver worked with, in SI
        // units, and may differ from what the user typed.
        auto note = notes.find(s.name);
        return quantity + " must be " + s.sign_word + ", but it was given as " +
               (note != notes.end() ? note->second : value_with_unit(f->value, s.unit)) +
               ". Check this input.";
    }
    if (const auto* f = std::get_if<RejectedBySign>(&failure)) {
        // Guards the call of front() below. Only the first rejected value is shown, even when
        // there are more.
        if (f->values.empty()) return {};
        return "with these inputs, " + quantity + " would come out as " +
               value_with_unit(f->values.front(), s.unit) + ", which is impossible: it must be " +
               s.sign_word + ". " + std::string(CANNOT_ALL_HOLD);
    }
    if (std::holds_alternative<NoValue>(failure)) {
        return "with these inputs, no real value of " + quantity +
               " satisfies the formula (it would need, for example, the square root or logarithm "
               "of a negative number, or a division by zero). " +
               std::string(CANNOT_ALL_HOLD);
    }
    if (const auto* f = std::get_if<Several>(&failure)) {
        if (f->values.empty()) return {};
        return "these inputs allow " + std::to_string(f->values.size()) + " values of " + quantity +
               ": " + values_text(f->values, s) +
               ". The formula alone cannot choose between them; use a capability or a condition "
               "that tells them apart.";
    }
    if (const auto* f = std::get_if<OutOfRange>(&failure)) {
        const std::string about = "with these inputs, " + quantity + " comes out at about 1e" +
                                  exponent_text(f->exponent) + s.unit_suffix();
        // The sign of the exponent tells which end of the range was passed: -400.3 gives "1e-401"
        // and this wording, 320.5 gives "1e320" and the one after it.
        if (f->exponent < 0)
            return about +
                   ", smaller than the smallest number this program can represent (about "
                   "1e-308): it is effectively zero.";
        return about + ", larger than the largest number this program can represent (about 1e308).";
    }
    if (std::holds_alternative<Unreliable>(failure)) {
        return "with these inputs " + quantity +
               " cannot be computed reliably: nearly equal quantities cancel in the formula and "
               "no digit of the result survives in double precision. Check each value and its "
               "unit.";
    }
    // Reached by elimination. An alternative added to SolveFailure needs its own branch above, or
    // std::get throws here.
    const auto& f = std::get<ImpossibleSign>(failure);
    // The sign is written separately because the exponent describes only the magnitude: -1 with
    // 310.2 reads "-1e310".
    return "with these inputs, " + quantity + " would come out at about " +
           (f.sign < 0 ? "-" : "") + "1e" + exponent_text(f.exponent) + s.unit_suffix() +
           ", which is impossible: it must be " + s.sign_word + ". " + std::string(CANNOT_ALL_HOLD);
}

}  // namespace

std::string diagnose_result(const std::vector<pack::RelationSymbol>& symbols,
                            const pack::EnginePack& pack, const SolveFailure& failure,
                            const SymbolNotes& notes) {
    const std::string& name = failure_name(failure);
    // The first symbol with the name supplies the wording, even if that name occurs again later in
    // the list.
    for (const pack::RelationSymbol& symbol : symbols)
        if (symbol.name == name) return explain(subject_of(symbol, name, pack), failure, notes);
    return {};
}

std::string value_with_unit(double x, std::string_view unit) {
    std::string text = pyfmt::format_sig(x, 4);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

}  // namespace ko::engine
