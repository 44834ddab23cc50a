// What the question tests read from an answer object: its text members.
#pragma once

#include <string>
#include <string_view>

#include "json/value.h"
#include "json/writer.h"

namespace ko::ask::testing {

// The text of a member, or an empty text when it is absent or no text.
inline const std::string& text_of(const json::Value& object, std::string_view key) {
    static const std::string none;
    const json::Value* v = object.as_object()->find(key);
    return v && v->as_string() ? *v->as_string() : none;
}

// A member of an object, or null where the value is no object or lacks it.
inline const json::Value* member(const json::Value& object, std::string_view key) {
    return object.as_object() ? object.as_object()->find(key) : nullptr;
}

// The inputs an answer places, as one compact text ("{}" where it has none).
inline std::string inputs_text(const json::Value& answer) {
    const json::Value* inputs = member(answer, "inputs");
    return inputs ? json::write_compact(*inputs) : "{}";
}

}  // namespace ko::ask::testing
