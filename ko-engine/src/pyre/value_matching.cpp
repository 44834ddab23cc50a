/*
 * Runs the plain matching, splitting and substitution operations and turns their outcomes into
 * runtime values. An ReError is converted by as_runtime_exception, while an exception from a
 * replacement function is passed on as it is. Substitution collects the matches once, then chooses
 * the template or the function path by the kind of the replacement; both paths end in a new str.
 */
#include "pyre/value_matching.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "py/function_value.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "pyfmt/value_text.h"
#include "pyre/match_data.h"
#include "pyre/regex_value.h"
#include "pyre/split_sub.h"

namespace ko::pyre {

namespace {

// The replacement texts a function gives for each match, in order.
py::Result<std::vector<std::string>> function_replacements(const CompiledPattern& pattern,
                                                           const py::RuntimeValue& function,
                                                           std::span<const MatchRecord> matches,
                                                           std::string_view subject) {
    // Every re.Match value handed to the function shares one copy of the subject.
    const auto shared_subject = std::make_shared<const std::string>(subject);
    const py::FunctionBox& callee = py::function_box(function);
    std::vector<std::string> replacements;
    replacements.reserve(matches.size());
    for (const MatchRecord& record : matches) {
        // Kept in a named local because the span given to call points at it, so it has to live
        // until the call returns.
        const py::RuntimeValue match =
            new_match_value(build_match(pattern, shared_subject, record));
        py::RuntimeResult result = callee.call(std::span<const py::RuntimeValue>(&match, 1));
        // The first failing call ends the loop: the function is not called for later matches, and
        // the texts gathered so far are dropped.
        if (!result) return std::unexpected(std::move(result.error()));
        // Adds exactly one text per match, in match order, because splice_replacements pairs the
        // two lists by index.
        replacements.push_back(pyfmt::value_to_text(*result));
    }
    return replacements;
}

}  // namespace

py::RuntimeResult re_dispatch_value(const CompiledPattern& pattern, MatchMethod method,
                                    std::string_view subject, std::int64_t start_position) {
    ReResult<MatchRef> found = re_dispatch(pattern, method, subject, start_position);
    if (!found) return std::unexpected(as_runtime_exception(found.error()));
    // The test above asks whether the search failed, this one whether it found nothing. A null
    // match has to stop here, since new_match_value dereferences its argument.
    if (!*found) return py::none_value();
    return new_match_value(std::move(*found));
}

py::RuntimeResult re_split_value(const CompiledPattern& pattern, std::string_view subject,
                                 std::int64_t maxsplit) {
    auto pieces = re_split(pattern, subject, maxsplit);
    if (!pieces) return std::unexpected(as_runtime_exception(pieces.error()));
    std::vector<py::RuntimeValue> items;
    items.reserve(pieces->size());
    // An empty optional becomes None, while an empty text stays a str.
    for (const std::optional<std::string>& piece : *pieces)
        items.push_back(piece ? py::new_str_value(*piece) : py::none_value());
    return py::new_list_value(std::move(items));
}

py::RuntimeResult re_sub_value(const CompiledPattern& pattern, const py::RuntimeValue& replacement,
                               std::string_view subject) {
    auto matches = collect_matches(pattern, subject);
    if (!matches) return std::unexpected(as_runtime_exception(matches.error()));
    // With no match the replacement is never looked at, whatever its kind.
    if (matches->empty()) return py::new_str_value(subject);

    if (replacement.is(py::Kind::Str)) {
        auto text = substitute_template(pattern, *matches, py::str_bytes(replacement), subject);
        if (!text) return std::unexpected(as_runtime_exception(text.error()));
        return py::new_str_value(*text);
    }
    if (replacement.is(py::Kind::Function)) {
        // Every call finishes before any text is joined, so a failure part of the way through
        // never yields a partly replaced subject.
        auto replacements = function_replacements(pattern, replacement, *matches, subject);
        // The error is already a runtime exception, so it needs no conversion, unlike the ReError
        // of the template path.
        if (!replacements) return std::unexpected(std::move(replacements.error()));
        return py::new_str_value(splice_replacements(subject, *matches, *replacements));
    }
    return py::raise(py::ExceptionKind::Type, "repl must be a str or a function");
}

}  // namespace ko::pyre
