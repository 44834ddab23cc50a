/*
 * Wraps compiled patterns and matches in heap-allocated boxes tagged with a runtime kind, and
 * unwraps them again. The two readers return references into the payload a box holds, so that
 * payload must stay alive while the reference is used. re_compile_value joins the parts: a compile
 * result becomes either a new box or a runtime exception.
 */
#include "pyre/regex_value.h"

#include <stdexcept>
#include <utility>

#include "py/match_value.h"
#include "py/pattern_value.h"

namespace ko::pyre {

py::RuntimeValue new_pattern_value(PatternRef pattern) {
    auto* box = new py::PatternBox;
    // Read before the next line moves the reference into the box; after that, pattern must not be
    // dereferenced.
    box->text = pattern->pattern;
    box->pattern = std::move(pattern);
    return py::RuntimeValue::adopt_box(py::Kind::Pattern, box);
}

py::RuntimeValue new_match_value(MatchRef match) {
    auto* box = new py::MatchBox;
    box->subject = *match->subject;
    // The first entry is read unconditionally, so byte_spans must not be empty. If that entry has
    // no span, start and end keep the box's defaults.
    if (const std::optional<Span>& whole = match->byte_spans.front()) {
        box->start = whole->start;
        box->end = whole->end;
    }
    box->match = std::move(match);
    return py::RuntimeValue::adopt_box(py::Kind::Match, box);
}

const CompiledPattern& pattern_of(const py::RuntimeValue& pattern) {
    const py::PatternBox& box = py::pattern_box(pattern);
    if (!box.pattern) throw std::logic_error("a re.Pattern value without its compiled pattern");
    return *box.pattern;
}

const MatchData& match_of(const py::RuntimeValue& match) {
    const py::MatchBox& box = py::match_box(match);
    if (!box.match) throw std::logic_error("a re.Match value without its match");
    return *box.match;
}

py::RuntimeException as_runtime_exception(const ReError& error) {
    switch (error.kind) {
        case ReErrorKind::Index:
            return {py::ExceptionKind::Index, {}};
        case ReErrorKind::Unsupported:
            return {py::ExceptionKind::Unsupported, error.message};
        case ReErrorKind::Other:
            return {py::ExceptionKind::Other, error.message};
    }
    // Reached only when kind holds a value outside the enumerators, which is then treated as
    // Other.
    return {py::ExceptionKind::Other, error.message};
}

py::RuntimeResult re_compile_value(std::string_view pattern, std::int64_t flags) {
    ReResult<PatternRef> compiled = re_compile(pattern, flags);
    if (!compiled) return std::unexpected(as_runtime_exception(compiled.error()));
    return new_pattern_value(std::move(*compiled));
}

}  // namespace ko::pyre
