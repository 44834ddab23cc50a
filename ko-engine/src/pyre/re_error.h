// Failures of the regular-expression operations, as plain values.
//
// The operations of this module return std::expected<T, ReError>. An ReError
// names the runtime exception kind it becomes and carries the exact message;
// the value-level wrapper turns it into a RuntimeException of the same kind
// without touching the text. Index failures carry no message, like the
// runtime's Index exceptions.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <utility>

namespace ko::pyre {

// The runtime exception kinds this module raises (a subset of the runtime's).
enum class ReErrorKind {
    Index,        // a group the match does not have; no message
    Unsupported,  // "re flags {}"
    Other,        // "re.error: {}"
};

struct ReError {
    ReErrorKind kind = ReErrorKind::Other;
    std::string message;  // exact text; empty for Index

    friend bool operator==(const ReError&, const ReError&) = default;
};

template <class T>
using ReResult = std::expected<T, ReError>;

// An Other failure whose message is "re.error: " followed by `description`.
[[nodiscard]] inline ReError re_error(std::string_view description) {
    std::string message = "re.error: ";
    message += description;
    return ReError{ReErrorKind::Other, std::move(message)};
}

}  // namespace ko::pyre
