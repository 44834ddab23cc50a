/*
 * Ranks readings for sorting, with the key settling equal scores.
 */
#include "ask/reading.h"

namespace ko::ask {

bool reads_before(const Reading& a, const Reading& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.key < b.key;
}

}  // namespace ko::ask
