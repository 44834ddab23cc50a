#include "compute/figure_rasterizer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

#include "compute/embedded_fonts.h"
#include "compute/svg_limits.h"

namespace ko::desktop {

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

void figure_font_db() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* domain : {"librsvg", "Pango", "GLib", "GLib-GObject", "Rsvg"})
            g_log_set_handler(domain,
                              static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR),
                              discard_log, nullptr);
        FcConfig* config = FcConfigCreate();
        for (const EmbeddedFont& font : figure_fonts())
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

std::string dark_palette(std::string text) {
    static constexpr std::pair<std::string_view, std::string_view> GREYS[] = {
        {"#85828f", "#b4b1bf"}, {"#7f7c8a", "#b9b6c4"}, {"#8a8794", "#a19eac"}};
    for (const auto& [light, dark] : GREYS)
        for (std::size_t at = 0; (at = text.find(light, at)) != std::string::npos; at += dark.size())
            text.replace(at, light.size(), dark);
    return text;
}

void unpremultiply(std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, std::uint8_t a) {
    if (a == 255) return;
    if (a == 0) {
        r = g = b = 0;
        return;
    }
    const double alpha = a / 255.0;
    for (std::uint8_t* c : {&r, &g, &b})
        *c = static_cast<std::uint8_t>(std::clamp(*c / alpha + 0.5, 0.0, 255.0));
}

std::optional<FigurePixels> rasterize_figure(std::string_view svg, bool dark, float scale) {
    if (svg.empty()) return std::nullopt;
    std::string text = limit_svg_geometry(svg);
    if (dark) text = dark_palette(std::move(text));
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
    Canvas canvas{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pixels.width),
                                             static_cast<int>(pixels.height))};
    if (cairo_surface_status(canvas.surface) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    // A scale of 0 cannot be inverted: such a canvas stays transparent.
    if (std::isfinite(scale) && scale != 0.0f) {
        cairo_t* cr = cairo_create(canvas.surface);
        cairo_scale(cr, scale, scale);
        const RsvgRectangle viewport{0, 0, doc_width, doc_height};
        const gboolean drawn = rsvg_handle_render_document(handle.handle, cr, &viewport, &error);
        cairo_destroy(cr);
        if (error) g_error_free(error);
        if (!drawn) return std::nullopt;
    }
    cairo_surface_flush(canvas.surface);

    const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    std::uint8_t* out = pixels.rgba.data();
    for (std::uint32_t y = 0; y < pixels.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (std::uint32_t x = 0; x < pixels.width; ++x, out += 4) {
            // Native-endian 0xAARRGGBB, premultiplied.
            const std::uint32_t p = row[x];
            std::uint8_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const std::uint8_t a = p >> 24;
            unpremultiply(r, g, b, a);
            out[0] = r;
            out[1] = g;
            out[2] = b;
            out[3] = a;
        }
    }
    return pixels;
}

}  // namespace ko::desktop
