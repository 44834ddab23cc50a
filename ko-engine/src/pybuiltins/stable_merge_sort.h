// A stable merge sort that stays within its range whatever the comparator says.
//
// The runtime's comparisons can fail, and a failed comparison counts as "not
// less", so the order handed to the sort need not be a strict weak ordering.
// std::sort and std::stable_sort assume one (their unguarded inner loops may
// then run off the range); this sort only ever compares elements it holds
// indexes for, so an inconsistent comparator gives some permutation, never a
// fault.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace ko::pybuiltins::detail {

// Runs at or below this length are sorted by guarded insertion.
inline constexpr std::size_t INSERTION_RUN = 16;

// Sorts `items` stably: `less(a, b)` true means a goes before b.
template <class T, class Less>
void stable_merge_sort(std::vector<T>& items, Less less) {
    const std::size_t n = items.size();
    if (n < 2) return;
    // Guarded insertion sort of each run.
    for (std::size_t lo = 0; lo < n; lo += INSERTION_RUN) {
        const std::size_t hi = lo + INSERTION_RUN < n ? lo + INSERTION_RUN : n;
        for (std::size_t i = lo + 1; i < hi; ++i) {
            T moving = std::move(items[i]);
            std::size_t j = i;
            while (j > lo && less(moving, items[j - 1])) {
                items[j] = std::move(items[j - 1]);
                --j;
            }
            items[j] = std::move(moving);
        }
    }
    // Bottom-up merges of neighbouring runs; the left element wins ties.
    std::vector<T> buffer(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (std::size_t width = INSERTION_RUN; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = lo + width < n ? lo + width : n;
            const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            std::size_t a = lo;
            std::size_t b = mid;
            std::size_t out = lo;
            while (a < mid && b < hi) {
                if (less((*from)[b], (*from)[a])) {
                    (*to)[out++] = std::move((*from)[b++]);
                } else {
                    (*to)[out++] = std::move((*from)[a++]);
                }
            }
            while (a < mid)
                (*to)[out++] = std::move((*from)[a++]);
            while (b < hi)
                (*to)[out++] = std::move((*from)[b++]);
        }
        std::swap(from, to);
    }
    if (from != &items) items = std::move(*from);
}

}  // namespace ko::pybuiltins::detail
