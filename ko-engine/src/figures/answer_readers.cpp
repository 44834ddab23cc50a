/*
 * Reads answer values into the plain forms that figures and labels are built from.
 * collect_input_rows turns a computed answer into rows, and the other readers take such rows,
 * single JSON values or bare text and give back a number, a list or a label. A reader that finds
 * nothing fitting returns an empty optional and no error, so callers test the result. Numbers in
 * row labels pass through label_number, which leans on significant_digits to see when rounding may
 * have hidden digits.
 */
#include "figures/answer_readers.h"

#include <cmath>

#include "engine/native_solve.h"
#include "figures/value_texts.h"
#include "num/float_text.h"
#include "pyfmt/format_sig.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

const pack::Relation* find_relation(const pack::EnginePack& model, std::string_view key) {
    for (const pack::Relation& relation : model.relations)
        if (relation.key == key) return &relation;
    return nullptr;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// More digits than the label's 4 a value never needs.
constexpr unsigned MAX_LABEL_DIGITS = 12;

}  // namespace

// A key found among the procedures settles the rows, and relations are then not looked at. The
// result is empty when the answer holds no value, so a caller must check before taking the first
// row.
std::vector<AnswerRow> collect_input_rows(const pack::EnginePack& model, std::string_view key,
                                          const engine::ComputeResult& answer) {
    std::vector<AnswerRow> rows;
    if (const pack::ProcedureSpec* spec = engine::find_capability(model.procedures, key)) {
        for (const engine::ResultValue& entry : answer.values) {
            AnswerRow row{entry.name, entry.unit, {}, entry.value};
            for (const pack::OutputSpec& output : spec->outputs) {
                if (output.symbol != entry.name) continue;
                row.meaning = output.meaning.str();
                break;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }
    if (!answer.value) return rows;
    AnswerRow row{answer.target.value_or(""), answer.unit.value_or(""), {},
                  json::Value::from_double(*answer.value)};
    if (const pack::Relation* relation = find_relation(model, key)) {
        for (const pack::RelationSymbol& symbol : relation->symbols) {
            if (symbol.name != row.name) continue;
            row.meaning = symbol.desc;
            break;
        }
    }
    rows.push_back(std::move(row));
    return rows;
}

std::optional<double> read_output_value(const std::vector<AnswerRow>& rows, const OutputRef& ref) {
    for (const AnswerRow& row : rows) {
        if (row.name != ref.output_name) continue;
        if (!ref.index) return finite_number(row.value);
        const json::Array* items = row.value.as_array();
        if (!items || items->size() <= *ref.index) return std::nullopt;
        return finite_number((*items)[*ref.index]);
    }
    return std::nullopt;
}

std::optional<std::string> category_text(const json::Value& value) {
    if (auto flag = value.as_bool()) return *flag ? "yes" : "no";
    const std::string* text = value.as_string();
    if (text && unicode::count_code_points(*text) <= 48) return *text;
    return std::nullopt;
}

std::optional<std::vector<double>> read_number_list(const json::Array& values) {
    std::vector<double> numbers;
    numbers.reserve(values.size());
    for (const json::Value& value : values) {
        auto x = finite_number(value);
        if (!x) return std::nullopt;
        numbers.push_back(*x);
    }
    return numbers;
}

std::optional<std::string> row_value_label(const AnswerRow& row) {
    const std::string unit = row.unit.empty() || row.unit == "1" ? "" : " " + row.unit;
    if (auto x = finite_number(row.value)) return row.name + " = " + label_number(*x) + unit;
    if (auto complex = read_complex(row.value))
        return row.name + " = " + complex_text(complex->first, complex->second);
    if (const json::Array* items = row.value.as_array();
        items && !items->empty() && items->size() <= 400) {
        // A list with an entry that is not a finite number falls through to the verdict test,
        // which takes only booleans and strings, and so gets no label.
        if (auto numbers = read_number_list(*items)) {
            std::string label = row.name + " = [";
            for (std::size_t i = 0; i < numbers->size() && i < 4; ++i)
                label += (i ? ", " : "") + label_number((*numbers)[i]);
            if (numbers->size() >= 5) label += ", ...";
            return label + "]" + unit;
        }
    }
    if (auto verdict = category_text(row.value)) return row.name + " = " + *verdict;
    return std::nullopt;
}

std::size_t significant_digits(std::string_view text) {
    // The exponent is cut off first, since its digits would otherwise count: "2e-05" is read as
    // "2". Zeros at either end are dropped below, so "1200" and "0.012" both show 2 digits.
    const std::string_view mantissa = text.substr(0, text.find('e'));
    std::string digits;
    for (char c : mantissa)
        if (is_digit(c)) digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return digits.find_last_not_of('0') - first + 1;
}

std::string label_number(double x) {
    std::string text = pyfmt::format_sig(x, 4);
    if (significant_digits(text) != 1) return text;
    // The value at 12 digits is the target: 2 matches its text at once and stays "2", while
    // 0.999996 still reads "1" at 5 digits and becomes "0.999996" at 6.
    const auto whole = num::parse_float_text(pyfmt::format_sig(x, MAX_LABEL_DIGITS));
    for (unsigned digits = 5; digits <= MAX_LABEL_DIGITS && num::parse_float_text(text) != whole &&
                              significant_digits(text) == 1;
         ++digits)
        text = pyfmt::format_sig(x, digits);
    return text;
}

std::optional<std::pair<double, std::string>> read_number_unit(std::string_view text) {
    std::string plain(unicode::trim_white_space(text));
    for (std::size_t at = plain.find("\u2212"); at != std::string::npos; at = plain.find("\u2212", at))
        plain.replace(at, 3, "-");
    std::size_t end = 0;
    if (end < plain.size() && (plain[end] == '+' || plain[end] == '-')) ++end;
    bool digit = false;
    // is_digit stands first so that end advances on each pass; with digit first, the short circuit
    // would skip the increment and the loop would not end.
    while (end < plain.size() && (is_digit(plain[end]) || plain[end] == '.'))
        digit = is_digit(plain[end++]) || digit;
    if (!digit) return std::nullopt;
    // An e counts as an exponent only when digits follow, after an optional sign: "1e-3 m" reads
    // as 0.001 and "m", while "3eV" reads as 3 and "eV".
    if (end < plain.size() && (plain[end] == 'e' || plain[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < plain.size() && (plain[exponent] == '+' || plain[exponent] == '-'))
            ++exponent;
        if (exponent < plain.size() && is_digit(plain[exponent])) {
            while (exponent < plain.size() && is_digit(plain[exponent])) ++exponent;
            end = exponent;
        }
    }
    auto number = num::parse_float_text(std::string_view(plain).substr(0, end));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    std::string unit(unicode::trim_white_space(std::string_view(plain).substr(end)));
    // Only the first character of the rest is tested: "5 - 2" leaves "- 2" and is refused, "2 m/s"
    // leaves "m/s" and passes.
    if (!unit.empty() && std::string_view("(*+-/^").find(unit.front()) != std::string_view::npos)
        return std::nullopt;
    return std::pair{*number, std::move(unit)};
}

std::string output_short_name(const OutputRef& ref) {
    if (!ref.index) return ref.output_name;
    return ref.output_name + "[" + std::to_string(*ref.index + 1) + "]";
}

std::string cut_text(std::string_view text, std::size_t n) {
    if (unicode::count_code_points(text) <= n) return std::string(text);
    // The three dots count towards n: "reorder point" at n = 11 keeps "reorder ", loses the space
    // and becomes "reorder...". For n below 3 the guard stops the unsigned subtraction from
    // wrapping to a huge count.
    const std::size_t keep = n >= 3 ? n - 3 : 0;
    std::string_view head = text.substr(0, unicode::code_point_offset(text, keep).value_or(0));
    return std::string(unicode::trim_white_space_end(head)) + "...";
}

}  // namespace ko::figures
