#include "procedures/interned_str.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "py/str_value.h"

namespace ie::procedures {

namespace {

// The str values of one thread, by the address and length of their text. Open
// addressing over a power-of-two table probed one slot at a time: every result
// looks up its names here, and a hash map's bucket index costs a division where
// this costs a multiply and a shift. The texts are a few hundred constants, so
// the table stays small; it doubles when half full, which keeps probes short.
class StrTable {
  public:
    // A new reference to the str of `text`, made on its first lookup.
    ko::py::RuntimeValue get(std::string_view text) {
        for (std::size_t i = home(text);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (!slot.filled) return add(text);
            if (slot.data == text.data() && slot.size == text.size()) return slot.value;
        }
    }

  private:
    struct Slot {
        const char* data = nullptr;
        std::size_t size = 0;
        ko::py::RuntimeValue value;
        bool filled = false;
    };

    // Fibonacci hashing: the high bits of the product mix every bit of the key.
    std::size_t home(std::string_view text) const {
        const auto address = reinterpret_cast<std::uintptr_t>(text.data());
        return ((address ^ (text.size() << 48)) * 0x9E3779B97F4A7C15ULL) >> shift_;
    }

    // The first lookup of `text`: makes its str, in a table grown first if needed.
    [[gnu::noinline]] ko::py::RuntimeValue add(std::string_view text) {
        if ((filled_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(text);
        while (slots_[i].filled)
            i = (i + 1) & mask_;
        slots_[i] = Slot{text.data(), text.size(), ko::py::new_str_value(text), true};
        ++filled_;
        return slots_[i].value;
    }

    void grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
        mask_ = slots_.size() - 1;
        --shift_;
        for (Slot& slot : old) {
            if (!slot.filled) continue;
            std::size_t i = home(std::string_view(slot.data, slot.size));
            while (slots_[i].filled)
                i = (i + 1) & mask_;
            slots_[i] = std::move(slot);
        }
    }

    static constexpr int kFirstBits = 6;  // 64 slots: room for every name of a few capabilities

    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kFirstBits);
    std::size_t mask_ = slots_.size() - 1;
    int shift_ = 64 - kFirstBits;
    std::size_t filled_ = 0;
};

}  // namespace

ko::py::RuntimeValue interned_str(std::string_view text) {
    // Per thread: runtime values never leave the thread that made them.
    thread_local StrTable strs;
    return strs.get(text);
}

}  // namespace ie::procedures
