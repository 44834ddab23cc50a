// What every runtime operation returns: a value or a RuntimeException.
//
// Errors are values with early return, never C++ exceptions: an operation
// checks each step and returns its failure at once. Messages are written at
// the raise site; a raiser shared by several sites lives next to them.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "py/value.h"

namespace ko::py {

// The exception kinds, in their fixed order. Value, Type, Key, Unsupported and
// Other carry a message; ZeroDivision, Overflow and Index carry none.
enum class ExceptionKind : std::uint8_t {
    Value = 0,
    ZeroDivision = 1,
    Overflow = 2,
    Type = 3,
    Key = 4,
    Index = 5,
    Unsupported = 6,
    Other = 7,
};

struct RuntimeException {
    ExceptionKind kind;
    std::string message;  // empty for the kinds without a message

    friend bool operator==(const RuntimeException&, const RuntimeException&) = default;
};

// A successful T or a RuntimeException.
template <class T>
using Result = std::expected<T, RuntimeException>;

// What every value-producing runtime operation returns.
using RuntimeResult = Result<RuntimeValue>;

// Success with no value (set_item and the like).
using RuntimeStatus = Result<void>;

// The answer of a hand-off to the multiple-precision or symbolic operators:
// nothing means not-handled (the pair belongs to another rule). It never
// leaves an operator.
using HookResult = std::optional<RuntimeResult>;

// The failure of an operation, ready to return from a function giving a Result.
[[nodiscard]] inline std::unexpected<RuntimeException> raise(ExceptionKind kind,
                                                             std::string message = {}) {
    return std::unexpected(RuntimeException{kind, std::move(message)});
}

// Type "unsupported operand for {}" with the operator's symbol text ("+", "//",
// "unary -", "abs", "**"): raised by every operator for a pair it has no rule for.
[[nodiscard]] std::unexpected<RuntimeException> unsupported_operand(std::string_view symbol);

// Unsupported "an integer beyond 64 bits": a big int where a 64-bit integer is
// needed, or an exact integer result past the size limit.
[[nodiscard]] std::unexpected<RuntimeException> integer_beyond_64_bits();

// The debug text of an exception: Value("message") with the message quoted and
// escaped; in the multi-line form Value(\n    "message",\n). Kinds without a
// message are their bare name.
[[nodiscard]] std::string exception_debug_text(const RuntimeException& e, bool multi_line = false);

// The kind's name as written in debug texts ("Value", "ZeroDivision" ...).
[[nodiscard]] std::string_view exception_kind_name(ExceptionKind kind);

}  // namespace ko::py
