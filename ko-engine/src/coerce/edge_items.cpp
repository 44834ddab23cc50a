#include "coerce/edge_items.h"

#include "pyfmt/string_repr.h"
#include "pyre/compiled_pattern.h"
#include "pyre/match_data.h"
#include "pyre/matching.h"
#include "pyre/split_sub.h"
#include "unicode/trim.h"

namespace ko::coerce {

namespace {

// The runtime's pattern syntax (Python's); "–" is U+2013 EN DASH, "−" U+2212
// MINUS SIGN. U+2212 may sign a weight but does not join two names.
constexpr std::string_view EDGE_SEPARATOR = R"([;,]\s*)";
constexpr std::string_view EDGE_DASH_FORM =
    "\\s*([^\\s\\-\u2013]+)\\s*[-\u2013]\\s*([^\\s\\-\u2013]+)"
    "(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
constexpr std::string_view EDGE_SPACE_FORM =
    "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";

const CoerceError MISMATCH{};

// The groups that took part in a whole-piece match of `pattern`, as Text items;
// an empty list when the pattern does not match the piece.
std::expected<EdgeItems, CoerceError> match_edge(const pyre::CompiledPattern& pattern,
                                                 std::string_view piece) {
    auto match = pyre::re_dispatch(pattern, pyre::MatchMethod::Fullmatch, piece, 0);
    if (!match) return std::unexpected(MISMATCH);
    EdgeItems items;
    if (!*match) return items;
    for (std::optional<std::string>& group : pyre::match_groups(**match))
        if (group) items.push_back(GivenValue::text(std::move(*group)));
    return items;
}

}  // namespace

std::expected<std::vector<EdgeItems>, CoerceError> edge_text_tuples(std::string_view text,
                                                                    std::string_view symbol) {
    auto separator = pyre::re_compile(EDGE_SEPARATOR, 0);
    auto dash_form = pyre::re_compile(EDGE_DASH_FORM, 0);
    auto space_form = pyre::re_compile(EDGE_SPACE_FORM, 0);
    if (!separator || !dash_form || !space_form) return std::unexpected(MISMATCH);

    auto pieces = pyre::re_split(**separator, unicode::trim_white_space(text), 0);
    if (!pieces) return std::unexpected(MISMATCH);
    std::vector<EdgeItems> tuples;
    for (const std::optional<std::string>& piece : *pieces) {
        // The separator has no groups, so every entry is a piece of text.
        if (!piece) return std::unexpected(MISMATCH);
        std::string_view trimmed = unicode::trim_white_space(*piece);
        if (trimmed.empty()) continue;
        auto items = match_edge(**dash_form, *piece);
        if (!items) return std::unexpected(items.error());
        if (items->empty()) {
            items = match_edge(**space_form, *piece);
            if (!items) return std::unexpected(items.error());
        }
        if (items->empty()) {
            std::string message(symbol);
            message += ": cannot read the edge ";
            message += pyfmt::string_repr(trimmed);
            message += "; write 'A-B 4' or 'A B 4'";
            return std::unexpected(CoerceError{std::move(message)});
        }
        tuples.push_back(std::move(*items));
    }
    return tuples;
}

}  // namespace ko::coerce
