// A word typed into a text input read as something that grows letter by
// letter: the plotted output over the length of the word's prefix (a line for
// one such input, a grid over both prefix lengths for two).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// A given "text" input holding a word of 3 to 400 letters and blanks.
struct LetterTextInput {
    std::string name;
    std::string text;
    std::size_t count = 0;  // characters
};

// The first two given inputs declared "text" whose text is 3 to 400
// characters, each an ASCII letter, a blank or alphabetic from U+00AA up.
[[nodiscard]] std::vector<LetterTextInput> letter_text_inputs(const FigureContext& context);

// About m prefix lengths of a word of n characters, evenly spread from 1 to
// n, none twice: all of them when m >= n, just n when m <= 1.
[[nodiscard]] std::vector<std::size_t> prefix_lengths(std::size_t n, std::size_t m);

// The prefix of each length, showing its last 6 characters at most.
[[nodiscard]] std::vector<std::string> prefix_labels(const std::vector<std::size_t>& lengths,
                                                     std::string_view text);

// The prefix line (one letter text input) or grid (two); nothing when there
// is no such input, nothing is plotted, or the prefixes do not move the output.
[[nodiscard]] std::optional<FigureDraft> prefix_figure(FigureRunner& runner,
                                                       const pack::EnginePack& model,
                                                       std::string_view key,
                                                       const FigureContext& context);

}  // namespace ko::figures
