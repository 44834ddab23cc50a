// What the reader reads from the model's own texts (an input's meaning, an
// output's description), kept per thread: the model's few hundred texts are
// read again for every number of every question, and a read tokenizes.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "pack/text_map.h"

namespace ko::ask {

// The read of `text`, made once by `read(text)`. Valid until the next call on
// the same table: a table is emptied when it grows past any model's texts,
// so that a reader of many models keeps a bounded memory.
template <class T, class Read>
const T& remembered(pack::TextMap<T>& table, std::string_view text, Read&& read) {
    if (const auto known = table.find(text); known != table.end()) return known->second;
    if (table.size() >= 4096) table.clear();
    T value = std::forward<Read>(read)(text);
    return table.emplace(std::string(text), std::move(value)).first->second;
}

}  // namespace ko::ask
