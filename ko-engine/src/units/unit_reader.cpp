#include "units/unit_reader.h"

#include <cmath>
#include <optional>

#include "num/float_kernels.h"
#include "unicode/utf8.h"
#include "units/rational_text.h"
#include "units/unit_symbols.h"

namespace ko::units {

namespace {

// Longest unit text accepted, in code points after normalisation.
constexpr std::size_t MAX_UNIT_CHARS = 60;

constexpr double DEGREE_SCALE = 0.017453292519943295;  // π/180
constexpr double TURN_SCALE = 6.283185307179586;       // 2π
constexpr double CELSIUS_OFFSET = 273.15;

std::unexpected<std::string> not_a_unit(std::string_view caller_text) {
    return std::unexpected("not a unit: " + std::string(caller_text));
}

Unit angle_unit(double scale) {
    Unit unit;
    unit.dim[ANGLE] = integer_ratio(1);
    unit.scale = scale;
    return unit;
}

// A symbol prefixed by one SI prefix character: "km", "µs", "kWh". The whole
// token has been looked up already, so "min" is the minute and "mol" the mole.
std::optional<Unit> prefixed_symbol(std::string_view token) {
    if (unicode::count_code_points(token) < 2) return std::nullopt;
    const unicode::Decoded first = unicode::decode_utf8(token, 0);
    if (!first.valid) return std::nullopt;
    const std::optional<double> factor = si_prefix_factor(first.code_point);
    if (!factor) return std::nullopt;
    const UnitSymbol* entry = unit_symbol(token.substr(first.length));
    if (entry == nullptr || !entry->prefixable) return std::nullopt;
    Unit unit = unit_of_symbol(*entry);
    unit.scale = *factor * entry->scale;
    return unit;
}

// A symbol token, resolved by the first rule that knows it.
UnitResult resolve_symbol(std::string_view token) {
    if (const UnitSymbol* entry = unit_symbol(token)) return unit_of_symbol(*entry);
    if (token == "\u00B0") return angle_unit(DEGREE_SCALE);
    if (token == "degC" || token == "\u00B0C") {
        Unit celsius;
        celsius.dim[TEMPERATURE] = integer_ratio(1);
        celsius.offset = CELSIUS_OFFSET;
        return celsius;
    }
    if (token == "deg") return angle_unit(DEGREE_SCALE);
    if (token == "rev") return angle_unit(TURN_SCALE);
    if (std::optional<Unit> prefixed = prefixed_symbol(token)) return *prefixed;
    return std::unexpected("unknown unit: " + std::string(token));
}

// The exponent token's text reduced to what parse_rational reads: "^( -3 / 2 )"
// gives "-3/2".
std::string exponent_text(std::string_view token) {
    std::string_view body = token.substr(1);  // without "^"
    const auto strippable = [](char c) { return c == ' ' || c == '(' || c == ')'; };
    while (!body.empty() && strippable(body.front()))
        body.remove_prefix(1);
    while (!body.empty() && strippable(body.back()))
        body.remove_suffix(1);
    std::string text;
    for (const char c : body) {
        if (c != ' ') text += c;
    }
    return text;
}

// `unit` raised to the exponent token `token`.
UnitResult raise_to_exponent(const Unit& unit, std::string_view token,
                             std::string_view caller_text) {
    const std::optional<Ratio> power = parse_rational(exponent_text(token));
    if (!power) return not_a_unit(caller_text);
    if (unit.offset != 0.0) {
        return std::unexpected("an offset unit cannot be raised to a power");
    }
    // Exponents near the 64-bit limit have no outcome of their own: the unit is refused.
    const std::optional<Dimensions> dim = scale_exponents(unit.dim, *power);
    if (!dim) return not_a_unit(caller_text);
    Unit raised;
    raised.dim = *dim;
    raised.scale = num::pow_kernel(unit.scale, static_cast<double>(power->numerator) /
                                                   static_cast<double>(power->denominator));
    return raised;
}

}  // namespace

UnitResult unit_factor(UnitTokenStream& in, std::string_view caller_text) {
    const UnitToken* token = in.peek();
    if (token == nullptr) return not_a_unit(caller_text);

    UnitResult factor;  // the dimensionless unit until a token says otherwise
    switch (token->kind) {
        case UnitTokenKind::One:
            ++in.next;
            break;
        case UnitTokenKind::Open: {
            ++in.next;
            factor = parse_unit_product(in, caller_text);
            if (!factor) return factor;
            const UnitToken* close = in.peek();
            if (close == nullptr || close->kind != UnitTokenKind::Close) {
                return std::unexpected("unbalanced parenthesis");
            }
            ++in.next;
            break;  // the group keeps its offset: '(°C)' is the Celsius unit
        }
        case UnitTokenKind::Close:
        case UnitTokenKind::Times:
        case UnitTokenKind::Divide:
        case UnitTokenKind::Exponent:
            return not_a_unit(caller_text);
        case UnitTokenKind::Symbol:
            ++in.next;
            factor = resolve_symbol(token->text);
            if (!factor) return factor;
            break;
    }

    // At most one exponent per factor: 'm^2^3' leaves "^3" unread.
    const UnitToken* exponent = in.peek();
    if (exponent == nullptr || exponent->kind != UnitTokenKind::Exponent) return factor;
    ++in.next;
    return raise_to_exponent(*factor, exponent->text, caller_text);
}

UnitResult parse_unit_product(UnitTokenStream& in, std::string_view caller_text) {
    UnitResult left = unit_factor(in, caller_text);
    if (!left) return left;
    for (const UnitToken* op = in.peek();
         op != nullptr && (op->kind == UnitTokenKind::Times || op->kind == UnitTokenKind::Divide);
         op = in.peek()) {
        ++in.next;
        const UnitResult right = unit_factor(in, caller_text);
        if (!right) return right;
        if (left->offset != 0.0 || right->offset != 0.0) {
            return std::unexpected("an offset unit cannot be combined with another unit");
        }
        const bool times = op->kind == UnitTokenKind::Times;
        const std::optional<Dimensions> dim =
            times ? add_exponents(left->dim, right->dim) : sub_exponents(left->dim, right->dim);
        if (!dim) return not_a_unit(caller_text);
        left->dim = *dim;
        left->scale = times ? left->scale * right->scale : left->scale / right->scale;
        left->offset = 0.0;
    }
    return left;
}

UnitResult parse_unit(std::string_view text) {
    const std::string normalised = normalise_unit_text(text);
    const std::size_t length = unicode::count_code_points(normalised);
    if (length == 0 || length > MAX_UNIT_CHARS) {
        return std::unexpected("empty or oversized unit");
    }
    const std::optional<std::vector<UnitToken>> tokens = tokenize_unit_text(normalised);
    if (!tokens) return not_a_unit(text);

    UnitTokenStream in{*tokens};
    UnitResult unit = parse_unit_product(in, text);
    if (!unit) return unit;
    if (in.peek() != nullptr) return not_a_unit(text);
    // A scale beyond the double range ('km^400' is 1e1200, 'km^400/km^400' gives
    // inf/inf) would turn every value into inf, 0 or NaN without a word: such a
    // unit is refused. Once a scale has left the range, later steps keep it at
    // inf, 0 or NaN (or make it 1 through a zero power, which is right), so the
    // final scale tells.
    if (!(std::isfinite(unit->scale) && unit->scale > 0.0)) return not_a_unit(text);
    return unit;
}

}  // namespace ko::units
