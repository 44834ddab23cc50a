// Str values of the constant names the procedures use (output names, input
// names), made once per thread and shared by every result, as a compiled
// program shares its string constants. A str is immutable, so sharing one box
// changes nothing a procedure can see but the allocations saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "py/value.h"

namespace ie::procedures {

namespace detail {

// One entry of this thread's table: a text by its address and length, and its str.
struct InternedSlot {
    const char* data = nullptr;
    std::size_t size = 0;
    ko::py::RuntimeValue value;
};

// This thread's table, open addressing over a power of two slots: null until
// the first lookup (and again once the thread's table is gone). Constant
// initialised, so reading them needs no guard.
extern constinit thread_local InternedSlot* interned_slots;
extern constinit thread_local int interned_shift;

// Fibonacci hashing: the high bits of the product mix every bit of the key.
[[nodiscard]] inline std::size_t interned_home(std::string_view text, int shift) {
    const auto address = reinterpret_cast<std::uintptr_t>(text.data());
    return ((address ^ (text.size() << 48)) * 0x9E3779B97F4A7C15ULL) >> shift;
}

// The lookup past the first probe: further probes, the first str of a text,
// the table's first making and its growth.
[[nodiscard]] ko::py::RuntimeValue interned_str_slow(std::string_view text);

}  // namespace detail

// A new reference to this thread's str value of `text`, which must lie in
// static storage (a literal, or a name of the capability table): texts are
// told apart by their address and length. Every result looks up its names
// here, so the lookup of a text met before is inline.
[[nodiscard]] inline ko::py::RuntimeValue interned_str(std::string_view text) {
    if (const detail::InternedSlot* slots = detail::interned_slots; slots && text.data()) {
        const std::size_t mask = (std::size_t{1} << (64 - detail::interned_shift)) - 1;
        for (std::size_t i = detail::interned_home(text, detail::interned_shift); slots[i].data;
             i = (i + 1) & mask)
            if (slots[i].data == text.data() && slots[i].size == text.size()) return slots[i].value;
    }
    return detail::interned_str_slow(text);
}

}  // namespace ie::procedures
