// Random texts for the readers' fuzz passes: random bytes, random code points
// and pieces the readers treat specially, in about equal shares.
#pragma once

#include <cstddef>
#include <random>
#include <span>
#include <string>

#include "unicode/utf8.h"

namespace ko::coerce::testing {

inline std::string random_text(std::mt19937& rng, std::span<const std::string> specials,
                               int max_pieces) {
    std::uniform_int_distribution<int> length(0, max_pieces);
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> special(0, specials.size() - 1);
    std::uniform_int_distribution<char32_t> code_point(0, 0x10FFFF);
    std::string text;
    for (int n = length(rng); n > 0; --n) {
        switch (pick(rng)) {
            case 0:
                text += static_cast<char>(byte(rng));
                break;
            case 1:
                unicode::append_utf8(text, code_point(rng));
                break;
            default:
                text += specials[special(rng)];
        }
    }
    return text;
}

}  // namespace ko::coerce::testing
