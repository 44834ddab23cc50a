// A figure's pixels as a texture of the window's drawing context. Textures
// are made and freed only on the main thread, while that context is current.
#pragma once

#include <memory>
#include <vector>

#include "compute/figure_rasterizer.h"
#include "state/app_state.h"

namespace korvel::desktop {

// The straight-alpha pixels as they come (the toolkit's renderer blends
// straight alpha): linear filtering, clamped edges, no mipmaps. Nothing for
// a figure without pixels, which keeps its place without a texture.
[[nodiscard]] std::unique_ptr<FigureTexture> upload_figure(const FigurePixels* pixels);

// Every figure of a message as a page entry, in order.
[[nodiscard]] std::vector<ShownFigure> upload_figures(std::vector<FigureImage> figures);

}  // namespace korvel::desktop
