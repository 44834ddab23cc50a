// Size checks of repeated sequences ("ab" * n, [x] * n).
//
// No bound is set on a repetition's length; a result that the machine cannot
// hold fails as a runtime exception instead of escaping as std::bad_alloc or
// std::length_error, and the size computation itself never overflows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "py/exception.h"

namespace ko::py {

// The item count of `unit` items repeated `times` (> 0) times, or nothing when
// the count overflows, passes `max_items` (the container's max_size()) or needs
// more bytes (at `item_bytes` each) than one allocation can ever get.
[[nodiscard]] std::optional<std::size_t> repeated_size(std::size_t unit, std::int64_t times,
                                                       std::size_t item_bytes,
                                                       std::size_t max_items);

// Unsupported "a repetition too large for memory".
[[nodiscard]] std::unexpected<RuntimeException> repetition_too_large();

}  // namespace ko::py
