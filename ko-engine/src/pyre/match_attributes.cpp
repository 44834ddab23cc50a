/*
 * Answers attribute calls and subscripts on match values by wrapping the plain C++ results of
 * match_data.h as runtime values. A key argument is first turned into a GroupKey, the MatchData
 * functions then resolve it and fetch the text or the span, and the result becomes a str, an int,
 * a tuple or None. Failures arise at two levels: a key of the wrong kind is raised here, while a
 * number or name the match does not have comes back as a ReError and goes through
 * as_runtime_exception.
 */
#include "pyre/match_attributes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "py/str_value.h"
#include "py/tuple_value.h"
#include "pyre/regex_value.h"

namespace ko::pyre {

namespace {

std::unexpected<py::RuntimeException> index_failure() {
    return py::raise(py::ExceptionKind::Index);
}

// The group key of a value: an int is a number, a str a name; every other
// kind (bool included, although it counts as an int elsewhere) names no group.
std::optional<GroupKey> group_key(const py::RuntimeValue& key) {
    if (key.is(py::Kind::Int)) return GroupKey(key.as_int());
    // GroupKey holds a name as a string_view and owns no text, so the key value must stay alive as
    // long as the returned key is in use.
    if (key.is(py::Kind::Str)) return GroupKey(py::str_bytes(key));
    return std::nullopt;
}

py::RuntimeValue text_or_none(const std::optional<std::string>& text) {
    return text ? py::new_str_value(*text) : py::none_value();
}

// (start, end) in characters of the group the first argument names (group 0
// without one); (-1, -1) when it took no part.
py::Result<std::pair<std::int64_t, std::int64_t>> group_span(
    const MatchData& match, std::span<const py::RuntimeValue> args) {
    GroupKey key = std::int64_t{0};
    if (!args.empty()) {
        const std::optional<GroupKey> given = group_key(args[0]);
        if (!given) return index_failure();
        key = *given;
    }
    auto span = match_span(match, key);
    if (!span) return std::unexpected(as_runtime_exception(span.error()));
    return *span;
}

py::RuntimeResult group_attribute(const MatchData& match, std::span<const py::RuntimeValue> args) {
    // Zero or one key gives the bare text, not a tuple of one: group(1) may give "a" where
    // group(1, 2) gives ("a", "b").
    if (args.empty()) return match_group_value(match, py::int_value(0));
    if (args.size() == 1) return match_group_value(match, args[0]);
    std::vector<py::RuntimeValue> texts;
    texts.reserve(args.size());
    for (const py::RuntimeValue& key : args) {
        py::RuntimeResult text = match_group_value(match, key);
        if (!text) return text;
        texts.push_back(std::move(*text));
    }
    return py::new_tuple_value(std::move(texts));
}

py::RuntimeResult groups_attribute(const MatchData& match, std::span<const py::RuntimeValue> args) {
    // The default may be of any kind, since it is not checked. It is kept as one local value and
    // cloned again for each empty entry: if group 2 of 3 took no part, groups("-") may give ("a",
    // "-", "c").
    const py::RuntimeValue fill = args.empty() ? py::none_value() : py::value_clone(args[0]);
    std::vector<py::RuntimeValue> items;
    items.reserve(match.group_count());
    for (const std::optional<std::string>& text : match_groups(match))
        items.push_back(text ? py::new_str_value(*text) : py::value_clone(fill));
    return py::new_tuple_value(std::move(items));
}

}  // namespace

py::RuntimeResult match_group_value(const MatchData& match, const py::RuntimeValue& key) {
    const std::optional<GroupKey> group = group_key(key);
    if (!group) return index_failure();
    auto text = match_group(match, *group);
    if (!text) return std::unexpected(as_runtime_exception(text.error()));
    return text_or_none(*text);
}

// The caller must already know that the value is a match, since match_of is applied without
// testing the kind.
py::RuntimeResult match_item(const py::RuntimeValue& match, const py::RuntimeValue& key) {
    return match_group_value(match_of(match), key);
}

py::RuntimeResult match_attribute(const py::RuntimeValue& match_value, std::string_view name,
                                  std::span<const py::RuntimeValue> args) {
    const MatchData& match = match_of(match_value);
    if (name == "group") return group_attribute(match, args);
    if (name == "groups") return groups_attribute(match, args);
    if (name == "start" || name == "end" || name == "span") {
        // One lookup serves all three names, so they accept the same keys and fail alike. For a
        // group over characters 2 to 5, start gives 2, end gives 5 and span gives (2, 5).
        auto span = group_span(match, args);
        if (!span) return std::unexpected(std::move(span.error()));
        if (name == "start") return py::int_value(span->first);
        if (name == "end") return py::int_value(span->second);
        return py::new_tuple_value({py::int_value(span->first), py::int_value(span->second)});
    }
    return py::raise(py::ExceptionKind::Unsupported, "Match." + std::string(name));
}

}  // namespace ko::pyre
