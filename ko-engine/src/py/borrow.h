// Borrow flags of the mutable boxes (list, set, dict).
//
// A reader holds the flag above 0 for the duration of a read, a writer holds it
// at -1 for the duration of a change. No operation runs code that could write
// to a box while it holds a borrow of it, so a conflict is a bug in the runtime
// and is reported as a broken invariant (std::logic_error), never as a
// RuntimeException.
#pragma once

#include <cstdint>

#include "py/value.h"

namespace ko::py {

// A box whose contents change in place and are seen through every reference.
struct MutableBox : Box {
    std::int64_t borrow = 0;  // 0 free, n > 0 held by n readers, -1 held by one writer
};

// Holds a reader borrow for its lifetime.
class ReadBorrow {
  public:
    explicit ReadBorrow(MutableBox& box);
    ~ReadBorrow() { --box_.borrow; }
    ReadBorrow(const ReadBorrow&) = delete;
    ReadBorrow& operator=(const ReadBorrow&) = delete;

  private:
    MutableBox& box_;
};

// Holds the writer borrow for its lifetime.
class WriteBorrow {
  public:
    explicit WriteBorrow(MutableBox& box);
    ~WriteBorrow() { box_.borrow = 0; }
    WriteBorrow(const WriteBorrow&) = delete;
    WriteBorrow& operator=(const WriteBorrow&) = delete;

  private:
    MutableBox& box_;
};

}  // namespace ko::py
