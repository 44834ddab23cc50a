// One match as the engine reports it: a byte span for every group.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ko::pyre {

// A half-open range [start, end) of offsets into a subject text.
struct Span {
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

// A capturing group that has a name, and its number.
struct NamedGroup {
    std::string name;
    std::size_t number = 0;

    friend bool operator==(const NamedGroup&, const NamedGroup&) = default;
};

// An engine match record: groups[0] is the whole match (always present), then
// one entry per capturing group, empty when the group took no part. Offsets
// are bytes into the searched subject.
struct MatchRecord {
    std::vector<std::optional<Span>> groups;

    [[nodiscard]] Span whole() const { return *groups.front(); }
};

}  // namespace ko::pyre
