// The framed blocks of the central page. A card: 16 points of margin inside,
// corners of 10, the palette's card fill and a 1-point border, as wide as its
// column and as tall as its contents. Inset frames inside a card (the formula,
// each result row) are the same block in a style of their own.
#pragma once

#include <optional>

#include <imgui.h>

#include "theme/palette.h"

namespace korvel::desktop {

inline constexpr float CARD_MARGIN = 16.0F;
inline constexpr float CARD_RADIUS = 10.0F;

// How a framed block looks: the margin inside it, its corner radius, its fill
// and its 1-point border, if any.
struct FrameStyle {
    ImVec2 margin;
    float radius = 0.0F;
    Rgba fill;
    std::optional<Rgba> border;
};

// A framed block from the cursor, `width` points wide; its contents are drawn
// in the scope of the object. Labels wrap and items stretch to the inner width.
class Card {
  public:
    // In the card style.
    Card(const Palette& palette, float width);
    Card(const FrameStyle& style, float width);
    ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    // The width inside the margins, for contents that take the whole block.
    [[nodiscard]] float inner_width() const { return width_ - 2.0F * style_.margin.x; }

  private:
    ImDrawListSplitter splitter_;
    ImVec2 start_;
    float width_;
    FrameStyle style_;
};

}  // namespace korvel::desktop
