#include "figures/figure_colours.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "figures/figure_document.h"

namespace ko::figures {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb rgb(std::string_view hex) {
    const auto channel = [&](std::size_t at) { return std::stoi(std::string(hex.substr(at, 2)), nullptr, 16); };
    return {static_cast<double>(channel(1)), static_cast<double>(channel(3)), static_cast<double>(channel(5))};
}

double luminance(Rgb c) {
    const auto linear = [](double channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// `top` at `alpha` over `beneath`, each channel rounded as a canvas holds it.
Rgb over(Rgb top, double alpha, Rgb beneath) {
    const auto mix = [&](double t, double b) { return std::round(t * alpha + b * (1.0 - alpha)); };
    return {mix(top.r, beneath.r), mix(top.g, beneath.g), mix(top.b, beneath.b)};
}

const FigureColour& colour(std::string_view name) {
    for (const FigureColour& c : FIGURE_COLOURS)
        if (c.name == name) return c;
    ADD_FAILURE() << "no colour " << name;
    return FIGURE_COLOURS.front();
}

std::string_view in(const FigureColour& c, FigureTheme theme) {
    return theme == FigureTheme::light ? c.light : c.dark;
}

constexpr FigureTheme THEMES[] = {FigureTheme::light, FigureTheme::dark};

TEST(FigureColours, EachLightValueNamesOneColour) {
    std::set<std::string_view> lights;
    for (const FigureColour& c : FIGURE_COLOURS) {
        EXPECT_TRUE(lights.insert(c.light).second) << c.light;
        for (std::string_view value : {c.light, c.dark}) {
            ASSERT_EQ(value.size(), 7u) << value;
            EXPECT_EQ(value[0], '#');
            for (char d : value.substr(1)) EXPECT_TRUE(std::isxdigit(d) && !std::isupper(d)) << value;
        }
    }
}

// The stylesheet writes no colour of its own: each one is a light value of
// the table, and the dark theme's stylesheet holds its dark value in its place.
TEST(FigureColours, TheStylesheetTakesEveryColourFromTheTable) {
    const std::string light = "<style>" + std::string(FIGURE_STYLESHEET) + "</style>";
    const std::string dark = themed_figures(light, FigureTheme::dark);
    ASSERT_EQ(dark.size(), light.size());
    std::size_t colours = 0;
    for (std::size_t at = light.find('#'); at != std::string::npos; at = light.find('#', at + 1)) {
        const std::string_view written = std::string_view(light).substr(at, 7);
        const FigureColour* found = nullptr;
        for (const FigureColour& c : FIGURE_COLOURS)
            if (c.light == written) found = &c;
        ASSERT_NE(found, nullptr) << written;
        EXPECT_EQ(std::string_view(dark).substr(at, 7), found->dark);
        ++colours;
    }
    EXPECT_GE(colours, 30u);
}

TEST(ThemedFigures, RewritesTheColoursOfEveryStylesheetAndNothingElse) {
    const struct {
        std::string_view text, dark;
    } rows[] = {
        // An alpha pair after a colour is kept.
        {"<style>.g{stroke:#8a879455}</style>", "<style>.g{stroke:#a19eac55}</style>"},
        // A dark value that is another colour's light value is not read again.
        {"<style>.h{fill:#0b0a0f}.c{fill:#ffffff}</style>", "<style>.h{fill:#ffffff}.c{fill:#1d1c25}</style>"},
        // A text that looks like a colour stays as typed.
        {"<title>#8a8794</title><style>.f{stroke:#8a8794}</style><text>#5c5967</text>",
         "<title>#8a8794</title><style>.f{stroke:#a19eac}</style><text>#5c5967</text>"},
        // Two documents on one JSON line, each stylesheet rewritten.
        {R"([{"svg":"<svg><style>.t{fill:#5c5967}</style></svg>"},{"svg":"<svg><style>.t{fill:#2e2c38}</style></svg>"}])",
         R"([{"svg":"<svg><style>.t{fill:#b9b6c4}</style></svg>"},{"svg":"<svg><style>.t{fill:#e8e6ef}</style></svg>"}])"},
        // Colours the table does not hold, short ones and a stylesheet never closed stay.
        {"<style>.x{fill:#123456;stroke:#8a8}</style>", "<style>.x{fill:#123456;stroke:#8a8}</style>"},
        {"<style>.t{fill:#5c5967}", "<style>.t{fill:#5c5967}"},
        {"[]", "[]"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(themed_figures(std::string(row.text), FigureTheme::dark), row.dark);
        EXPECT_EQ(themed_figures(std::string(row.text), FigureTheme::light), row.text);
    }
}

// Texts at 4.5:1 and value marks at 3:1 against the card, in either theme.
TEST(FigureColours, TextsAndMarksStandOutFromTheCard) {
    for (FigureTheme theme : THEMES) {
        SCOPED_TRACE(theme == FigureTheme::light ? "light" : "dark");
        const Rgb card = rgb(in(colour("card"), theme));
        for (std::string_view text : {"muted", "strong", "answer", "cell_ink", "value"})
            EXPECT_GE(contrast(rgb(in(colour(text), theme)), card), 4.5) << text;
        for (std::string_view mark : {"grey", "pink", "green", "purple", "orange"})
            EXPECT_GE(contrast(rgb(in(colour(mark), theme)), card), 3.0) << mark;
    }
}

// A cell's value is written on the cell at any of its opacities (0.12 to
// 0.90 of the cell colour over the card); a truth table's value on its
// translucent cell (the bar fills at alpha 0x99 and 0x73).
TEST(FigureColours, CellTextsReadOnEveryCell) {
    for (FigureTheme theme : THEMES) {
        SCOPED_TRACE(theme == FigureTheme::light ? "light" : "dark");
        const Rgb card = rgb(in(colour("card"), theme));
        const Rgb ink = rgb(in(colour("cell_ink"), theme));
        for (std::string_view hue : {"pink", "purple"})
            for (int percent = 12; percent <= 90; ++percent)
                EXPECT_GE(contrast(ink, over(rgb(in(colour(hue), theme)), percent / 100.0, card)), 4.5)
                    << hue << " at " << percent << " %";
        const Rgb strong = rgb(in(colour("strong"), theme));
        EXPECT_GE(contrast(strong, over(rgb(in(colour("pink"), theme)), 0x99 / 255.0, card)), 4.5);
        EXPECT_GE(contrast(strong, over(rgb(in(colour("grey"), theme)), 0x73 / 255.0, card)), 4.5);
    }
}

// Each whole figure kept in data/ beside the same figure as the dark window
// draws it (".dark.svg"), which the probe's tests judge for contrast as they
// judge the light one. Set KO_UPDATE_GOLDEN=1 to write them anew.
TEST(ThemedFigures, TheKeptFiguresInTheDarkTheme) {
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KO_TEST_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".svg" || name.ends_with(".dark.svg")) continue;
        std::ifstream light_file(entry.path());
        std::stringstream light;
        light << light_file.rdbuf();
        const std::string dark = themed_figures(light.str(), FigureTheme::dark);
        std::filesystem::path dark_path = entry.path();
        dark_path.replace_extension(".dark.svg");
        if (std::getenv("KO_UPDATE_GOLDEN")) std::ofstream(dark_path) << dark;
        std::ifstream dark_file(dark_path);
        ASSERT_TRUE(dark_file) << dark_path;
        std::stringstream kept_dark;
        kept_dark << dark_file.rdbuf();
        EXPECT_EQ(dark, kept_dark.str()) << name;
        ++kept;
    }
    EXPECT_GE(kept, 7u);
}

// CIE L*a*b* of an sRGB colour (D65).
std::array<double, 3> lab(Rgb c) {
    const auto linear = [](double channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

// The series and the marker are told apart by colour alone, in either theme.
TEST(FigureColours, TheSeriesAndTheMarkerStayApart) {
    constexpr std::string_view drawn[] = {"pink", "green", "purple", "grey", "orange"};
    for (FigureTheme theme : THEMES)
        for (std::size_t i = 0; i < std::size(drawn); ++i)
            for (std::size_t j = i + 1; j < std::size(drawn); ++j) {
                const auto a = lab(rgb(in(colour(drawn[i]), theme)));
                const auto b = lab(rgb(in(colour(drawn[j]), theme)));
                EXPECT_GE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 40.0)
                    << drawn[i] << " and " << drawn[j];
            }
}

}  // namespace
}  // namespace ko::figures
