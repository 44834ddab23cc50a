// The card style of the central page: 16 points of margin inside, corners of
// 10, the palette's card fill and a 1-point border, as wide as its column and
// as tall as its contents.
#pragma once

#include <imgui.h>

#include "shell/palette.h"

namespace korvel::desktop {

inline constexpr float CARD_MARGIN = 16.0F;
inline constexpr float CARD_RADIUS = 10.0F;

// A card from the cursor, `width` points wide; its contents are drawn in the
// scope of the object. Labels wrap at the inner width.
class Card {
  public:
    Card(const Palette& palette, float width);
    ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    // The width inside the margins, for contents that take the whole card.
    [[nodiscard]] float inner_width() const { return width_ - 2.0F * CARD_MARGIN; }

  private:
    ImDrawListSplitter splitter_;
    ImVec2 start_;
    float width_;
    Rgba fill_;
    Rgba border_;
};

}  // namespace korvel::desktop
