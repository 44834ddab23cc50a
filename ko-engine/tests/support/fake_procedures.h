// Test doubles for the native solve: a procedure slot that answers what the
// test asks it to, and expression trees read from JSON texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/procedure_outcome.h"
#include "expr/expr_reader.h"
#include "json/reader.h"
#include "pack/pack_expr.h"

namespace ko::engine::testing {

// What the fake slot returns next, and what it was last called with.
struct FakeSlot {
    static inline ProcedureOutcome next{NotComputed{}};
    static inline std::string last_key;
    static inline NamedInputs last_inputs;
    static inline int calls = 0;

    static ProcedureOutcome call(std::string_view key, const NamedInputs& inputs) {
        ++calls;
        last_key = std::string(key);
        last_inputs = inputs;
        return next;
    }

    static void reset(ProcedureOutcome outcome) {
        next = std::move(outcome);
        last_key.clear();
        last_inputs = NamedInputs{};
        calls = 0;
    }
};

// The expression tree of a JSON text, which must read.
inline pack::PackExprRef tree(std::string_view json_text) {
    auto value = json::parse(json_text);
    EXPECT_TRUE(value.has_value()) << json_text;
    auto read = expr::expr_from_json(value.value_or(json::Value()));
    EXPECT_TRUE(read.has_value()) << json_text << ": " << (read ? "" : read.error());
    return read.value_or(nullptr);
}

}  // namespace ko::engine::testing
