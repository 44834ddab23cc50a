/*
 * Checks the arguments of method calls on pattern values and hands them to the value-level
 * operations. pattern_method picks a helper by name; the helper tests the argument count, then
 * that the text is a str, and then converts the optional number if it takes one. The first check
 * that fails decides the error, and the operation runs only after all of them pass.
 */
#include "pyre/pattern_methods.h"

#include <cstdint>
#include <string>

#include "py/conversions.h"
#include "py/str_value.h"
#include "pyre/regex_value.h"
#include "pyre/value_matching.h"

namespace ko::pyre {

namespace {

std::unexpected<py::RuntimeException> missing_arguments(std::string_view name) {
    return py::raise(py::ExceptionKind::Type, std::string(name) + "()");
}

std::unexpected<py::RuntimeException> str_required() {
    return py::raise(py::ExceptionKind::Type, "a str is required");
}

// The start position of match and search: 0 when absent, a bool or int as it is.
py::Result<std::int64_t> start_position(std::span<const py::RuntimeValue> args) {
    // args[0] is the text, so the position is the second argument.
    if (args.size() < 2) return 0;
    const py::RuntimeValue& position = args[1];
    switch (position.kind()) {
        case py::Kind::Bool:
            // Bool is a kind of its own here and needs its own case: True starts at 1, False at 0.
            return position.as_bool() ? 1 : 0;
        case py::Kind::Int:
            // Negative values are passed on, not refused.
            return position.as_int();
        case py::Kind::BigInt:
            return py::integer_beyond_64_bits();
        default:
            return py::raise(py::ExceptionKind::Type, "an integer is required");
    }
}

py::RuntimeResult match_or_search(const CompiledPattern& pattern, std::string_view name,
                                  MatchMethod method, std::span<const py::RuntimeValue> args) {
    if (args.empty()) return missing_arguments(name);
    if (!args[0].is(py::Kind::Str)) return str_required();
    // Converted before any matching, so a bad position fails even when the text has no match.
    const py::Result<std::int64_t> position = start_position(args);
    if (!position) return std::unexpected(position.error());
    return re_dispatch_value(pattern, method, py::str_bytes(args[0]), *position);
}

py::RuntimeResult split(const CompiledPattern& pattern, std::span<const py::RuntimeValue> args) {
    if (args.empty()) return missing_arguments("split");
    if (!args[0].is(py::Kind::Str)) return str_required();
    std::int64_t maxsplit = 0;
    if (args.size() >= 2) {
        // Unlike the start position, the accepted kinds are decided by value_to_i64.
        const py::Result<std::int64_t> given = py::value_to_i64(args[1]);
        if (!given) return std::unexpected(given.error());
        maxsplit = *given;
    }
    return re_split_value(pattern, py::str_bytes(args[0]), maxsplit);
}

py::RuntimeResult sub(const CompiledPattern& pattern, std::span<const py::RuntimeValue> args) {
    // The replacement comes first and the text second, so sub("x") fails on the count.
    if (args.size() < 2) return missing_arguments("sub");
    if (!args[1].is(py::Kind::Str)) return str_required();
    // Only two arguments are handed on; a third one, such as a count, has no effect.
    return re_sub_value(pattern, args[0], py::str_bytes(args[1]));
}

}  // namespace

py::RuntimeResult pattern_method(const py::RuntimeValue& pattern_value, std::string_view name,
                                 std::span<const py::RuntimeValue> args) {
    const CompiledPattern& pattern = pattern_of(pattern_value);
    if (name == "match") return match_or_search(pattern, name, MatchMethod::Match, args);
    if (name == "search") return match_or_search(pattern, name, MatchMethod::Search, args);
    if (name == "split") return split(pattern, args);
    if (name == "sub") return sub(pattern, args);
    return py::raise(py::ExceptionKind::Unsupported, "re." + std::string(name));
}

}  // namespace ko::pyre
