#include "explain/explanation.h"

#include "explain/answer_value_text.h"
#include "json/writer.h"

namespace ko::explain {

namespace {

// The template grows by the values written into it; a little room up front
// saves most reallocations.
constexpr std::size_t FILL_HEADROOM = 32;

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_placeholder_name(std::string_view name) {
    if (name.empty() || !(is_ascii_letter(name.front()) || name.front() == '_')) return false;
    for (char c : name)
        if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '_') return false;
    return true;
}

std::optional<PlaceholderKind> placeholder_kind(std::string_view kind) {
    if (kind == "in") return PlaceholderKind::In;
    if (kind == "out") return PlaceholderKind::Out;
    if (kind == "val") return PlaceholderKind::Val;
    if (kind == "unit") return PlaceholderKind::Unit;
    return std::nullopt;
}

const json::Object EMPTY_OBJECT;

const json::Object& member_object(const json::Value& answer, std::string_view key) {
    const json::Object* object = answer.as_object();
    if (!object) return EMPTY_OBJECT;
    const json::Value* member = object->find(key);
    const json::Object* inner = member ? member->as_object() : nullptr;
    return inner ? *inner : EMPTY_OBJECT;
}

// The entry a placeholder names; nullptr when there is none or it is not an object.
const json::Object* find_entry(const Placeholder& placeholder, const json::Object& inputs,
                               const json::Object& outputs) {
    auto lookup = [&](const json::Object& table) -> const json::Object* {
        const json::Value* entry = table.find(placeholder.name);
        return entry ? entry->as_object() : nullptr;
    };
    switch (placeholder.kind) {
        case PlaceholderKind::In:
            return lookup(inputs);
        case PlaceholderKind::Out:
            return lookup(outputs);
        case PlaceholderKind::Val:
        case PlaceholderKind::Unit:
            // The output's entry wins over the input's, even when the output's
            // entry is not an object.
            if (outputs.find(placeholder.name)) return lookup(outputs);
            return lookup(inputs);
    }
    return nullptr;
}

// The unit text of an entry: a string as it stands, nothing for an absent or
// null unit, the compact JSON of any other value; "1" (dimensionless) counts as
// no unit.
std::string entry_unit(const json::Object& entry) {
    const json::Value* unit = entry.find("unit");
    std::string text;
    if (unit && !unit->is_null()) {
        const std::string* string = unit->as_string();
        text = string ? *string : json::write_compact(*unit);
    }
    if (text == "1") text.clear();
    return text;
}

}  // namespace

std::optional<Placeholder> parse_placeholder(std::string_view text) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::optional<PlaceholderKind> kind = placeholder_kind(text.substr(0, colon));
    if (!kind) return std::nullopt;
    std::size_t close = text.find('}', colon + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(colon + 1, close - colon - 1);
    if (!is_placeholder_name(name)) return std::nullopt;
    return Placeholder{*kind, name, close + 1};
}

std::optional<std::string> fill_explanation(std::string_view template_text,
                                            const json::Value& answer) {
    const json::Object& inputs = member_object(answer, "inputs");
    const json::Object& outputs = member_object(answer, "outputs");
    std::string out;
    out.reserve(template_text.size() + FILL_HEADROOM);
    bool ok = true;
    std::size_t at = 0;
    while (at < template_text.size()) {
        std::size_t brace = template_text.find('{', at);
        out.append(template_text.substr(at, brace == std::string_view::npos ? brace : brace - at));
        if (brace == std::string_view::npos) break;
        std::optional<Placeholder> placeholder = parse_placeholder(template_text.substr(brace + 1));
        if (!placeholder) {
            out += '{';
            at = brace + 1;
            continue;
        }
        at = brace + 1 + placeholder->length;
        // Every placeholder is looked at, even after one has failed: the scan
        // always runs to the end.
        const json::Object* entry = find_entry(*placeholder, inputs, outputs);
        if (!entry) {
            ok = false;
            continue;
        }
        std::string unit = entry_unit(*entry);
        if (placeholder->kind == PlaceholderKind::Unit) {
            if (unit.empty()) ok = false;
            out += unit;
            continue;
        }
        const json::Value* value = entry->find("value");
        std::optional<std::string> text = value ? format_answer_value(*value) : std::nullopt;
        if (!text) {
            ok = false;
            continue;
        }
        out += *text;
        if (!unit.empty()) {
            out += ' ';
            out += unit;
        }
    }
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace ko::explain
