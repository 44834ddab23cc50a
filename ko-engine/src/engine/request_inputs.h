// The inputs and limits of a compute or figure request, read from its JSON as
// the desktop's compute bridge reads them back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "coerce/given_value.h"
#include "json/value.h"

namespace ko::engine {

// The "inputs" of a request: an object's members, or an array of pairs, in
// order, at most `limit` of them. Every element makes an input: a pair's name
// is its first element when that is a string (else empty), its value the
// second element (null when the pair is shorter or no array). Anything else
// gives no inputs.
[[nodiscard]] std::vector<coerce::GivenInput> read_request_inputs(
    const json::Value& inputs, std::size_t limit = std::numeric_limits<std::size_t>::max());

// What a figure request carries.
struct FigureRequest {
    std::string key;                      // empty when absent or no string
    std::vector<coerce::GivenInput> inputs;  // at most MAX_FIGURE_INPUTS
    std::optional<std::string> target;
    std::optional<std::uint64_t> budget;  // a number written as digits only, within 64 bits
    std::optional<double> ms;             // a number that reads finite and above 0
    std::string cache_key;                // figure_request_key of the request
};

inline constexpr std::size_t MAX_FIGURE_INPUTS = 64;

[[nodiscard]] FigureRequest read_figure_request(const json::Value& request);

}  // namespace ko::engine
