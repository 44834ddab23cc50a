// What the question tests read from an answer object: its text members.
#pragma once

#include <string>
#include <string_view>

#include "json/value.h"

namespace ko::ask::testing {

// The text of a member, or an empty text when it is absent or no text.
inline const std::string& text_of(const json::Value& object, std::string_view key) {
    static const std::string none;
    const json::Value* v = object.as_object()->find(key);
    return v && v->as_string() ? *v->as_string() : none;
}

}  // namespace ko::ask::testing
