// The Weber location: demand points found optimal, Weiszfeld's iteration, the
// refusals, exact scaling in the loads and the steps charged.
#include "procedures/facility_location/weber_location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "facility_location/demand_points.h"
#include "procedures/test_support.h"
#include "pybuiltins/subscript.h"

namespace ie::procedures {
namespace {

using namespace facility_location_testing;

double output(const RuntimeResult& result, const char* name) {
    const RuntimeResult v = ko::pybuiltins::get_item(*result, S(name));
    return v ? v->as_float() : -1.0;
}

Expect place(double x, double y, double total) {
    return ok(D({{S("x"), F(x)}, {S("y"), F(y)}, {S("total_weighted_distance"), F(total)}}));
}

TEST(WeberLocation, WorkedExamples) {
    check_rows({
        {"no demand point optimal, the iteration settles",
         [] {
             return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}), Fs({1, 1, 1, 1}));
         },
         place(3.1914893617, 5.10638297872, 19.4339811321)},
        {"large loads",
         [] {
             return ie_weber_location(Fs({30, 90, 130, 60}), Fs({120, 110, 130, 40}),
                                      Fs({2000, 1000, 1000, 2000}));
         },
         place(63.8644917786, 97.2781568331, 299233.688043)},
        {"the right triangle: corners seen at 120 degrees",
         [] {
             return ie_weber_location(Fs({0, 10, 0}), Fs({0, 0, 10}), Fs({1, 1, 1}));
         },
         place(2.11324865405, 2.11324865405, 19.3185165258)},
        {"a rectangle's centroid is optimal already (one step)",
         [] {
             return ie_weber_location(Fs({0, 4, 0, 4}), Fs({0, 0, 3, 3}), Fs({1, 1, 1, 1}));
         },
         place(2, 1.5, 10)},
        // The optimum lies just off the first point, where Weiszfeld's steps
        // shrink by little each: the iteration creeps until the model's step
        // of the point's neighbourhood finishes it. A 60-digit Newton
        // minimisation finds x = -5.616644440273e-4, y = 4.324499297293e-5.
        {"slow convergence near a demand point",
         [] {
             return ie_weber_location(Fs({0, 2, -1, -1.1}), Fs({0, 0, 1, -1}),
                                      Fs({0.448, 1, 1, 1}));
         },
         place(-0.000561664444027, 4.32449929729e-05, 4.90082033258)},
    });
}

// A far point whose term fixes every digit of the total pulls the near points
// with a fixed direction and size; their balance against it decides the
// location. Each location is a 70-digit minimiser's.
TEST(WeberLocation, AFarPointLeavesTheNearBalanceToDecide) {
    check_rows({
        {"a cluster within 0.03 of the origin and a heavy point at -5.4e30",
         [] {
             return ie_weber_location(
                 Fs({0.002390965246200496, -0.001800142848679893, -0.0005711731604483676,
                     -0.015212384557933868, -0.005992548161136592, -0.009170756021429027,
                     0.01551519815556994, -0.015049691271877504, 0.0, 0.01627420668687766,
                     -0.014210038403352259, -5.365905116149205e+30, -0.005308377070898748,
                     0.016428974970298264, 0.016967603044107167}),
                 Fs({0.0, -0.013158185652150264, 0.0, -0.0, -0.01, 0.0, -0.013071647723187316,
                     -0.004615788335007861, 0.0, -0.001555476324439961, -0.014233672856317022,
                     0.0, 0.011190002370371922, -0.007894360666411256, -0.010620407307555937}),
                 Fs({256.82492600405425, 0.0019108896825363378, 28.640215632749754,
                     0.09397932986463205, 120.81160918822539, 0.00970831430971433,
                     389.7916812783621, 0.005242192956891057, 0.016208314729931454,
                     1.1980340604047777, 0.03877110317471988, 433.1874481839191,
                     0.0014208871571444537, 0.00201854048537441, 0.0875666898204575}));
         },
         place(-0.00185377089998, -0.0058266102296, 2.32444274446e+33)},
        {"groups at 1e-192, 1e-150, 1e57 and 1e111: the least group holds the minimiser",
         [] {
             return ie_weber_location(
                 Fs({-6.681353819903832e+57, 1.2686324099791002e+57, -5.503965196379299e+57,
                     -7.018821261084764e+57, -4.7662956250748744e+57, -8.832143564865378e-150,
                     -9.52533274496454e+111, -5.094744288566306e+111, -4.811150539572635e+111,
                     -8.881639965344847e+111, -8.312963824842403e-192, -4.934477535121753e-192,
                     8.111626397469076e-192, -8.681428054773004e-192}),
                 Fs({-4.655790753680238e+57, 9.058942148520419e+57, -4.463982993851063e+57,
                     -3.567392490450689e+57, 8.859752301626516e+57, 6.427777246343482e-150,
                     7.636044542668609e+111, 4.099466522636819e+110, 9.779168811188458e+111,
                     8.432685380849638e+111, 8.819523253439845e-192, 5.770814540473477e-192,
                     1.2857672968251887e-192, -1.813623910577118e-192}),
                 Fs({7.827592541786469, 5.598302271882882, 5.0528858265351895, 4.576546976959997,
                     2.818227531413076, 7.680574819873854, 0.8031639699173784, 7.409176344107632,
                     5.486697735713489, 5.478241034929045, 6.591476678945163, 4.297683525422386,
                     8.743207662958964, 9.984589837220895}));
         },
         place(-9.39430124828e-150, 5.41808312446e-150, 1.74565431854e+113)},
        {"a heavy point at 1e145 beside a cluster at the origin",
         [] {
             return ie_weber_location(
                 Fs({0.015762800978779575, -0.0007461137400801392, 0.01609267997024531,
                     0.014699619268703588, 0.008722358205261207, 0.012545085967270771,
                     1.1592477486626717e+145, 0.00636667841577938, -0.0012884043461693952,
                     -0.010405870579027308, -0.010588214703244442}),
                 Fs({0.004627745808057172, -0.0032661213117712133, 0.014065224655921593,
                     -0.010687307654071774, -0.009663488372045306, 0.008216026081615539,
                     5.551875066000257e+145, 0.0011027964499148897, -0.01594954037359101,
                     -0.00730738199243665, 0.011019587390437183}),
                 Fs({4.012001598088171, 0.20131780019735995, 0.10613339121159006,
                     0.11760585584023839, 4.626525657735904, 6.179859946635348,
                     26.90022864510646, 5.395889004228437, 23.975237834393045,
                     0.5721005423162907, 28.165320660328234}));
         },
         place(-0.00630166188492, 0.0100282635216, 1.52567634479e+147)},
        {"a light point at 2.6e298 beside a cluster 2.4e7 from the origin",
         [] {
             return ie_weber_location(
                 Fs({1.263803407947107e+298, 23582918.805484693, 23582925.133704714,
                     23582926.135423306, 23582924.95755841, 23582925.283901192}),
                 Fs({2.268178201996921e+298, -0.8420128623320542, 2.3183145544579196,
                     -2.090789231180895, 6.008253293212021, -0.43735858277154627}),
                 Fs({1e-12, 7.0, 1.0, 8.0, 8.0, 1.0}));
         },
         place(23582924.2785, 0.497429322436, 2.59650368957e+286)},
    });
}

TEST(WeberLocation, DemandPointsFoundOptimal) {
    check_rows({
        {"both of two equal loads pass (inclusive); the later wins",
         [] {
             return ie_weber_location(Fs({0, 10}), Fs({0, 0}), Fs({1, 1}));
         },
         place(10, 0, 10)},
        {"only the heavier passes",
         [] {
             return ie_weber_location(Fs({0, 10}), Fs({0, 0}), Fs({1, 2}));
         },
         place(10, 0, 10)},
        {"the first of two passes alone",
         [] {
             return ie_weber_location(Fs({0, 10}), Fs({0, 0}), Fs({2, 1}));
         },
         place(0, 0, 10)},
        {"the middle of three collinear points, resultant 0",
         [] {
             return ie_weber_location(Fs({0, 10, 5}), Fs({0, 0, 0}), Fs({1, 1, 1}));
         },
         place(5, 0, 10)},
        {"a zero load",
         [] {
             return ie_weber_location(Fs({0, 10}), Fs({0, 0}), Fs({0, 1}));
         },
         place(10, 0, 0)},
        {"a heavy point among light ones",
         [] {
             return ie_weber_location(Fs({1, 5, -3, 2}), Fs({1, 0, 4, -6}), Fs({10, 1, 1, 1}));
         },
         place(1, 1, 16.1941734375)},
    });
}

// The centroid falls exactly on the first point, which failed the optimality
// test (resultant sqrt(2) - 1 against its load 0.1): the iteration steps off
// it along the steepest descent and settles at x = -1 + 1.1 / sqrt(2.79),
// total 3.1 + sqrt(2.79), as a 40-digit minimisation from a perturbed start
// finds too.
TEST(WeberLocation, TheIterationStepsOffANonOptimalDemandPoint) {
    check_rows({
        {"the centroid on a demand point",
         [] {
             return ie_weber_location(Fs({0, 2, -1, -1}), Fs({0, 0, 1, -1}), Fs({0.1, 1, 1, 1}));
         },
         place(-0.341447225902, 0, 4.77032930885)},
        {"the same with its points in another order",
         [] {
             return ie_weber_location(Fs({2, -1, -1, 0}), Fs({0, 1, -1, 0}), Fs({1, 1, 1, 0.1}));
         },
         place(-0.341447225902, 0, 4.77032930885)},
        {"a load-0 point met by the centroid",
         [] {
             return ie_weber_location(Fs({0, 3, -1, -2}), Fs({0, 0, 3, -3}), Fs({0, 1, 1, 1}));
         },
         place(0.279536507401, 0.242981998627, 9.7347507315)},
    });
}

// A fifth point 1e-310 above the first: the two step off as one point of
// load 0.2, to x = -1 + 0.6 / 0.8 = -0.25 on the axis of symmetry, total
// 0.05 + 2.25 + 2 x 1.25 = 4.8. Its y lies within the twins' gap of 0, far
// below what the total's slope tells of the layout (some 1e-17 of it): the
// estimate's y is that close to 0, as a coordinate in the normal range is
// given to the stop rule's reach.
TEST(WeberLocation, TwinsWithinTheStopThresholdStepOffAsOne) {
    const RuntimeResult raw =
        weber_outputs(Fs({0, 2, -1, -1, 0}), Fs({0, 0, 1, -1, 1e-310}), Fs({0.1, 1, 1, 1, 0.1}));
    ASSERT_TRUE(raw);
    EXPECT_EQ(output(raw, "x"), -0.25);
    EXPECT_LE(std::fabs(output(raw, "y")), 1e-16);
    EXPECT_NEAR(output(raw, "total_weighted_distance"), 4.8, 1e-15);
}

// An estimate that settles beside a demand point that is not optimal is not
// the answer: the iteration steps off the point and finds the minimiser.
// Each row's minimiser is checked to the digits shown against the raw
// outputs (y of the fourth lies within rounding of 0).
TEST(WeberLocation, AnEstimateBesideANonOptimalPointIsNotTheAnswer) {
    const struct {
        const char* what;
        RuntimeValue x, y, w;
        double px, py, total;
    } rows[] = {
        {"the edge case moved by 0.1 in x", Fs({0.1, 2.1, -0.9, -0.9}), Fs({0, 0, 1, -1}),
         Fs({0.1, 1, 1, 1}), -0.241447225902, 0, 4.77032930885},
        {"moved by 0.2 in x", Fs({0.2, 2.2, -0.8, -0.8}), Fs({0, 0, 1, -1}), Fs({0.1, 1, 1, 1}),
         -0.141447225902, 0, 4.77032930885},
        {"moved by 0.1 in y", Fs({0, 2, -1, -1}), Fs({0.1, 0.1, 1.1, -0.9}), Fs({0.1, 1, 1, 1}),
         -0.341447225902, 0.1, 4.77032930885},
        {"the last load one unit in the last place heavier", Fs({0, 2, -1, -1}), Fs({0, 0, 1, -1}),
         Fs({0.1, 1, 1, 1.0000000000000002}), -0.341447225902, 0, 4.77032930885},
        {"ordinary data through a question", Fs({0.1, -18.9, -4.9, 9.1, 15.1}),
         Fs({0.1, -19.9, -14.9, -12.9, 48.1}), Fs({0.773757, 1, 1, 1, 1}), -1.52676007589,
         -9.14426262521, 105.24822883},
        {"a twin one unit in the last place away", Fs({0.3, 2.3, -0.7, -0.7, 0.30000000000000004}),
         Fs({0, 0, 1, -1, 0}), Fs({0.1, 1, 1, 1, 0.1}), 0.05, 0, 4.8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const RuntimeResult raw = weber_outputs(row.x, row.y, row.w);
        ASSERT_TRUE(raw);
        // Half a unit in the twelfth digit of the total; of the largest
        // coordinate (48.1 at most) for the location.
        EXPECT_NEAR(output(raw, "x"), row.px, 5e-12 * 48.1);
        EXPECT_NEAR(output(raw, "y"), row.py, 5e-12 * 48.1);
        EXPECT_NEAR(output(raw, "total_weighted_distance"), row.total, 5e-12 * row.total);
    }
}

// 24 points every 4 units along the road y = 0.1 x with load 1 and a point at
// x = 99 with load 12; `factor` gives x (1) or y (0.1).
RuntimeValue road(double factor) {
    std::vector<double> values;
    for (int i = 0; i < 24; ++i)
        values.push_back(factor * (4.0 * i));
    values.push_back(factor * 99.0);
    return ko::py::new_float_list_value(values);
}
RuntimeValue road_loads() {
    std::vector<double> loads(24, 1.0);
    loads.push_back(12.0);
    return ko::py::new_float_list_value(loads);
}

// Each row's minimiser, found by a 50-digit Newton minimisation, checked to
// the digits shown against the raw outputs; a y of the order of the twins'
// gap is checked to the layout's scale.
TEST(WeberLocation, EveryDemandPointPullsWithItsOwnUnitVector) {
    const struct {
        const char* what;
        RuntimeValue x, y, w;
        double px, py, total, scale;
    } rows[] = {
        // The three unit points pull the pair with 0.414213562373 against
        // its 0.4: the minimiser lies off both twins.
        {"twins 2e-14 apart short of the others' pull together", Fs({0, 2, -1, -1, 1.2e-14}),
         Fs({0, 0, 1, -1, 1.6e-14}), Fs({0.2, 1, 1, 1, 0.2}), -0.0198039411803931, 0,
         4.82828568570857, 2},
        {"twins 3e-14 apart, the minimiser far off both",
         Fs({0.7, -0.3, 20.7, -18.3, 0.70000000000003}), Fs({0, 14, 7, -21, 0}),
         Fs({0.1, 1, 1, 1, 0.1}), 2.48798576998769, 6.18582491175489, 62.0375883592766, 21},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const RuntimeResult raw = weber_outputs(row.x, row.y, row.w);
        ASSERT_TRUE(raw);
        EXPECT_NEAR(output(raw, "x"), row.px, 5e-12 * row.scale);
        EXPECT_NEAR(output(raw, "y"), row.py, 5e-12 * row.scale);
        EXPECT_NEAR(output(raw, "total_weighted_distance"), row.total, 5e-12 * row.total);
    }
}

// Every point of the road between x = 68 and x = 72 is optimal, the two
// demand points included (each fails the exact test at a point only by some
// 1e-31, below any rounding); the total there is 1073.32671633571.
TEST(WeberLocation, ATieInTheWeightedMedianIsAnswered) {
    const RuntimeResult raw = weber_outputs(road(1.0), road(0.1), road_loads());
    ASSERT_TRUE(raw);
    const double x = output(raw, "x");
    EXPECT_GE(x, 68.0);
    EXPECT_LE(x, 72.0);
    EXPECT_NEAR(output(raw, "y"), 0.1 * x, 1e-12 * 99);
    EXPECT_NEAR(output(raw, "total_weighted_distance"), 1073.32671633571, 5e-12 * 1073.3);
}

// Layouts that once took minutes, printed noise or were refused untruly,
// each with the digits of a 60-digit minimisation: six points of a national
// grid 1e8 from the origin with a far point of no load, or of load 1e-12 (it
// adds 1e-12 x 2e8 to the total and nothing the digits show to the place);
// four points with a point of no load, which once set the descent's scale
// and left noise in y; a load of 1e-310, whose total is that load exactly;
// a triangle below the normal doubles, and the same times 2^600.
TEST(WeberLocation, LayoutsOnceStalledNoisyOrRefused) {
    const double far_x[] = {100000007.0, 99999991.0, 99999994.0,
                            100000001.0, 99999990.0, 99999994.0};
    const double far_y[] = {5.7, -4.5, -0.0, 4.4, -5.4, -2.6};
    auto grid_with = [&](double x, double y, double w) {
        std::vector<double> xs(std::begin(far_x), std::end(far_x));
        std::vector<double> ys(std::begin(far_y), std::end(far_y));
        std::vector<double> ws(6, 1.0);
        xs.push_back(x);
        ys.push_back(y);
        ws.push_back(w);
        return ie_weber_location(ko::py::new_float_list_value(xs), ko::py::new_float_list_value(ys),
                                 ko::py::new_float_list_value(ws));
    };
    const double triangle_x[] = {-7.7520227783953e-311, -2.143252768985e-311, 3.6772854690656e-311};
    const double triangle_y[] = {-7.2261813357074e-311, -7.7511287428124e-311,
                                 -5.363952858521e-311};
    auto triangle = [&](int power) {
        std::vector<double> xs, ys;
        for (int i = 0; i < 3; ++i) {
            xs.push_back(std::ldexp(triangle_x[i], power));
            ys.push_back(std::ldexp(triangle_y[i], power));
        }
        return ie_weber_location(ko::py::new_float_list_value(xs), ko::py::new_float_list_value(ys),
                                 Fs({1.6363887280925173, 0.7211018314404176, 1.6109827984100091}));
    };
    check_rows({
        {"a far grid and a point of no load at the origin",
         [&] { return grid_with(0.0, 0.0, 0.0); },
         place(99999993.9961, -2.27364989036, 36.3346734616)},
        {"a far grid and a point of load 1e-12 at (-1e8, 0)",
         [&] { return grid_with(-1e8, 0.0, 1e-12); },
         place(99999993.9961, -2.27364989036, 36.3348734616)},
        {"four far points and a point of no load",
         [] {
             return ie_weber_location(Fs({30000007.0, 30000001.0, 30000010.0, 29999998.0, 0.0}),
                                      Fs({4.3, -4.8, -4.7, -3.1, 0.0}), Fs({1, 1, 1, 1, 0}));
         },
         place(30000001.7879, -3.60505050505, 23.0061967603)},
        {"a load of 1e-310",
         [] {
             return ie_weber_location(Fs({5, 5}), Fs({1, 0}), Fs({1, 1e-310}));
         },
         place(5, 1, 1e-310)},
        {"a triangle below the normal doubles", [&] { return triangle(0); },
         place(-2.16267243443e-311, -7.64627441404e-311, 1.93500599881e-310)},
        {"the triangle times 2^600", [&] { return triangle(600); },
         place(-8.97404293707e-131, -3.1728334725e-130, 8.02933751794e-130)},
    });
}

// The worked example in other units: the same digits, scaled.
// Ties along a flat segment that only the smallest parts of the layout
// decide: loads near a line with light points off it (1e-13 .. 1e-17 of a
// load), and equal loads along an axis at 1e3 .. 1e6, their distances across
// it 1e-15 .. 1e-18, where the coordinate across prints its own 12 digits
// however small beside the other. Each location is a 60-digit
// minimisation's (Newton's steps on the total to a gradient far below the
// digits), the same at 100 digits.
TEST(WeberLocation, FlatSegmentsDecidedByTheirSmallestParts) {
    check_rows({
        {"4 loads near a line, a light point off it of 4e-15 of one",
         [] {
             return ie_weber_location(
                 Fs({-246.59863819157175, -246.98560278978928, -250.76508384784017, -251.96495219878415, -246.52613665530464}),
                 Fs({-747.2311924390548, -747.3621908457606, -748.641651972075, -749.0478412417444, -745.3669068465011}),
                 Fs({1.0, 1.0, 1.0, 1.0, 4.2777268910430445e-15}));
         },
         place(-247.147968995, -747.417156401, 9.65564415605)},
        {"4 equal loads along the x axis near -1.7e+04, offsets to 6e-14",
         [] {
             return ie_weber_location(
                 Fs({-17192.238305676514, -17188.30299311563, -17187.04967468477, -17184.424855105746}),
                 Fs({-1.78e-15, 3.9156e-14, -1.6271e-14, 5.5472e-14}),
                 Fs({1.0, 1.0, 1.0, 1.0}));
         },
         place(-17188.0682664, 2.87753978824e-14, 9.06676900163)},
        {"4 loads near a line, 2 light points off it of 1e-17 and 1e-17 of one",
         [] {
             return ie_weber_location(
                 Fs({-58.464729928593904, -58.46065114390422, -58.44973524222716, -58.38938882188119, -58.58156619195407, -58.90776700672136}),
                 Fs({371.9518546277742, 371.92420943082607, 371.85022355229046, 371.441207000847, 371.53483076293463, 371.3425386774894}),
                 Fs({1.791, 1.791, 1.791, 1.791, 1.791e-17, 1.791e-17}));
         },
         place(-58.4562394031, 371.894307493, 1.05841373264)},
        {"4 loads near a line, a light point off it of 2e-14 of one",
         [] {
             return ie_weber_location(
                 Fs({-684.5009451963729, -684.4884388744066, -684.3695633445202, -684.3675613291309, -684.4406471737706}),
                 Fs({415.33485136087853, 415.33376862823314, 415.3234770002721, 415.3233036761897, 414.9116166737928}),
                 Fs({1.992, 1.992, 1.992, 1.992, 3.4820043432242407e-14}));
         },
         place(-684.404735254, 415.326522002, 0.504380375243)},
        {"6 equal loads along the x axis near 1.9e+03, offsets to 2e-18",
         [] {
             return ie_weber_location(
                 Fs({1920.2295997805677, 1926.3078631139533, 1927.418307844834, 1928.6077037749747, 1928.7603362027733, 1928.9777612771768}),
                 Fs({1.9242423161096203e-18, -1.1209852159725506e-18, 8.500263607521824e-19, -7.293601738767642e-19, -7.368039670792926e-19, 1.1829814671611335e-18}),
                 Fs({1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
         },
         place(1927.89213323, 8.81761388585e-20, 12.3900305156)},
        {"4 equal loads along the x axis near -1.6e+05, offsets to 5e-18",
         [] {
             return ie_weber_location(
                 Fs({-164180.99613194773, -164170.7128012042, -164167.82805229648, -164118.12888502408}),
                 Fs({-6.047186589077662e-19, 4.655821369412272e-18, -3.5653216205749975e-18, 8.14628647930475e-19}),
                 Fs({1.0, 1.0, 1.0, 1.0}));
         },
         place(-164168.962243, -3.33030806962e-19, 65.7519958314)},
        {"4 equal loads along the x axis near -3.4e+04, offsets to 2e-15",
         [] {
             return ie_weber_location(
                 Fs({-33764.71982846057, -33712.09295868576, -33702.00502506951, -33678.114108194124}),
                 Fs({-6.55232183962813e-16, -2.7852004940766257e-16, 1.5831666281790521e-15, 6.066586322051347e-16}),
                 Fs({1.0, 1.0, 1.0, 1.0}));
         },
         place(-33709.797985, 1.45007911857e-16, 96.6936538827)},
        {"8 equal loads along the x axis near -1.2e+03, offsets to 4e-17",
         [] {
             return ie_weber_location(
                 Fs({-1207.1389504121164, -1207.1205787216552, -1207.072508662547, -1207.0691558500487, -1207.0654570323159, -1207.0529556129936, -1207.0438508188977, -1207.0420958112281}),
                 Fs({4.902062050510921e-18, -6.8029471537981174e-18, 1.2819063664048055e-17, -3.9848419163954474e-17, 1.4342528975664093e-17, -2.2051567447615415e-17, 1.5661979198964715e-17, -1.255947052480206e-17}),
                 Fs({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
         },
         place(-1207.0663341, 1.5030312961e-18, 0.196834370932)},
        {"8 equal loads along the x axis near 1e+05, offsets to 4e-16",
         [] {
             return ie_weber_location(
                 Fs({101722.4124330431, 101724.74807675458, 101748.02372029974, 101754.56155848975, 101758.88488271975, 101758.99985531445, 101771.02941793134, 101772.79059351381}),
                 Fs({-3.83915304916315e-16, -3.9864189172607885e-16, 2.2405715521762124e-16, -1.551967159772067e-16, 1.14328418423957e-16, 2.365935782407681e-16, -1.2422892707083703e-16, 6.619958982064156e-17}),
                 Fs({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
         },
         place(101757.088413, 6.88489012427e-17, 111.958960892)},
        {"8 equal loads along the y axis near 1e+06, offsets to 4e-17",
         [] {
             return ie_weber_location(
                 Fs({-1.693757178487156e-17, 3.623553648782663e-17, -2.9991187897927606e-17, -2.3063797923472477e-17, -1.0956987660342452e-17, 4.2674443392711146e-17, 2.227753461532948e-17, 1.140976515005366e-17}),
                 Fs({996454.5859694236, 996516.3386422073, 996573.5377315162, 996910.2274209027, 996965.622374117, 997037.4834701358, 997098.6820307209, 997241.4589741249}),
                 Fs({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
         },
         place(-6.08924527489e-18, 996940.609334, 1888.55708505)},
        {"6 equal loads along the y axis near -7.2e+05, offsets to 3e-18",
         [] {
             return ie_weber_location(
                 Fs({-1.4921094304548605e-18, 8.218524294386353e-19, -2.835272958756855e-18, 9.064714554545885e-19, -2.84542029788443e-18, -9.879451018003624e-19}),
                 Fs({-718756.7153903353, -718747.4228057727, -718744.7839664209, -718717.225336053, -718678.2505834291, -718677.3747346775}),
                 Fs({1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
         },
         place(-5.86769456957e-19, -718727.560518, 176.071508369)},
        {"4 equal loads along the x axis near 2e+05, offsets to 5e-16",
         [] {
             return ie_weber_location(
                 Fs({197459.85716555154, 197985.09328736714, 198105.5636018687, 198197.28746225138}),
                 Fs({4.2012675523985624e-16, -4.97289138025091e-16, 3.3320408294234904e-16, -1.4937005041468321e-16}),
                 Fs({1.0, 1.0, 1.0, 1.0}));
         },
         place(198051.85414, -3.70559608195e-17, 857.900611201)},
        {"8 equal loads along the y axis near -1.2e+05, offsets to 5e-18",
         [] {
             return ie_weber_location(
                 Fs({-1.8466631003312353e-18, 7.659815703301749e-19, 1.0720510869712183e-18, -4.353425198841045e-18, -4.766217215176642e-18, 7.179305691646633e-19, 6.166540838290248e-20, -6.403493129578132e-19}),
                 Fs({-119538.92354280801, -119536.4505517888, -119534.97454748121, -119533.09529797152, -119532.54167474991, -119532.2783565771, -119529.8938637925, -119523.72691476288}),
                 Fs({1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
         },
         place(-3.22243563271e-18, -119532.931365, 25.0031301672)},
        {"4 equal loads along the y axis near 5e+05, offsets to 3e-16",
         [] {
             return ie_weber_location(
                 Fs({-6.976504608216992e-17, 2.749331474063328e-16, 1.3973299965544913e-16, 1.8876469223287425e-16}),
                 Fs({504544.53342723084, 504563.92557897815, 504591.3596355728, 504595.36452813866}),
                 Fs({1.0, 1.0, 1.0, 1.0}));
         },
         place(1.53838372226e-16, 504588.497452, 78.2651575025)},
        {"4 equal loads along the y axis near 4.3e+04, offsets to 2e-17",
         [] {
             return ie_weber_location(
                 Fs({-1.2946160825044739e-17, 1.0248368806789364e-17, -9.328278706340853e-20, -1.7865946837971843e-17}),
                 Fs({42723.39303738058, 42752.91166060208, 42755.17346555032, 42756.476021608214}),
                 Fs({1.0, 1.0, 1.0, 1.0}));
         },
         place(-4.59011627076e-19, 42754.269153, 35.3447891759)},
        {"4 loads near a line, a light point off it of 4e-14 of one, its place along the line among the middle ones",
         [] {
             return ie_weber_location(
                 Fs({463.5364460380993, 463.54792321266916, 463.8281215698918, 493.7306180612643, 501.16671920526727}),
                 Fs({-59.62226486159101, -59.612694647608755, -59.379051105432644, -34.44484400441122, -104.61665662069407}),
                 Fs({0.646, 0.646, 0.646, 0.646, 2.5100156508855038e-14}));
         },
         place(463.74619426, -59.4473662345, 25.6325233157)},
        {"4 loads near a line, 2 light points off it of 1e-17 and 1e-17 of one, its place along the line among the middle ones",
         [] {
             return ie_weber_location(
                 Fs({37.48318195237629, 37.31069501827662, 37.17878515449156, 37.032007728189605, 38.573490285554925, 44.35909044093563}),
                 Fs({971.5915710243812, 970.2432654486663, 969.2121450060552, 968.0648069660298, 969.8591180938317, 969.215243507849}),
                 Fs({0.939, 0.939, 0.939, 0.939, 9.39e-18, 9.39e-18}));
         },
         place(37.2812300934, 970.012942368, 4.3147329122)},
        {"4 loads near a line, 2 light points off it of 2e-16 and 2e-15 of one, its place along the line among the middle ones",
         [] {
             return ie_weber_location(
                 Fs({42.80991222136315, 17.183252637065273, -1014.7974654656173, -1069.9970096507395, -995.705026477322, 3707.818260279749}),
                 Fs({-208.76199668728333, -212.13859758103328, -348.11775495057753, -355.3913001676632, 4219.651073726866, -668.4695489090832}),
                 Fs({1.772, 1.772, 1.772, 1.772, 2.8968618551215633e-16, 2.8390784569935354e-15}));
         },
         place(-368.236217, -262.923535753, 3833.41456502)},
        {"4 equal loads near a line at 1e-9 rad, the minimiser a hair from the flat segment's end",
         [] {
             return ie_weber_location(
                 Fs({604804.1805688613, 857088.4071667604, 3508.9797661884345, 286819.6024280293}),
                 Fs({0.0006048041805688613, 0.0008570884071667605, 1.2103550360604338e-05, 0.00028681960242802934}),
                 Fs({1.791, 1.791, 1.791, 1.791}));
         },
         place(604804.180569, 0.000604804180569, 2098271.13392)},
    });
}

TEST(WeberLocation, TheWorkedExampleInAnyUnits) {
    for (const double unit : {1e-150, 1e-100, 1e-6, 1e-3, 1e3, 1e100, 1e150}) {
        SCOPED_TRACE(unit);
        const RuntimeResult raw = weber_outputs(Fs({0, 10 * unit, 5 * unit, 2 * unit}),
                                                Fs({0, 0, 8 * unit, 6 * unit}), Fs({1, 1, 1, 1}));
        ASSERT_TRUE(raw);
        // 3.1914893617..., 5.1063829787..., 19.433981132...
        EXPECT_NEAR(output(raw, "x") / unit, 3.19148936170213, 5e-12);
        EXPECT_NEAR(output(raw, "y") / unit, 5.10638297872340, 5e-12);
        EXPECT_NEAR(output(raw, "total_weighted_distance") / unit, 19.4339811320566, 5e-11);
    }
}

// Loads near the float limits are worked with scaled by a power of two: the
// answer is given where its total is a float, refused as too large where it
// is not, never left to the step cap or the result check.
TEST(WeberLocation, LoadsAtTheFloatLimits) {
    check_rows({
        {"loads 1e308 with a total of 1.94e307",
         [] {
             return ie_weber_location(Fs({0, 0.1, 0.05, 0.02}), Fs({0, 0, 0.08, 0.06}),
                                      Fs({1e308, 1e308, 1e308, 1e308}));
         },
         place(0.031914893617, 0.0510638297872, 1.94339811321e307)},
        {"loads 1e308: the total overflows",
         [] {
             return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}),
                                      Fs({1e308, 1e308, 1e308, 1e308}));
         },
         err(ko::py::ExceptionKind::Overflow)},
        {"loads 5e307",
         [] {
             return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}),
                                      Fs({5e307, 5e307, 5e307, 5e307}));
         },
         err(ko::py::ExceptionKind::Overflow)},
        {"loads 1e307, whose sum is a float but not the total",
         [] {
             return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}),
                                      Fs({1e307, 1e307, 1e307, 1e307}));
         },
         err(ko::py::ExceptionKind::Overflow)},
        {"loads 5e-324: the total falls below the normal floats",
         [] {
             return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}),
                                      Fs({5e-324, 5e-324, 5e-324, 5e-324}));
         },
         err(ko::py::ExceptionKind::Overflow)},
        {"loads 1e-300",
         [] {
             return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}),
                                      Fs({1e-300, 1e-300, 1e-300, 1e-300}));
         },
         place(3.1914893617, 5.10638297872, 1.94339811321e-299)},
    });
}

TEST(WeberLocation, Refusals) {
    check_rows({
        {"one point", [] { return ie_weber_location(Fs({5}), Fs({5}), Fs({1})); },
         refused("at least two points are needed")},
        {"one point of load 0: the shared check first",
         [] { return ie_weber_location(Fs({5}), Fs({5}), Fs({0})); },
         refused("the weights must not all be 0")},
        {"two equal points",
         [] {
             return ie_weber_location(Fs({1, 1}), Fs({2, 2}), Fs({1, 1}));
         },
         refused("the points must be distinct")},
        {"a repeated point among distinct ones",
         [] {
             return ie_weber_location(Fs({0, 0, 5}), Fs({0, 0, 5}), Fs({1, 1, 1}));
         },
         refused("the points must be distinct")},
        {"the last two repeated",
         [] {
             return ie_weber_location(Fs({0, 3, 3}), Fs({0, 4, 4}), Fs({1, 1, 1}));
         },
         refused("the points must be distinct")},
        {"negative zero equals zero",
         [] {
             return ie_weber_location(Fs({0, 1, -0.0}), Fs({0, 1, 0}), Fs({1, 1, 1}));
         },
         refused("the points must be distinct")},
        {"x too long", [] { return ie_weber_location(run_of(10001, 0, 1), Fs({1}), Fs({1})); },
         refused("x takes at most 10000 values")},
        {"a negative load",
         [] {
             return ie_weber_location(Fs({0, 1}), Fs({0, 1}), Fs({1, -1}));
         },
         refused("no value of weights may be negative")},
        {"lengths differ",
         [] {
             return ie_weber_location(Fs({0, 1}), Fs({0, 1}), Fs({1}));
         },
         refused("x, y and weights must have the same number of values")},
    });
}

// Every product, quotient and sum scales by exactly 2, so no decision changes.
TEST(WeberLocation, DoubledLoadsMoveNothing) {
    const struct {
        const char* what;
        RuntimeValue x, y, w, w2;
    } rows[] = {
        {"iteration", Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}), Fs({1, 1, 1, 1}), Fs({2, 2, 2, 2})},
        {"iteration, unequal loads", Fs({30, 90, 130, 60}), Fs({120, 110, 130, 40}),
         Fs({2000, 1000, 1000, 2000}), Fs({4000, 2000, 2000, 4000})},
        {"a demand point", Fs({1, 5, -3, 2}), Fs({1, 0, 4, -6}), Fs({10, 1, 1, 1}),
         Fs({20, 2, 2, 2})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const RuntimeResult once = weber_outputs(row.x, row.y, row.w);
        const RuntimeResult twice = weber_outputs(row.x, row.y, row.w2);
        ASSERT_TRUE(once && twice);
        EXPECT_TRUE(same_double(output(once, "x"), output(twice, "x")));
        EXPECT_TRUE(same_double(output(once, "y"), output(twice, "y")));
        EXPECT_TRUE(same_double(2 * output(once, "total_weighted_distance"),
                                output(twice, "total_weighted_distance")));
    }
}

// The worked example's x before its 12-digit finishing: 150/47 to the last
// place of the double.
TEST(WeberLocation, UnfinishedOutputsKeepEveryDigit) {
    const RuntimeResult raw = weber_outputs(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}), Fs({1, 1, 1, 1}));
    ASSERT_TRUE(raw);
    EXPECT_TRUE(same_double(output(raw, "x"), 150.0 / 47.0));
}

// The steps of a request whose n points are all tested and whose iteration
// runs K steps: the list checks (two count tests per list, a sign test per
// load, the total's test), 2 <= n, the optimality tests (per ordered pair two
// differences, 0 < d and four operators per resultant; per point the final
// test), the centroid (n products and a division per axis), the loads' mean
// distance from it (two differences, a product and a sum per point, a
// division) and its threshold, per iteration 11 per point and 5 more, per
// Newton's step that polishes the answer on its slope 20 per point, the total
// (3 per point) and the finishing of three floats.
std::uint64_t steps_of(std::uint64_t n, std::uint64_t K, std::uint64_t polishing = 0) {
    const std::uint64_t checks = 6 + n + 1 + 1;
    const std::uint64_t tests = n * (11 * (n - 1) + 1);
    const std::uint64_t start = 2 * (n + 1) + 4 * n + 2;
    return checks + tests + start + K * (11 * n + 5) + polishing * 20 * n + 3 * n + 3;
}

TEST(WeberLocation, StepsCharged) {
    const test_support::Counted rectangle = test_support::run_counted([] {
        return ie_weber_location(Fs({0, 4, 0, 4}), Fs({0, 0, 3, 3}), Fs({1, 1, 1, 1}));
    });
    ASSERT_TRUE(rectangle.result);
    EXPECT_EQ(rectangle.steps, steps_of(4, 1));

    const test_support::Counted example = test_support::run_counted([] {
        return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}), Fs({1, 1, 1, 1}));
    });
    ASSERT_TRUE(example.result);
    EXPECT_EQ(example.steps, steps_of(4, 73, 1));

    // Two points, both optimal: the test runs from the last point and stops
    // there; no centroid and no iteration; the answer's y is 0, which is
    // finished without a step.
    const test_support::Counted pair = test_support::run_counted([] {
        return ie_weber_location(Fs({0, 10}), Fs({0, 0}), Fs({1, 1}));
    });
    ASSERT_TRUE(pair.result);
    EXPECT_EQ(pair.steps, 6 + 2 + 1 + 1 + 1 * (11 + 1) + 3 * 2 + 2);

    // 100 points on a line with equal loads: the screen passes over the 49
    // points after the middle ones, which are not charged; point 50 (x = 50)
    // is tested, passes and is the answer.
    const test_support::Counted line = test_support::run_counted(
        [] { return ie_weber_location(run_of(100, 0, 1), run_of(100, 0, 0), run_of(100, 1, 0)); });
    ASSERT_TRUE(line.result);
    EXPECT_TRUE(same_double(output(line.result, "x"), 50.0));
    EXPECT_EQ(line.steps, 6 + 100 + 1 + 1 + 1 * (11 * 99 + 1) + 3 * 100 + 2);
}

TEST(WeberLocation, TheWorkLimitStopsTheQuadraticTestsAndTheIteration) {
    for (const std::uint64_t budget : {20u, 200u, 1000u, 3000u}) {
        SCOPED_TRACE(budget);
        const test_support::Counted limited = test_support::run_counted(
            [] {
                return ie_weber_location(Fs({0, 10, 5, 2}), Fs({0, 0, 8, 6}), Fs({1, 1, 1, 1}));
            },
            budget);
        EXPECT_TRUE(matches(limited.result, err(ko::py::ExceptionKind::Unsupported, "work limit")));
        EXPECT_EQ(limited.steps, budget + 1);
    }
}

// A demand point whose load falls short of the others' pull by 2^-14 .. 2^-9
// of it: the minimiser lies a hair off the point, where Weiszfeld's steps
// creep for all their steps and the search along an overshooting Newton step
// leaves that point to the step off it. The step off is tried for every such
// point, so the work stays within a few times that of the same layout with
// the point plainly pulled off (its load halved).
void expect_near_tie_in_bounded_work(std::vector<double> x, std::vector<double> y,
                                     std::vector<double> w, std::size_t k) {
    const auto counted = [&] {
        return test_support::run_counted([&] {
            return ie_weber_location(ko::py::new_float_list_value(x),
                                     ko::py::new_float_list_value(y),
                                     ko::py::new_float_list_value(w));
        });
    };
    const test_support::Counted tie = counted();
    ASSERT_TRUE(tie.result);
    w[k] /= 2.0;
    const test_support::Counted plain = counted();
    ASSERT_TRUE(plain.result);
    EXPECT_LE(tie.steps, 20 * plain.steps + 20000) << tie.steps << " against " << plain.steps;
}

TEST(WeberLocation, ANearTieIsFoundInBoundedWorkOnEitherSideOfTheSearchsThreshold) {
    // Found stalling, some 100 times their size's median: three points, the
    // first short of holding by 1.07e-4 and 1.53e-4 of the pull.
    expect_near_tie_in_bounded_work({506.4009061156713, 562.6450027063281, 302.0170988604931},
                                    {406.4143219177786, 480.51326269274495, 826.7937832665393},
                                    {2.7906662305253387, 1.4825353126006287, 1.7876683107903495},
                                    0);
    expect_near_tie_in_bounded_work({671.1660957372744, 795.8264913381868, 647.689054720841},
                                    {172.35194787922381, 450.585809465345, 609.2659163697944},
                                    {1.4658280958621321, 1.7261288253954743, 3.0007350614226254},
                                    0);
    std::mt19937_64 rng(20261218);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int draw = 0; draw < 60; ++draw) {
        const int n = 3 + draw % 8;
        std::vector<double> x, y, w;
        for (int i = 0; i + 1 < n; ++i) {
            x.push_back(1000.0 * unit(rng));
            y.push_back(1000.0 * unit(rng));
            w.push_back(0.5 + 1.5 * unit(rng));
        }
        const double px = 200.0 + 600.0 * unit(rng);
        const double py = 200.0 + 600.0 * unit(rng);
        double rx = 0.0, ry = 0.0;
        for (int i = 0; i + 1 < n; ++i) {
            const double d = std::hypot(px - x[i], py - y[i]);
            rx += w[i] * (px - x[i]) / d;
            ry += w[i] * (py - y[i]) / d;
        }
        x.push_back(px);
        y.push_back(py);
        w.push_back(std::hypot(rx, ry) * (1.0 - std::exp2(-14.0 + 5.0 * unit(rng))));
        SCOPED_TRACE(::testing::Message() << "draw " << draw);
        expect_near_tie_in_bounded_work(x, y, w, w.size() - 1);
    }
}

}  // namespace
}  // namespace ie::procedures
