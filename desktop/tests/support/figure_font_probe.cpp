// A separate process for the figure font checks, since the font set-up is made
// once per process: draws a line of text in each generic family and prints a
// digest of the pixels. "without-faces" withholds the carried faces.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "compute/figure_rasterizer.h"

int main(int argc, char** argv) {
    using namespace korvel::desktop;
    if (argc > 1 && std::string_view(argv[1]) == "without-faces") figure_font_db({});
    std::uint64_t digest = 14695981039346656037ull;  // FNV-1a
    for (const char* family : {"sans-serif", "serif", "monospace", "system-ui, sans-serif"}) {
        const std::string svg =
            std::string(
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 520 340" width="520" height="340">)") +
            R"(<text x="20" y="100" font-size="40" style="font-family:)" + family +
            R"(" font-weight="600">Queue 42 &#x3bb;</text></svg>)";
        const auto pixels = rasterize_figure(svg, false, 1.0f);
        if (!pixels) return 1;
        for (const std::uint8_t byte : pixels->rgba)
            digest = (digest ^ byte) * 1099511628211ull;
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    return 0;
}
