#include "procedures/interned_str.h"

#include <utility>
#include <vector>

#include "py/str_value.h"

namespace ie::procedures {

namespace detail {
constinit thread_local InternedSlot* interned_slots = nullptr;
constinit thread_local int interned_shift = 64;
}  // namespace detail

namespace {

using detail::InternedSlot;

// The owner of one thread's table; it publishes the slots through the
// constant-initialised pointer the inline lookup reads. The texts are a few
// hundred constants, so the table stays small; it doubles when half full,
// which keeps probes short.
class StrTable {
  public:
    StrTable() { publish(); }
    ~StrTable() {
        detail::interned_slots = nullptr;
        gone = true;
    }
    StrTable(const StrTable&) = delete;
    StrTable& operator=(const StrTable&) = delete;

    ko::py::RuntimeValue get(std::string_view text) {
        for (std::size_t i = home(text);; i = (i + 1) & mask()) {
            const InternedSlot& slot = slots_[i];
            if (!slot.data) return add(text);
            if (slot.data == text.data() && slot.size == text.size()) return slot.value;
        }
    }

    // Set once the thread's table is destroyed: lookups from later thread-exit
    // code make their own strs.
    static constinit thread_local bool gone;

  private:
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(std::string_view text) const { return detail::interned_home(text, shift_); }

    ko::py::RuntimeValue add(std::string_view text) {
        if ((filled_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(text);
        while (slots_[i].data)
            i = (i + 1) & mask();
        slots_[i] = InternedSlot{text.data(), text.size(), ko::py::new_str_value(text)};
        ++filled_;
        return slots_[i].value;
    }

    void grow() {
        std::vector<InternedSlot> old =
            std::exchange(slots_, std::vector<InternedSlot>(slots_.size() * 2));
        --shift_;
        for (InternedSlot& slot : old) {
            if (!slot.data) continue;
            std::size_t i = home(std::string_view(slot.data, slot.size));
            while (slots_[i].data)
                i = (i + 1) & mask();
            slots_[i] = std::move(slot);
        }
        publish();
    }

    void publish() {
        detail::interned_slots = slots_.data();
        detail::interned_shift = shift_;
    }

    static constexpr int kFirstBits = 6;  // 64 slots: room for every name of a few capabilities
    std::vector<InternedSlot> slots_ = std::vector<InternedSlot>(std::size_t{1} << kFirstBits);
    int shift_ = 64 - kFirstBits;
    std::size_t filled_ = 0;
};

constinit thread_local bool StrTable::gone = false;

}  // namespace

ko::py::RuntimeValue detail::interned_str_slow(std::string_view text) {
    // A text without an address (an empty view) has no place in the table.
    if (StrTable::gone || !text.data()) return ko::py::new_str_value(text);
    // Per thread: runtime values never leave the thread that made them.
    thread_local StrTable strs;
    return strs.get(text);
}

}  // namespace ie::procedures
