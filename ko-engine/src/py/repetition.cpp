#include "py/repetition.h"

namespace ko::py {

namespace {

// The most memory one allocation may ask for: the user address space of a
// 64-bit machine (2^56 bytes with five-level page tables). Larger requests can
// never succeed, so they are refused without asking the allocator (whose
// failure would otherwise depend on the allocator in use).
constexpr std::size_t MAX_ALLOCATION_BYTES = std::size_t{1} << 56;

}  // namespace

std::optional<std::size_t> repeated_size(std::size_t unit, std::int64_t times,
                                         std::size_t item_bytes, std::size_t max_items) {
    std::size_t total = 0;
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(unit, static_cast<std::uint64_t>(times), &total))
        return std::nullopt;
    if (total > max_items) return std::nullopt;
    if (__builtin_mul_overflow(total, item_bytes, &bytes)) return std::nullopt;
    if (bytes > MAX_ALLOCATION_BYTES) return std::nullopt;
    return total;
}

std::unexpected<RuntimeException> repetition_too_large() {
    return raise(ExceptionKind::Unsupported, "a repetition too large for memory");
}

}  // namespace ko::py
