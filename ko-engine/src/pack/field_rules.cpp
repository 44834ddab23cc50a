/*
 * Reads fields of JSON records, with defaults for plain values and error texts for expressions.
 * The readers that take a key go through pack_field, which answers a missing field with a shared
 * null, so text, lists and flags fall back to empty or false. Expressions are parsed by the
 * caller's ExprReader, whose error is passed on.
 */
#include "pack/field_rules.h"

namespace ko::pack {

namespace {

// These outlive each call, so the functions below can return references to them.
const json::Value NULL_VALUE;
const json::Array EMPTY_ARRAY;

}  // namespace

const json::Value& pack_field(const json::Value& record, std::string_view key) {
    const json::Object* object = record.as_object();
    const json::Value* field = object ? object->find(key) : nullptr;
    // The reference points into the record, which must outlive it.
    return field ? *field : NULL_VALUE;
}

std::string pack_text(const json::Value& record, std::string_view key) {
    const std::string* text = pack_field(record, key).as_string();
    return text ? *text : std::string();
}

std::vector<std::string> pack_text_list(const json::Value& record, std::string_view key) {
    std::vector<std::string> texts;
    // Items that are not strings are dropped, so positions can shift: ["a", 3, "b"] gives two
    // texts.
    for (const json::Value& item : pack_array(record, key))
        if (const std::string* text = item.as_string()) texts.push_back(*text);
    return texts;
}

bool pack_flag(const json::Value& record, std::string_view key) {
    return pack_field(record, key).as_bool().value_or(false);
}

const json::Array& pack_array(const json::Value& record, std::string_view key) {
    const json::Array* array = pack_field(record, key).as_array();
    return array ? *array : EMPTY_ARRAY;
}

std::expected<PackExprRef, std::string> pack_expr(const json::Value& record, std::string_view key,
                                                  ExprReader read) {
    // A missing field reaches the reader as null, and the reader decides whether that is an error.
    return read(pack_field(record, key));
}

std::expected<std::optional<PackExprRef>, std::string> pack_optional_expr(const json::Value& record,
                                                                          std::string_view key,
                                                                          ExprReader read) {
    const json::Value& field = pack_field(record, key);
    // A missing field and an explicit null both count as success without an expression.
    if (field.is_null()) return std::optional<PackExprRef>();
    auto expr = read(field);
    if (!expr) return std::unexpected(std::move(expr.error()));
    return std::optional<PackExprRef>(std::move(*expr));
}

std::expected<PackExprList, std::string> pack_expr_list(const json::Value& value, ExprReader read) {
    const json::Array* array = value.as_array();
    // Unlike in pack_array, a value that is not a list is an error here.
    if (!array) return std::unexpected(std::string("expected a list"));
    PackExprList exprs;
    exprs.reserve(array->size());
    for (const json::Value& item : *array) {
        auto expr = read(item);
        if (!expr) return std::unexpected(std::move(expr.error()));
        exprs.push_back(std::move(*expr));
    }
    return exprs;
}

}  // namespace ko::pack
