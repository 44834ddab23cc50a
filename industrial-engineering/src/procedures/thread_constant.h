// Per-thread constant tables of the procedures (control-chart factors, rule
// names): built by their builder on first use in a thread, kept for the
// thread's life, released when it ends. Runtime values never pass between
// threads, so each thread builds its own; a computation on a fresh worker
// builds the tables it uses again.
//
//   RuntimeResult build_d2_factors();
//   Val d2 = thread_constant<&build_d2_factors>();
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "procedures/val.h"
#include "py/exception.h"

namespace ie::procedures {

using ConstantBuilder = ko::py::RuntimeResult (*)();

namespace detail {

enum class SlotState : std::uint8_t { NotBuilt, Built, Destroyed };

// What one thread holds of one table: the builder's result (the table, or the
// exception the builder failed with). Marked destroyed before its content is
// released, when the thread ends.
template <ConstantBuilder Build>
struct ConstantSlot {
    // Trivially destructible, so it stays readable while the thread's other
    // slots are being destroyed.
    static inline thread_local constinit SlotState state = SlotState::NotBuilt;

    std::optional<ko::py::RuntimeResult> content;

    ~ConstantSlot() {
        state = SlotState::Destroyed;
        content.reset();
    }
};

}  // namespace detail

// A new reference to this thread's table, built on the first call in the
// thread; the builder's exception when it failed. Once the thread's slots are
// being destroyed, a call builds a table for the caller alone.
template <ConstantBuilder Build>
[[nodiscard]] Val thread_constant() {
    using Slot = detail::ConstantSlot<Build>;
    if (Slot::state == detail::SlotState::Destroyed) return Build();
    static thread_local Slot slot;
    if (Slot::state == detail::SlotState::NotBuilt) {
        slot.content = Build();
        Slot::state = detail::SlotState::Built;
    }
    return *slot.content;
}

}  // namespace ie::procedures
