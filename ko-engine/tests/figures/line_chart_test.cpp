#include "figures/line_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "figure_test_support.h"
#include "figures/drawing_box.h"
#include "figures/text_boxes.h"

namespace ko::figures {
namespace {

using testing::count_of;
using Points = std::vector<std::optional<ChartPoint>>;

ChartSeries series_of(std::string name, const std::vector<double>& xs,
                      const std::vector<double>& ys) {
    ChartSeries series{std::move(name), {}};
    for (std::size_t i = 0; i < xs.size(); ++i)
        series.points.push_back(ChartPoint{xs[i], ys[i]});
    return series;
}

std::vector<double> range_of(double from, double step, std::size_t count) {
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(from + static_cast<double>(i) * step);
    return values;
}

LineChartFrame frame_over(double lo, double hi) {
    LineChartFrame frame;
    frame.x_lo = lo;
    frame.x_hi = hi;
    return frame;
}

// The y grid line of a tick at y and its label, as the frame writes them.
std::string y_tick(std::string_view y, std::string_view label) {
    char label_y[32];
    std::snprintf(label_y, sizeof label_y, "%.1f", std::stod(std::string(y)) + 5.0);
    return "y1=\"" + std::string(y) + "\" x2=\"504\" y2=\"" + std::string(y) +
           "\"/><text class=\"kop-t\" x=\"90\" y=\"" + label_y + "\" text-anchor=\"end\">" +
           std::string(label) + "</text>";
}

TEST(PathData, JoinsDrawablePointsAndBreaksAtGapsAndPoles) {
    const ChartAxis x{0, 10, 96, 504, false};
    const ChartAxis y{-10, 10, 278, 44, false};
    EXPECT_EQ(
        path_data({ChartPoint{0, 0}, ChartPoint{5, 10}, std::nullopt, ChartPoint{10, -10}}, x, y),
        "M96.0,161.0 L300.0,44.0 M504.0,278.0");
    // Across zero by more than 0.6 of the plot height: a pole, not joined.
    EXPECT_EQ(path_data({ChartPoint{4, 9}, ChartPoint{6, -9}}, x, y), "M259.2,55.7 M340.8,266.3");
    // Across zero but close: one line.
    EXPECT_EQ(path_data({ChartPoint{4, 1}, ChartPoint{6, -1}}, x, y), "M259.2,149.3 L340.8,172.7");
    EXPECT_EQ(path_data({}, x, y), "");
    // A logarithmic axis cannot place 0 or less: the line breaks there.
    const ChartAxis log_y{1, 100, 278, 44, true};
    EXPECT_EQ(path_data({ChartPoint{0, 1}, ChartPoint{5, 0}, ChartPoint{10, 100}}, x, log_y),
              "M96.0,278.0 M504.0,44.0");
}

TEST(PathData, SplitsOnlyWhereBothSidesGrowTowardsZeroCrossing) {
    const ChartAxis x{0, 10, 96, 504, false};
    const ChartAxis y{-10, 10, 278, 44, false};
    struct Case {
        const char* what;
        Points points;
        std::size_t moves;
    };
    const Case cases[] = {
        {"a pole: 2, 7 then -7, -2", {ChartPoint{2, 2}, ChartPoint{4, 7}, ChartPoint{6, -7}, ChartPoint{8, -2}}, 2},
        {"a steep line: 9.5, 7 then -7, -9.5",
         {ChartPoint{2, 9.5}, ChartPoint{4, 7}, ChartPoint{6, -7}, ChartPoint{8, -9.5}},
         1},
        {"growing on the left only", {ChartPoint{2, 2}, ChartPoint{4, 7}, ChartPoint{6, -7}, ChartPoint{8, -9.5}}, 1},
        {"a first point counts as growing", {ChartPoint{4, 7}, ChartPoint{6, -7}, ChartPoint{8, -2}}, 2},
        {"so does one before a gap",
         {ChartPoint{2, 9.5}, std::nullopt, ChartPoint{4, 7}, ChartPoint{6, -7}, ChartPoint{8, -2}},
         3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count_of(path_data(c.points, x, y), "M"), c.moves) << c.what;
    // The steep line is joined where it crosses.
    EXPECT_EQ(path_data(cases[1].points, x, y), "M177.6,49.8 L259.2,79.1 L340.8,242.9 L422.4,272.1");
}

TEST(PathData, ClipsSegmentsToTheDrawingBox) {
    const ChartAxis x{0, 10, 96, 504, false};
    const ChartAxis y{-10, 10, 278, 44, false};
    // Out to y -11699839 and back: each part cut at -4000, a new move between.
    EXPECT_EQ(path_data({ChartPoint{0, 0}, ChartPoint{5, 1e6}, ChartPoint{10, 0}}, x, y),
              "M96.0,161.0 L96.1,-4000.0 M503.9,-4000.0 L504.0,161.0");
    // A lone point beyond the box and a segment wholly beyond it leave nothing.
    EXPECT_EQ(path_data({ChartPoint{5, 1e6}}, x, y), "");
    EXPECT_EQ(path_data({ChartPoint{4, 1e6}, ChartPoint{6, 2e6}}, x, y), "");
    // The box's edge itself is inside.
    const ChartAxis wide{-4000, 4520, -4000, 4520, false};
    EXPECT_EQ(path_data({ChartPoint{-4000, 0}, ChartPoint{4520, 0}}, wide, y), "M-4000.0,161.0 L4520.0,161.0");
}

TEST(LineChart, ASinglePointGetsARangeAroundIt) {
    const std::string body = line_chart({series_of("", {5}, {10})}, {}, frame_over(5, 5));
    // x 4.5..5.5 padded to 4.44..5.56 (first tick 4.6); y 9..11 padded.
    EXPECT_NE(body.find("<line class=\"kop-g\" x1=\"154.3\" y1=\"44\""), std::string::npos) << body;
    EXPECT_NE(body.find("<path class=\"kop-c\" d=\"M300.0,161.0\"/>"), std::string::npos) << body;
    EXPECT_NE(body.find("<circle class=\"kop-d\" cx=\"300.0\" cy=\"161.0\" r=\"3\"/>"),
              std::string::npos);
}

TEST(LineChart, FarOutliersAreCutOffUnlessMarked) {
    std::vector<double> ys = range_of(0, 0.5, 19);  // 0 .. 9
    ys.push_back(1e6);
    const ChartSeries series = series_of("", range_of(1, 1, 20), ys);
    // Range 0..17, with the margin -1.02..18.02: 0 at 265.5 and 15 at 81.1.
    std::string body = line_chart({series}, {}, frame_over(1, 20));
    EXPECT_NE(body.find(y_tick("265.5", "0")), std::string::npos) << body;
    EXPECT_NE(body.find(y_tick("81.1", "15")), std::string::npos) << body;
    EXPECT_EQ(count_of(body, "<circle"), 0u);  // 20 points: no markers
    EXPECT_NE(body.find("<g clip-path=\"url(#CLIPID)\">"), std::string::npos);

    // A marked point beyond the cut stays in range.
    LineChartFrame marked = frame_over(1, 20);
    marked.mark = ChartPoint{3, -30};
    marked.mark_label = "here";
    body = line_chart({series}, {}, marked);
    EXPECT_NE(body.find("<circle class=\"kop-m\" cx=\"138.9\" cy=\"265.5\" r=\"6\"/>"),
              std::string::npos)
        << body;
}

TEST(LineChart, DecadesOfPositiveValuesGetALogarithmicAxis) {
    const std::vector<double> ys = {0.01, 0.1, 1, 10, 100};
    std::string body = line_chart({series_of("", {1, 2, 3, 4, 5}, ys)}, {}, frame_over(1, 5));
    // 0.01/1.3 .. 130: one tick per decade.
    for (const auto& [y, label] : {std::pair{"271.7", "0.01"},
                                   {"216.3", "0.1"},
                                   {"161.0", "1"},
                                   {"105.7", "10"},
                                   {"50.3", "100"}})
        EXPECT_NE(body.find(y_tick(y, label)), std::string::npos) << y << "\n" << body;
    EXPECT_EQ(count_of(body, "<line class=\"kop-g\" x1=\"96\""), 5u);

    // One zero among them: linear.
    body = line_chart({series_of("", {1, 2, 3, 4, 5, 6}, {0, 0.01, 0.1, 1, 10, 100})}, {},
                      frame_over(1, 6));
    EXPECT_EQ(body.find(y_tick("271.7", "0.01")), std::string::npos);
    EXPECT_NE(body.find(">0</text>"), std::string::npos);

    // A ratio of exactly 1000 stays linear.
    body = line_chart({series_of("", {1, 2}, {1, 1000})}, {}, frame_over(1, 2));
    EXPECT_NE(body.find(">200</text>"), std::string::npos) << body;
}

TEST(LineChart, MarkersOnlyForShortOrDiscreteSeries) {
    const std::vector<double> xs13 = range_of(1, 1, 13);
    EXPECT_EQ(count_of(line_chart({series_of("", xs13, xs13)}, {}, frame_over(1, 13)), "kop-d\""),
              0u);
    const std::vector<double> xs12 = range_of(1, 1, 12);
    EXPECT_EQ(count_of(line_chart({series_of("", xs12, xs12)}, {}, frame_over(1, 12)), "kop-d\""),
              12u);
    LineChartFrame discrete = frame_over(1, 100);
    discrete.discrete_x = true;
    const std::vector<double> xs100 = range_of(1, 1, 100);
    EXPECT_EQ(count_of(line_chart({series_of("", xs100, xs100)}, {}, discrete), "kop-d\""), 64u);
    // Discrete positions are padded: 1..3 widens to 0.88..3.12.
    discrete = frame_over(1, 3);
    discrete.discrete_x = true;
    EXPECT_NE(line_chart({series_of("", {1, 2, 3}, {1, 2, 3})}, {}, discrete)
                  .find("<circle class=\"kop-d\" cx=\"117.9\""),
              std::string::npos);
}

TEST(LineChart, APoleSplitsTheLine) {
    std::vector<double> xs = range_of(-1, 0.25, 9);  // -1 .. 1 without hitting 0 exactly
    xs.erase(xs.begin() + 4);
    std::vector<double> ys;
    for (double x : xs)
        ys.push_back(1 / x);
    const std::string body = line_chart({series_of("", xs, ys)}, {}, frame_over(-1, 1));
    const std::size_t path = body.find("<path class=\"kop-c\" d=\"");
    ASSERT_NE(path, std::string::npos);
    const std::string d = body.substr(path, body.find("\"/>", path) - path);
    EXPECT_EQ(count_of(d, "M"), 2u) << d;
}

TEST(LineChart, APointJoinedToNoOtherGetsAMarker) {
    // Twenty points, the fourth cut off from its neighbours by gaps.
    ChartSeries series = series_of("", range_of(0, 1, 20), range_of(1, 0.5, 20));
    series.points[2].reset();
    series.points[4].reset();
    const std::string body = line_chart({series}, {}, frame_over(0, 19));
    EXPECT_EQ(count_of(body, "<circle class=\"kop-d\""), 1u) << body;
    const std::size_t path = body.find("<path class=\"kop-c\" d=\"");
    const std::string d = body.substr(path, body.find("\"/>", path) - path);
    const std::size_t lone = d.find(" M");  // the second move starts the lone point
    ASSERT_NE(lone, std::string::npos) << d;
    const std::string at = d.substr(lone + 2, d.find(' ', lone + 2) - lone - 2);
    EXPECT_NE(body.find("cx=\"" + at.substr(0, at.find(',')) + "\" cy=\"" + at.substr(at.find(',') + 1) + "\""),
              std::string::npos)
        << at;
    // A short series has its markers anyway: none twice.
    ChartSeries few = series_of("", {0, 1, 2}, {1, 2, 3});
    few.points[1].reset();
    EXPECT_EQ(count_of(line_chart({few}, {}, frame_over(0, 2)), "<circle class=\"kop-d\""), 2u);
}

TEST(LineChart, FiniteValuesAtTheDoubleLimitsAreDrawnAndMarked) {
    constexpr double largest = 1.7976931348623157e308;
    struct Case {
        ChartSeries series;
        LineChartFrame frame;
    };
    std::vector<Case> cases = {
        // A linear range wider than a double spans.
        {series_of("", {1, 2}, {-largest, largest}), frame_over(1, 2)},
        {series_of("", {-1e308, 1e308}, {1, 2}), frame_over(-1.7e308, 1.7e308)},
        // Decades up to the largest double: the log axis's room above it stays a number.
        {series_of("", {1, 2, 3}, {1e100, 1e200, 1.47e308}), frame_over(1, 3)},
        {series_of("", {1, 2, 3}, {4.9e-324, 1e-100, 1}), frame_over(1, 3)},
        // A logarithmic x axis widened beyond the largest double.
        {series_of("", {1e300, 1.5e308}, {1, 2}), frame_over(1e300, 1.5e308)},
    };
    cases.back().frame.discrete_x = true;
    cases.back().frame.log_x = true;
    for (Case& c : cases) {
        const ChartPoint last = *c.series.points.back();
        c.frame.mark = last;
        c.frame.mark_label = "y = 1";
        const LineDrawing drawing = line_drawing({c.series}, {}, c.frame);
        EXPECT_EQ(drawing.body.find("nan"), std::string::npos) << drawing.body;
        EXPECT_EQ(drawing.body.find("inf"), std::string::npos) << drawing.body;
        EXPECT_EQ(count_of(drawing.body, "<rect class=\"kop-f\""), 1u);
        EXPECT_TRUE(drawing.plotted) << drawing.body;
        EXPECT_TRUE(drawing.marked) << drawing.body;
        EXPECT_EQ(count_of(drawing.body, "<circle class=\"kop-d\""), c.series.points.size())
            << drawing.body;
    }
}

TEST(LineChart, WithoutYValuesOnlyBandsAndTheFrame) {
    const std::vector<ChartBand> bands = {{1, "yes"}, {2, "yes"}, {3, "no"}};
    const std::string body =
        line_chart({ChartSeries{"a", {std::nullopt}}}, bands, frame_over(1, 3));
    EXPECT_TRUE(body.starts_with(
        "<rect class=\"kop-s\" x=\"96.0\" y=\"44\" width=\"306.0\" height=\"234\"/>"
        "<rect class=\"kop-s2\" x=\"402.0\" y=\"44\" width=\"102.0\" height=\"234\"/>"))
        << body;
    EXPECT_EQ(body.find("clipPath"), std::string::npos);
    EXPECT_EQ(count_of(body, "x1=\"96\""), 0u);  // no y grid
    EXPECT_EQ(count_of(body, "<rect class=\"kop-f\""), 1u);
}

TEST(LineChart, BandsCycleFourClassesAndTheLegendShowsFour) {
    std::vector<ChartBand> bands;
    const char* labels[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i)
        bands.push_back({static_cast<double>(i), std::string(labels[i])});
    bands.push_back({5.0, std::nullopt});  // not shaded
    // A flat line through the middle leaves the bottom left to the legend.
    const std::string body = line_chart({series_of("", {0, 5}, {1, 1})}, bands, frame_over(0, 5));
    EXPECT_EQ(count_of(body, "<rect class=\"kop-s\" x="), 2u);  // bands a and e
    EXPECT_EQ(count_of(body, "<rect class=\"kop-s4\""), 1u);
    // Legend: the first four labels, the last at y 270, each swatch in its
    // band's colour unmixed with the band it stands on.
    EXPECT_NE(body.find("<rect class=\"kop-d\" x=\"104.0\" y=\"213.0\" width=\"12\" height=\"10\"/>"
                        "<text class=\"kop-lt\" x=\"120.0\" y=\"222.0\">a</text>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("<rect class=\"kop-d4\" x=\"104.0\" y=\"261.0\" width=\"12\" height=\"10\"/>"
                        "<text class=\"kop-lt\" x=\"120.0\" y=\"270.0\">d</text>"),
              std::string::npos);
    EXPECT_EQ(body.find(">e</text>"), std::string::npos);
    // Band e ends at its own sample's midpoint with the unshaded one.
    EXPECT_NE(body.find("<rect class=\"kop-s\" x=\"381.6\" y=\"44\" width=\"81.6\""),
              std::string::npos);
}

TEST(LineChart, TheBandLegendMovesOutOfTheLinesWay) {
    const std::vector<ChartBand> bands = {{0, "no"}, {5, "yes"}, {10, "yes"}};
    struct Case {
        const char* what;
        std::vector<double> xs;
        std::vector<double> ys;
        std::string first_swatch;
    };
    const std::string bottom_left = "x=\"104.0\" y=\"245.0\"";
    const Case cases[] = {
        {"a valley leaves the bottom left free", {0, 5, 10}, {10, 0, 10}, bottom_left},
        {"rising from the bottom left: top left", {0, 5, 10}, {0, 5, 10}, "x=\"104.0\" y=\"52.0\""},
        {"through both left corners: bottom right",
         {0, 0.5, 0.6, 1, 10},
         {10, 10, 0.5, 0.5, 5},
         "x=\"459.0\" y=\"245.0\""},
    };
    for (const Case& c : cases) {
        const std::string body = line_chart({series_of("", c.xs, c.ys)}, bands, frame_over(0, 10));
        EXPECT_NE(body.find("<rect class=\"kop-d\" " + c.first_swatch), std::string::npos) << c.what << "\n" << body;
        EXPECT_NE(body.find("<rect class=\"kop-d2\""), std::string::npos) << c.what;
    }
}

TEST(LineChart, TheMarkLabelStaysInsideThePlot) {
    struct Case {
        double x, y;
        std::string label;
        std::string text;
    };
    const std::string long_label(30, 'w');
    const Case cases[] = {
        {1, 1, "short",
         "<text class=\"kop-mt\" x=\"106.0\" y=\"255.5\" text-anchor=\"start\">short</text>"},
        // Near the right edge the text ends left of the point.
        {9, 5, long_label, "x=\"494.0\" y=\"151.0\" text-anchor=\"end\">" + long_label},
        // Near the top it goes below the point.
        {5, 9.5, "top", "x=\"310.0\" y=\"78.5\" text-anchor=\"start\">top"},
        // Too wide for either side: centred.
        {5, 5, std::string(40, 'c'), "x=\"300.0\" y=\"151.0\" text-anchor=\"middle\">"},
    };
    for (const Case& c : cases) {
        LineChartFrame frame = frame_over(1, 9);
        frame.mark = ChartPoint{c.x, c.y};
        frame.mark_label = c.label;
        // Two series low across the plot and high at its left: no line runs
        // through a label beside the point.
        const std::string body =
            line_chart({series_of("", {1, 9}, {1, 1}), series_of("", {1, 2}, {9, 9})}, {}, frame);
        EXPECT_NE(body.find(c.text), std::string::npos) << c.label << "\n" << body;
    }
}

// The marked label keeps the 2 units every text keeps from a disc from its
// own marker, the marker's edge and the descenders of its letters included:
// nearer, the halo beneath the letters would bite into the marker.
TEST(LineChart, TheMarkLabelStandsClearOfItsMarker) {
    const std::string labels[] = {
        std::string(17, 'c') + "days_of_supply = 45.62" + std::string(3, 'c'),
        std::string(18, 'c') + "pgy" + std::string(19, 'c'),
        "expected_shortage_per_cycle = 2.931",
        "qty",
        std::string(40, 'c'),
    };
    const std::regex marker("<circle class=\"kop-m\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\" r=\"6\"/>");
    const std::regex label("<text class=\"kop-mt\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"(start|middle|end)\">([^<]*)</text>");
    for (const std::string& text : labels)
        for (const ChartPoint& mark : {ChartPoint{5, 5}, ChartPoint{3, 4}, ChartPoint{9, 5}, ChartPoint{5, 8.5}}) {
            LineChartFrame frame = frame_over(1, 9);
            frame.mark = mark;
            frame.mark_label = text;
            // A series low and one high: the plot runs from 1 to 9 both ways.
            const std::string body =
                line_chart({series_of("", {1, 9}, {1, 1}), series_of("", {1, 9}, {9, 9})}, {}, frame);
            std::smatch m, l;
            ASSERT_TRUE(std::regex_search(body, m, marker)) << body;
            ASSERT_TRUE(std::regex_search(body, l, label)) << body;
            const TextAnchor anchor = l[3] == "start" ? TextAnchor::start : l[3] == "end" ? TextAnchor::end
                                                                                          : TextAnchor::middle;
            const Box box = text_box(l[4].str(), TextFace::monospace, 15.0, std::stod(l[1]), std::stod(l[2]), anchor);
            const double cx = std::stod(m[1]), cy = std::stod(m[2]);
            EXPECT_FALSE(within_gap(box, {cx - 6.5, cy - 6.5, cx + 6.5, cy + 6.5}, 2.0 - 0.1)) << text << "\n" << body;
        }
}

// The marked label stands where no series' line runs through it (a line
// across its letters crosses them out), where such a place is near the
// point: beside it, or a row further above or below.
TEST(LineChart, TheMarkLabelStandsClearOfTheLines) {
    struct Case {
        std::vector<ChartSeries> series;
        ChartPoint mark;
        std::string label;
    };
    const Case cases[] = {
        {{series_of("", {1, 9}, {1, 9})}, {5, 5}, "y = 93.33 at y[1] = 120"},
        {{series_of("", {1, 9}, {9, 1})}, {5, 5}, "x = 66.67 at x[3] = 130"},
        {{series_of("", {1, 9}, {1, 9}), series_of("", {1, 9}, {9, 1})}, {3, 3}, "best_score = 75.25"},
        {{series_of("", {1, 2, 3, 9}, {9, 2, 1.5, 1})}, {2, 2}, "break_even_units = 1000 at price = 25"},
    };
    const std::regex path("<path class=\"kop-c[234]?\" d=\"([^\"]*)\"");
    const std::regex step("([-0-9.]+),([-0-9.]+)");
    const std::regex label("<text class=\"kop-mt\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"(start|middle|end)\">([^<]*)</text>");
    for (const Case& c : cases) {
        LineChartFrame frame = frame_over(1, 9);
        frame.mark = c.mark;
        frame.mark_label = c.label;
        const std::string body = line_chart(c.series, {}, frame);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(body, m, label)) << body;
        const TextAnchor anchor = m[3] == "start" ? TextAnchor::start : m[3] == "end" ? TextAnchor::end
                                                                                       : TextAnchor::middle;
        const Box box = text_box(m[4].str(), TextFace::monospace, 15.0, std::stod(m[1]), std::stod(m[2]), anchor);
        for (auto p = std::sregex_iterator(body.begin(), body.end(), path); p != std::sregex_iterator(); ++p) {
            const std::string d = (*p)[1];
            std::vector<std::pair<double, double>> points;
            for (auto s = std::sregex_iterator(d.begin(), d.end(), step); s != std::sregex_iterator(); ++s)
                points.emplace_back(std::stod((*s)[1]), std::stod((*s)[2]));
            for (std::size_t k = 1; k < points.size(); ++k)
                EXPECT_FALSE(clip_segment(box, points[k - 1].first, points[k - 1].second,
                                          points[k].first - points[k - 1].first,
                                          points[k].second - points[k - 1].second))
                    << c.label << "\n" << body;
        }
    }
}

TEST(LineChart, TheMarkLabelIsCutOnlyBetweenWords) {
    struct Case {
        std::string label;
        std::string text;
    };
    const Case cases[] = {
        // The 40th character inside the input's name or number: that part goes.
        {"break_even_units = 1000 at variable_cost = 15", "break_even_units = 1000"},
        {"Q = 4472.1361 at production_rate = 1.5e+09", "Q = 4472.1361"},
        {"number_late = 2 at processing_times[4] = 7", "number_late = 2"},
        // A cut that falls between words stays as it was.
        {"mean_flow_time = 13 at processing_tim = 4.5", "mean_flow_time = 13 at processing_tim..."},
        {"short = 1 at x = 2", "short = 1 at x = 2"},
        // A cut right after the value would read as its digits cut.
        {"expected_shortage_per_cycle = 1675572 at mean_ltd = 36.73",
         "expected_shortage_per_cycle = 1675572"},
        // The output's part alone is longer than 40: its name is cut between
        // words, its value kept.
        {"a_very_long_output_name_indeed_it_is = 123456 at x = 1",
         "a_very_long_output_name... = 123456"},
        {"a_very_long_output_name_indeed_it_is_and_more = 0.999988 at a_long_input = 1.5",
         "a_very_long_output_name... = 0.999988"},
        {"averylongoutputnamewithoutanybreakatall = 3.5",
         "averylongoutputnamewithoutanybr... = 3.5"},
    };
    for (const Case& c : cases) {
        LineChartFrame frame = frame_over(1, 9);
        frame.mark = ChartPoint{5, 5};
        frame.mark_label = c.label;
        // A level series: no line runs through the label beside the point.
        const std::string body = line_chart({series_of("", {1, 9}, {5, 5})}, {}, frame);
        EXPECT_NE(body.find(">" + c.text + "</text>"), std::string::npos) << c.label << "\n"
                                                                          << body;
    }
}

TEST(LineChart, ALegendOnlyForSeveralSeries) {
    const ChartSeries a = series_of("a", {1, 2}, {1, 2});
    const ChartSeries b = series_of("b", {1, 2}, {2, 3});
    EXPECT_EQ(count_of(line_chart({a}, {}, frame_over(1, 2)), "kop-lt"), 0u);
    const std::string body = line_chart({a, b}, {}, frame_over(1, 2));
    // Each entry advances by its measured width: swatch, 4, text, 6 to the next swatch.
    EXPECT_NE(body.find("<rect class=\"kop-b\" x=\"443.8\" y=\"28\""), std::string::npos) << body;
    EXPECT_NE(body.find("<rect class=\"kop-b2\" x=\"473.7\" y=\"28\""), std::string::npos) << body;
    EXPECT_NE(body.find("<path class=\"kop-c2\""), std::string::npos);
}

TEST(LineChart, AMarkOnALogarithmicAxisNeedsAPositiveValue) {
    LineChartFrame frame = frame_over(1, 2);
    frame.mark = ChartPoint{1.5, 0};
    frame.mark_label = "zero";
    // The series alone is positive over decades, but the mark's 0 makes it linear.
    const std::string body = line_chart({series_of("", {1, 2}, {1, 1e5})}, {}, frame);
    EXPECT_NE(body.find("kop-m"), std::string::npos);
    frame.x_lo = 1;
    frame.log_x = true;
    frame.mark = ChartPoint{1.5, 10};
    const std::string log_body = line_chart({series_of("", {1, 2}, {1, 1e5})}, {}, frame);
    EXPECT_NE(log_body.find("kop-m"), std::string::npos);
}

}  // namespace
}  // namespace ko::figures
