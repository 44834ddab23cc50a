/*
 * Turns one given value into the typed InputValue that an input's declaration asks for, or into a
 * CoerceError. coerce_input picks a reader by the declared type, and the readers share no state,
 * only the helpers that build refusals, check lengths and read numbers. The list-like types first
 * bring text and arrays to the same form, GivenValue items, so one number-reading path serves
 * both. Their checks run from the outside in: shape first, then the items, then the rules on the
 * whole, and that order decides which message a value with several faults gets.
 */
#include "coerce/coerce_input.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "coerce/edge_items.h"
#include "coerce/list_text.h"
#include "coerce/number_text.h"
#include "coerce/value_text.h"
#include "pyfmt/format_sig.h"
#include "pyfmt/string_repr.h"
#include "unicode/case_mapping.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::coerce {

namespace {

using Coerced = std::expected<InputValue, CoerceError>;

// Integers read from numbers must be exact: beyond 2^53 a double no longer
// holds every whole number.
constexpr double LARGEST_EXACT_WHOLE = 9007199254740992.0;

// Bounds are shown in messages with 6 significant digits, as every engine message.
constexpr unsigned MESSAGE_DIGITS = 6;

// Puts the symbol and ": " in front of the text, so callers pass only the part after it. With
// symbol "n", the text "expected text" becomes "n: expected text".
std::unexpected<CoerceError> refuse(const pack::InputSpec& spec, std::string_view text) {
    std::string message = spec.symbol;
    message += ": ";
    message += text;
    return std::unexpected(CoerceError{std::move(message)});
}

// For messages that are already whole: read_number is given the symbol itself, so sending its
// error through refuse would add the prefix a second time.
std::unexpected<CoerceError> refuse_message(std::string message) {
    return std::unexpected(CoerceError{std::move(message)});
}

// Leaves the message unset, which is what is_mismatch tests. A refusal with an empty string as its
// message would not count as a mismatch.
std::unexpected<CoerceError> mismatch() {
    return std::unexpected(CoerceError{});
}

// The given text, trimmed and lower-cased with the full Unicode mapping.
std::string folded_text(const GivenValue& value) {
    return unicode::to_lower(unicode::trim_white_space(given_text(value)));
}

// The length checks of "text", "vector" and "edges" on a count n; nothing
// when n is within the declared limits.
std::optional<std::unexpected<CoerceError>> check_length(const pack::InputSpec& spec,
                                                         std::uint64_t n) {
    // Both limits are inclusive, and an undeclared one is skipped. With a minimum of 2 and a
    // maximum of 4, counts 2 and 4 pass while 1 and 5 are refused.
    if (spec.min_length && n < *spec.min_length)
        return refuse(spec, "needs at least " + std::to_string(*spec.min_length) +
                                " entries, got " + std::to_string(n));
    if (spec.max_length && n > *spec.max_length)
        return refuse(spec, "allows at most " + std::to_string(*spec.max_length) +
                                " entries, got " + std::to_string(n));
    return std::nullopt;
}

Coerced coerce_text(const pack::InputSpec& spec, const GivenValue& value) {
    if (const std::string* text = value.as_text()) {
        // Counts code points, not bytes, so "é" stored as two UTF-8 bytes in its composed form is
        // one entry. The text is then kept as given, with no trimming or case change.
        if (auto refused = check_length(spec, unicode::count_code_points(*text))) return *refused;
        return InputValue::text(*text);
    }
    // A JSON string is taken whole, without the length checks.
    if (const json::Value* json = value.as_json(); json && json->as_string())
        return InputValue::text(*json->as_string());
    return refuse(spec, "expected text, got " + given_value_repr(value));
}

Coerced coerce_boolean(const pack::InputSpec& spec, const GivenValue& value) {
    if (const json::Value* json = value.as_json())
        if (std::optional<bool> flag = json->as_bool()) return InputValue::boolean(*flag);
    // Whatever is not a JSON bool is judged by its text, so " YES " folds to "yes" and reads as
    // true. Words outside the two lists are refused, never taken as false.
    std::string word = folded_text(value);
    if (word == "1" || word == "yes" || word == "true") return InputValue::boolean(true);
    if (word == "0" || word == "no" || word == "false") return InputValue::boolean(false);
    return refuse(spec, "expected true or false, got " + given_value_repr(value));
}

std::unexpected<CoerceError> not_written_exactly(const pack::InputSpec& spec,
                                                 const GivenValue& value) {
    return refuse(spec, "expected a whole number written exactly, got " + given_value_repr(value));
}

// Tries the exact sources first (an int64, a JSON number that fits one, integer-looking text) and
// falls back to a double only at the end, so large whole numbers are not rounded on the way. The
// bounds are checked once, after all the branches meet.
Coerced coerce_integer(const pack::InputSpec& spec, const GivenValue& value) {
    const json::Value* json = value.as_json();
    std::optional<std::int64_t> whole;
    // Tests whether a bool is present, not its value, so JSON false is refused here just as true
    // is. The branch has to come before the numeric ones for the value to get this message.
    if (json && json->as_bool()) {
        return refuse(spec, std::string("expected a whole number, got ") +
                                (*json->as_bool() ? "True" : "False"));
    } else if (const std::int64_t* integer = value.as_int()) {
        whole = *integer;
    } else if (const json::Number* number = json ? json->as_number() : nullptr;
               number && number->to_int64()) {
        whole = number->to_int64();
    } else if (const std::string* text = value.as_text(); text && looks_like_integer(*text)) {
        whole = integer_text_value(*text);
        // Integer-looking text that yields no int64 stops here. Letting it go on to read_number
        // could turn it into a nearby double and accept a different number.
        if (!whole) return not_written_exactly(spec, value);
    } else {
        auto number = read_number(value, spec.symbol);
        if (!number) return refuse_message(std::move(number.error()));
        double v = *number;
        // 3.0 passes and 2.5 does not. NaN fails the first test because it equals nothing, and an
        // infinity fails the second, so the cast below only sees values an int64 can hold. 2^53
        // itself is still accepted.
        if (v != std::trunc(v) || std::fabs(v) > LARGEST_EXACT_WHOLE)
            return not_written_exactly(spec, value);
        whole = static_cast<std::int64_t>(v);
    }
    // The double serves only the comparison and the message; the value returned is the int64
    // itself.
    double x = static_cast<double>(*whole);
    if (spec.min && x < spec.min->value)
        return refuse(spec, "must be at least " + spec.min->text + ", got " +
                                pyfmt::format_sig(x, MESSAGE_DIGITS));
    if (spec.max && x > spec.max->value)
        return refuse(spec, "must be at most " + spec.max->text + ", got " +
                                pyfmt::format_sig(x, MESSAGE_DIGITS));
    return InputValue::integer(*whole);
}

// Both sides are lower-cased but only the given value is trimmed. The first match wins and is
// returned as declared: " MAX " against the choice "Max" gives "Max".
Coerced coerce_choice(const pack::InputSpec& spec, const GivenValue& value) {
    std::string word = folded_text(value);
    for (const std::string& choice : spec.choices)
        if (unicode::to_lower(choice) == word) return InputValue::text(choice);
    std::string listed;
    for (const std::string& choice : spec.choices) {
        if (!listed.empty()) listed += ", ";
        listed += choice;
    }
    return refuse(spec, "one of " + listed + "; got " + given_value_repr(value));
}

// Each item read as a number, in order; the first refusal is the result.
std::expected<std::vector<double>, CoerceError> read_numbers(const pack::InputSpec& spec,
                                                             const std::vector<GivenValue>& items) {
    // All or nothing: one unreadable item discards the numbers read before it, so callers never
    // see a partial list.
    std::vector<double> numbers;
    numbers.reserve(items.size());
    for (const GivenValue& item : items) {
        auto number = read_number(item, spec.symbol);
        if (!number) return refuse_message(std::move(number.error()));
        numbers.push_back(*number);
    }
    return numbers;
}

// Wraps the pieces of a split text as GivenValue items, so that read_numbers treats them like the
// items of an array.
std::vector<GivenValue> text_items(const std::vector<std::string>& texts) {
    std::vector<GivenValue> items;
    items.reserve(texts.size());
    for (const std::string& text : texts)
        items.push_back(GivenValue::text(text));
    return items;
}

// Text is always split as a list, so a mismatch arises only for a value that is neither text nor a
// list.
Coerced coerce_vector(const pack::InputSpec& spec, const GivenValue& value) {
    std::vector<GivenValue> items;
    if (const std::string* text = value.as_text()) {
        items = text_items(split_list_text(*text));
    } else if (auto list = given_list_items(value)) {
        items = std::move(*list);
    } else {
        return mismatch();
    }
    auto numbers = read_numbers(spec, items);
    if (!numbers) return std::unexpected(std::move(numbers.error()));
    // The length is checked after the numbers are read, so an unreadable item is reported before a
    // wrong count.
    if (auto refused = check_length(spec, numbers->size())) return *refused;
    return InputValue::vector(std::move(*numbers));
}

// Declared length limits are not applied to a matrix; its own checks are bracket pairing, for text
// only, and equal row lengths.
Coerced coerce_matrix(const pack::InputSpec& spec, const GivenValue& value) {
    // Every row is formed before any number is read, so a row that is no list
    // at all wins over an unreadable number in an earlier row.
    std::vector<std::vector<GivenValue>> rows;
    if (const std::string* text = value.as_text()) {
        if (!matrix_brackets_balance(*text))
            return refuse(spec, "expected a matrix whose brackets pair up");
        for (const std::string& row : split_matrix_text(*text))
            rows.push_back(text_items(split_list_text(row)));
    } else {
        auto items = given_list_items(value);
        if (!items) return mismatch();
        for (const GivenValue& item : *items) {
            if (const std::string* text = item.as_text()) {
                // A text row inside a list goes through text_characters, whereas the rows of a
                // matrix text go through split_list_text.
                rows.push_back(text_characters(*text));
                continue;
            }
            auto row = given_list_items(item);
            if (!row) return mismatch();
            rows.push_back(std::move(*row));
        }
    }
    InputMatrix matrix;
    matrix.reserve(rows.size());
    for (const std::vector<GivenValue>& row : rows) {
        auto numbers = read_numbers(spec, row);
        if (!numbers) return std::unexpected(std::move(numbers.error()));
        matrix.push_back(std::move(*numbers));
    }
    // No rows, or rows all empty, are not ragged: the procedure's own count
    // check says what is missing.
    bool rectangular = true;
    // Each row is measured against the first. Rows of 2, 2 and 3 numbers clear the flag at the
    // third; with no rows the body never runs, so front() is not called on an empty matrix.
    for (const std::vector<double>& row : matrix)
        rectangular = rectangular && row.size() == matrix.front().size();
    if (!rectangular) return refuse(spec, "expected a rectangular matrix (rows of equal length)");
    return InputValue::matrix(std::move(matrix));
}

// Text and arrays both become tuples first, then share the checks on size, names and weights.
Coerced coerce_edges(const pack::InputSpec& spec, const GivenValue& value) {
    std::vector<EdgeItems> tuples;
    if (const std::string* text = value.as_text()) {
        auto read = edge_text_tuples(*text, spec.symbol);
        if (!read) return std::unexpected(std::move(read.error()));
        tuples = std::move(*read);
    } else {
        auto items = given_list_items(value);
        if (!items) return mismatch();
        for (const GivenValue& item : *items) {
            auto tuple = given_sequence_items(item);
            if (!tuple) return mismatch();
            tuples.push_back(std::move(*tuple));
        }
    }
    std::vector<InputEdge> edges;
    edges.reserve(tuples.size());
    for (const EdgeItems& tuple : tuples) {
        // Must come before the indexing below, which relies on at least two items, and on a third
        // when the size is 3.
        if (tuple.size() != 2 && tuple.size() != 3)
            return refuse(spec,
                          "each edge is (u, v) or (u, v, weight); got " + given_list_repr(tuple));
        InputEdge edge;
        edge.u = std::string(unicode::trim_white_space(given_text(tuple[0])));
        edge.v = std::string(unicode::trim_white_space(given_text(tuple[1])));
        // Names are tested after trimming, so one made only of white space counts as missing.
        if (edge.u.empty() || edge.v.empty())
            return refuse(spec, "an edge needs two node names; got " + given_list_repr(tuple));
        if (tuple.size() == 3) {
            auto weight = read_number(tuple[2], spec.symbol);
            if (!weight) return refuse_message(std::move(weight.error()));
            edge.weight = *weight;
        }
        edges.push_back(std::move(edge));
    }
    // With no edges these starting values stand and the weight rule passes, leaving an empty list
    // to the length check. Weights 4 and none give true and false, which is refused.
    bool any_weight = false;
    bool all_weights = true;
    for (const InputEdge& edge : edges) {
        any_weight = any_weight || edge.weight.has_value();
        all_weights = all_weights && edge.weight.has_value();
    }
    if (any_weight && !all_weights) return refuse(spec, "give a weight for every edge or for none");
    if (auto refused = check_length(spec, edges.size())) return *refused;
    return InputValue::edges(std::move(edges));
}

}  // namespace

// Type names are compared exactly, case included. A type without a reader here, "number" and the
// empty type among them, reaches the last refusal, so callers must handle numbers before calling.
std::expected<InputValue, CoerceError> coerce_input(const pack::InputSpec& spec,
                                                    const GivenValue& value) {
    const std::string& type = spec.type;
    if (type == "text") return coerce_text(spec, value);
    if (type == "boolean") return coerce_boolean(spec, value);
    if (type == "integer") return coerce_integer(spec, value);
    if (type == "choice") return coerce_choice(spec, value);
    if (type == "vector") return coerce_vector(spec, value);
    if (type == "matrix") return coerce_matrix(spec, value);
    if (type == "edges") return coerce_edges(spec, value);
    return refuse(spec, "unknown input type " + pyfmt::string_repr(type));
}

}  // namespace ko::coerce
