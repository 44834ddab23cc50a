/*
 * Checks JSON values against the type a record expects and keeps the first fault in a string owned
 * by the caller. An empty string stands for success, so nested readers given the same string stop
 * together. Field access funnels through member(), which tests that string before it touches the
 * object; the text readers build on it and add their own type check.
 */
#include "data/record_reader.h"

#include <fmt/format.h>

namespace korvel::desktop {

namespace {

constexpr const char* kind_name(ko::json::Kind kind) {
    switch (kind) {
        case ko::json::Kind::Null: return "null";
        case ko::json::Kind::Bool: return "a boolean";
        case ko::json::Kind::Number: return "a number";
        case ko::json::Kind::String: return "a string";
        case ko::json::Kind::Array: return "an array";
        case ko::json::Kind::Object: return "an object";
    }
    return "a value";
}

}  // namespace

RecordReader::RecordReader(const ko::json::Value& value, std::string_view record, std::string& error)
    : record_(record), error_(error) {
    // Leaves `object_` null when an earlier reader has failed; member() tests failed() before
    // dereferencing it.
    if (failed()) return;
    object_ = value.as_object();
    if (object_ == nullptr) {
        error_ = fmt::format("invalid type: {}, expected {}", kind_name(value.kind()), record_);
        return;
    }
    // Done at construction, so a repeated key is reported even when no field asks for it.
    if (auto repeated = object_->duplicate_key())
        error_ = fmt::format("duplicate field `{}` in {}", *repeated, record_);
}

void RecordReader::fail(std::string_view key, std::string_view what) {
    if (!failed()) error_ = fmt::format("{} for `{}` in {}", what, key, record_);
}

const ko::json::Value* RecordReader::member(std::string_view key, bool required) {
    if (failed()) return nullptr;
    const ko::json::Value* found = object_->find(key);
    // Assigned directly, as the test above has shown that no earlier error would be overwritten.
    if (found == nullptr && required) error_ = fmt::format("missing field `{}` in {}", key, record_);
    return found;
}

std::string RecordReader::text(std::string_view key, bool required) {
    const ko::json::Value* found = member(key, required);
    // Covers an absent member and an earlier error alike; a missing required key was already
    // recorded by member().
    if (found == nullptr) return {};
    if (const std::string* text = found->as_string()) return *text;
    // A JSON null ends up here as an error, whereas optional_text() accepts it as none.
    fail(key, fmt::format("invalid type: {}, expected a string", kind_name(found->kind())));
    return {};
}

std::optional<std::string> RecordReader::optional_text(std::string_view key) {
    const ko::json::Value* found = member(key);
    if (found == nullptr || found->is_null()) return std::nullopt;
    if (const std::string* text = found->as_string()) return *text;
    fail(key, fmt::format("invalid type: {}, expected a string or null", kind_name(found->kind())));
    return std::nullopt;
}

std::optional<std::uint8_t> small_unsigned(const ko::json::Value& value) {
    const ko::json::Number* number = value.as_number();
    if (number == nullptr) return std::nullopt;
    std::optional<std::int64_t> whole = number->to_int64();
    // The range is tested before the narrowing cast, which would otherwise turn 256 into 0 and -1
    // into 255.
    if (!whole || *whole < 0 || *whole > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*whole);
}

}  // namespace korvel::desktop
