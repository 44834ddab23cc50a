/*
 * Copies the reading terms out of the model's JSON into plain vectors, keeping their stored order.
 * The lookups go through small helpers that turn a missing key or a value of the wrong type into
 * an empty list, an empty text or NaN, so read_relation_terms needs no error path.
 */
#include "ask/relation_terms.h"

#include <limits>

namespace ko::ask {

namespace {

const json::Value* member(const json::Value& object, std::string_view key) {
    const json::Object* members = object.as_object();
    return members ? members->find(key) : nullptr;
}

const json::Array& array_at(const json::Value& terms, std::string_view key) {
    // Static because a reference to it is returned: callers can loop over the result without a
    // test, and it outlives the call.
    static const json::Array none;
    const json::Value* value = member(terms, key);
    const json::Array* items = value ? value->as_array() : nullptr;
    return items ? *items : none;
}

std::string text_or_empty(const json::Value* value) {
    const std::string* text = value ? value->as_string() : nullptr;
    return text ? *text : std::string();
}

std::vector<std::string> texts_at(const json::Value& terms, std::string_view key) {
    std::vector<std::string> texts;
    // Items that are not text are skipped, and the others keep their order.
    for (const json::Value& item : array_at(terms, key))
        if (const std::string* text = item.as_string()) texts.push_back(*text);
    return texts;
}

double number_or_nan(const json::Value* value) {
    const json::Number* number = value ? value->as_number() : nullptr;
    // NaN and not 0 marks a missing number, since 0 is a value a wording can really imply.
    return number ? number->to_double() : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

RelationTerms read_relation_terms(const json::Value& terms) {
    RelationTerms out;
    out.unsupported = texts_at(terms, "unsupported");
    out.sign = texts_at(terms, "sign");
    out.refine = texts_at(terms, "refine");
    out.role_default_tags = texts_at(terms, "role_default_tags");
    for (const json::Value& item : array_at(terms, "context")) {
        // An item that is no object is dropped, but an object lacking a member is kept with an
        // empty text in its place.
        if (!item.as_object()) continue;
        out.context.push_back(
            {text_or_empty(member(item, "phrase")), text_or_empty(member(item, "tag"))});
    }
    if (const json::Value* kind_tags = member(terms, "kind_tags"))
        if (const json::Object* members = kind_tags->as_object())
            for (const json::Member& entry : *members)
                out.kind_tags.emplace_back(entry.key, text_or_empty(&entry.value));
    for (const json::Value& item : array_at(terms, "implied")) {
        if (!item.as_object()) continue;
        // The fallback is "plain" rather than an empty text because the relation reader compares
        // this role with a symbol's role for equality.
        const json::Value* role = member(item, "role");
        out.implied.push_back(
            {text_or_empty(member(item, "kind")), text_or_empty(member(item, "phrase")),
             role && role->as_string() ? *role->as_string() : "plain",
             text_or_empty(member(item, "unit")), number_or_nan(member(item, "value"))});
    }
    return out;
}

}  // namespace ko::ask
