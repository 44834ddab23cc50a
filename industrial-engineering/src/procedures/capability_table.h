// The capability table: for each of the model's 94 capabilities its key, its
// procedure body and the body's inputs in call order, each required or with the
// default an absent optional input takes. The dispatcher reads it for the first
// run of a body, and the outcome wrapper reads the same entry for the second
// run, so both runs see the same inputs and the same defaults.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// A body, called with one value per input of its entry in call order (moved
// from), on the calling thread.
using BodyCall = ko::py::RuntimeResult (*)(std::span<ko::py::RuntimeValue> args);

// What an input takes when the request leaves it out.
enum class InputDefault : std::uint8_t {
    Required,  // no default: the request must give it
    None,      // None
    Int,       // the int `int_default` (the kind is kept: 365, not 365.0)
    Float,     // the float `float_default`
    Str,       // a new str of `str_default`
};

struct InputSlot {
    std::string_view name;
    InputDefault fallback = InputDefault::Required;
    std::int64_t int_default = 0;
    double float_default = 0.0;
    std::string_view str_default;

    [[nodiscard]] constexpr bool required() const { return fallback == InputDefault::Required; }
};

// Short builders for the rows of the table (and for tests).
namespace input_slots {
constexpr InputSlot req(std::string_view name) {
    return InputSlot{name, InputDefault::Required, 0, 0.0, {}};
}
constexpr InputSlot or_none(std::string_view name) {
    return InputSlot{name, InputDefault::None, 0, 0.0, {}};
}
constexpr InputSlot or_int(std::string_view name, std::int64_t value) {
    return InputSlot{name, InputDefault::Int, value, 0.0, {}};
}
constexpr InputSlot or_float(std::string_view name, double value) {
    return InputSlot{name, InputDefault::Float, 0, value, {}};
}
constexpr InputSlot or_str(std::string_view name, std::string_view value) {
    return InputSlot{name, InputDefault::Str, 0, 0.0, value};
}
}  // namespace input_slots

// The most inputs a capability of the model has.
inline constexpr std::size_t MAX_INPUTS = 6;

struct CapabilityEntry {
    std::string_view key;
    BodyCall body = nullptr;  // nullptr until the capability's procedure is built
    std::array<InputSlot, MAX_INPUTS> slots{};
    std::uint8_t input_count = 0;

    [[nodiscard]] constexpr std::span<const InputSlot> inputs() const {
        return {slots.data(), input_count};
    }
};

// The number of capabilities of the model.
inline constexpr std::size_t CAPABILITY_COUNT = 94;

// Every entry, grouped by topic, sorted by key within a topic.
[[nodiscard]] std::span<const CapabilityEntry> capability_table();

// The entry whose key equals `key` byte for byte; nullptr for any other text.
[[nodiscard]] const CapabilityEntry* find_capability_entry(std::string_view key);

// A new value of an optional input's default (precondition: !slot.required()).
[[nodiscard]] ko::py::RuntimeValue default_value(const InputSlot& slot);

}  // namespace ie::procedures
