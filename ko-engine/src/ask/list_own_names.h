// The input a list's own name means: the name written right before the list,
// closed by "=", ":", "is", "are", "were", a verb stating the list ("takes")
// or by the list itself ("machine 2 times = [..]", "Times on machine 2: 2,
// 7, 4", "machine B times 2, 7, 4", "predicted values were 105, 108, 118").
// The name means an input by the words the model names it by, its symbol's
// pieces and the number or letter the input's own name numbers ("machine A"
// is machine 1); where the inputs differ by that number alone, a noun the
// capability never writes numbers them alike ("stage 2" is machine 2).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "ask/beside_number.h"
#include "ask/question_tokens.h"

namespace ko::ask {

struct ListOwnName {
    enum class Says {
        Nothing,  // no name is written right before the list ("with [..]")
        NoInput,  // a name whose words name no input ("observed = [..]")
        One,      // a name that fits exactly one of the candidates
        Several,  // a name that fits more than one of them ("values")
    };
    Says says = Says::Nothing;
    std::size_t input = 0;  // where it says one: an index of the capability's inputs
    // The words of the name no input is named by, as terms in byte order
    // ("predicted" of "predicted values").
    std::vector<std::string> unknown = {};
    // Closed by "=" or ":" rather than a verb or the list itself.
    bool marked = false;
    // Numbering one of the things the capability speaks of past its own
    // ("3rd machine times" where two machines are): a name of no input.
    bool numbers_none = false;
    // Numbering a thing the capability never writes ("stage 2 times"): a
    // number that tells the lists apart, so order can only go against it.
    bool numbers_foreign = false;
    // Where it does, the number written ("2" of "stage 2 times").
    std::size_t number = 0;
    // The word a colon closes, where no input is named by it ("errors" of
    // "Forecast errors:"): a title's head, when the capability or its
    // results are called by it.
    std::string title_head = {};
};

// What the name written right before the list starting at `first` says of
// which of `candidates` (indexes of the capability's inputs) it goes on.
[[nodiscard]] ListOwnName list_own_name(const QuestionTokens& tokens, std::size_t first,
                                        const InputNames& names,
                                        std::span<const std::size_t> candidates);

}  // namespace ko::ask
