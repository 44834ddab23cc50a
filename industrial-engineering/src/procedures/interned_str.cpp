#include "procedures/interned_str.h"

#include <cstdint>
#include <unordered_map>

#include "py/str_value.h"

namespace ie::procedures {

namespace {

struct TextKey {
    const char* data;
    std::size_t size;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        return std::hash<const void*>()(k.data) ^ (k.size * 0x9E3779B97F4A7C15ULL);
    }
};

}  // namespace

ko::py::RuntimeValue interned_str(std::string_view text) {
    // Per thread: runtime values never leave the thread that made them.
    thread_local std::unordered_map<TextKey, ko::py::RuntimeValue, TextKeyHash> strs;
    auto [it, added] = strs.try_emplace(TextKey{text.data(), text.size()});
    if (added) it->second = ko::py::new_str_value(text);
    return it->second;
}

}  // namespace ie::procedures
