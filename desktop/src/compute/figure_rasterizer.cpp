#include "compute/figure_rasterizer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

#include "compute/embedded_fonts.h"
#include "compute/svg_limits.h"
#include "figures/figure_colours.h"

namespace korvel::desktop {

namespace {

// The generic families and the last resort for any family no face carries.
constexpr std::string_view FONT_ALIASES = R"(<?xml version="1.0"?>
<fontconfig>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern"><edit name="family" mode="append_last"><string>DejaVu Sans</string></edit></match>
</fontconfig>
)";

// The rasteriser writes no messages: the libraries' warnings go nowhere.
void discard_log(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// A face from memory as a file fontconfig can open: an anonymous memory file,
// named through /proc, kept open for the life of the process.
void add_face(FcConfig* config, const EmbeddedFont& font) {
    const int fd = memfd_create(std::string(font.file).c_str(), 0);
    if (fd < 0) return;
    std::size_t written = 0;
    while (written < font.data.size()) {
        const ssize_t n = write(fd, font.data.data() + written, font.data.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
    std::string path = "/proc/self/fd/";
    path += std::to_string(fd);
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
}

struct Canvas {
    cairo_surface_t* surface;
    ~Canvas() { cairo_surface_destroy(surface); }
};

struct Handle {
    RsvgHandle* handle;
    ~Handle() {
        if (handle) g_object_unref(handle);
    }
};

// The document's size as the reader reports it: its width and height, else
// its view box.
std::pair<double, double> document_size(RsvgHandle* handle) {
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) return {w, h};
    gboolean has_width, has_height, has_viewbox;
    RsvgLength width, height;
    RsvgRectangle viewbox;
    rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &width, &has_height, &height,
                                         &has_viewbox, &viewbox);
    if (has_viewbox) return {viewbox.width, viewbox.height};
    return {0, 0};
}

}  // namespace

void figure_font_db(std::span<const EmbeddedFont> faces) {
    static std::once_flag once;
    std::call_once(once, [faces] {
        for (const char* domain : {"librsvg", "Pango", "GLib", "GLib-GObject", "Rsvg"})
            g_log_set_handler(domain,
                              static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR),
                              discard_log, nullptr);
        FcConfig* config = FcConfigCreate();
        for (const EmbeddedFont& font : faces)
            add_face(config, font);
        const std::string aliases(FONT_ALIASES);
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(aliases.c_str()),
                                       FcTrue);
        // Before any text is set: from here on every thread sees only these faces.
        FcConfigSetCurrent(config);
    });
}

std::uint32_t pixel_extent(double size, float scale) {
    const float scaled = std::ceil(static_cast<float>(size) * scale);
    std::uint32_t n;
    if (!(scaled > 0.0f))
        n = 0;
    else if (scaled >= 4294967296.0f)
        n = std::numeric_limits<std::uint32_t>::max();
    else
        n = static_cast<std::uint32_t>(scaled);
    return std::clamp<std::uint32_t>(n, 1, MAX_FIGURE_PIXELS);
}

namespace {

// One colour channel of a premultiplied pixel with straight alpha: copied at
// alpha 255, 0 at alpha 0 (no division by it), else c / (A / 255) + 0.5 in
// double, clamped and truncated.
constexpr std::uint8_t straight_channel(std::uint8_t c, std::uint8_t a) {
    if (a == 255) return c;
    if (a == 0) return 0;
    return static_cast<std::uint8_t>(std::clamp(c / (a / 255.0) + 0.5, 0.0, 255.0));
}

// Every (alpha, channel) pair worked out by the compiler, so converting a canvas
// of up to 16 million pixels costs three look-ups a pixel and no division.
using StraightTable = std::array<std::array<std::uint8_t, 256>, 256>;
constexpr StraightTable STRAIGHT = [] {
    StraightTable table{};
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            table[a][c] =
                straight_channel(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(a));
    return table;
}();

// Each native-endian premultiplied 0xAARRGGBB word of the canvas becomes the
// bytes R, G, B, A with straight alpha, in place.
void to_straight_rgba(std::vector<std::uint8_t>& canvas) {
    for (std::uint8_t* px = canvas.data(); px != canvas.data() + canvas.size(); px += 4) {
        std::uint32_t p;
        std::memcpy(&p, px, 4);
        const std::array<std::uint8_t, 256>& row = STRAIGHT[p >> 24];
        px[0] = row[(p >> 16) & 0xFF];
        px[1] = row[(p >> 8) & 0xFF];
        px[2] = row[p & 0xFF];
        px[3] = static_cast<std::uint8_t>(p >> 24);
    }
}

}  // namespace

void unpremultiply(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t a) {
    r = straight_channel(r, a);
    g = straight_channel(g, a);
    b = straight_channel(b, a);
}

std::optional<FigurePixels> rasterize_figure(std::string_view svg, bool dark, float scale) {
    if (svg.empty()) return std::nullopt;
    std::string text = limit_svg_geometry(svg);
    if (dark) text = ko::figures::themed_figures(std::move(text), ko::figures::FigureTheme::dark);
    figure_font_db();

    GError* error = nullptr;
    Handle handle{rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                            text.size(), &error)};
    if (error) g_error_free(error);
    if (!handle.handle) return std::nullopt;

    const auto [doc_width, doc_height] = document_size(handle.handle);
    FigurePixels pixels;
    pixels.width = pixel_extent(doc_width, scale);
    pixels.height = pixel_extent(doc_height, scale);
    // The canvas is the result's own buffer, zeroed (fully transparent), and
    // converted where it lies: one buffer of up to 64 MiB per figure rather
    // than a canvas and a copy, each touched afresh by every call.
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    const int stride = static_cast<int>(pixels.width) * 4;
    Canvas canvas{cairo_image_surface_create_for_data(pixels.rgba.data(), CAIRO_FORMAT_ARGB32,
                                                      static_cast<int>(pixels.width),
                                                      static_cast<int>(pixels.height), stride)};
    if (cairo_surface_status(canvas.surface) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    // A scale of 0 cannot be inverted: such a canvas stays transparent.
    if (std::isfinite(scale) && scale != 0.0f) {
        cairo_t* cr = cairo_create(canvas.surface);
        // cairo draws onto a surface it allocated itself, known to be clear,
        // with other operators than onto memory it is handed; clearing through
        // cairo marks this one clear as well, so the pixels stay exactly those
        // of a canvas cairo allocates.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_scale(cr, scale, scale);
        const RsvgRectangle viewport{0, 0, doc_width, doc_height};
        const gboolean drawn = rsvg_handle_render_document(handle.handle, cr, &viewport, &error);
        cairo_destroy(cr);
        if (error) g_error_free(error);
        if (!drawn) return std::nullopt;
    }
    cairo_surface_finish(canvas.surface);
    to_straight_rgba(pixels.rgba);
    return pixels;
}

}  // namespace korvel::desktop
