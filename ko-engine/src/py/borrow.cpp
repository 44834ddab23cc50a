/*
 * Takes a box's reader or writer borrow; a conflict throws before the flag changes, so the current
 * holder's count stays right.
 */
#include "py/borrow.h"

#include <stdexcept>

namespace ko::py {

ReadBorrow::ReadBorrow(MutableBox& box) : box_(box) {
    if (box_.borrow < 0) throw std::logic_error("runtime: read of a box that is being written");
    ++box_.borrow;
}

WriteBorrow::WriteBorrow(MutableBox& box) : box_(box) {
    if (box_.borrow != 0) throw std::logic_error("runtime: write to a box that is borrowed");
    box_.borrow = -1;
}

}  // namespace ko::py
