// The double kernels behind powers and complex magnitudes.
#include "num/float_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/value_builders.h"

namespace ko::num {
namespace {

using ko::py::testing::same_double;

constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

double norm_of(std::vector<double> values) {
    bool saw_nan = false;
    double largest = 0.0;
    for (double v : values) {
        if (std::isnan(v))
            saw_nan = true;
        else if (v > largest)
            largest = v;
    }
    return vector_norm(values, saw_nan, largest);
}

TEST(VectorNorm, EdgeCases) {
    struct Row {
        const char* name;
        std::vector<double> values;
        double norm;
    };
    const Row rows[] = {
        {"3, 4", {3.0, 4.0}, 5.0},
        {"inf wins over nan", {INF, NaN}, INF},
        {"nan, 1", {NaN, 1.0}, NaN},
        {"no overflow in the squares", {1e308, 1e308}, 1.4142135623730951e308},
        {"subnormals are lifted first", {5e-324, 5e-324}, 5e-324},
        {"zeros", {0.0, 0.0}, 0.0},
        {"one value", {2.5}, 2.5},
        {"1, 1e-8", {1.0, 1e-8}, 1.0},
        {"0.1, 0.2", {0.1, 0.2}, 0.223606797749979},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(same_double(norm_of(row.values), row.norm));
    }
}

// data/vector_norm.txt: "v1 v2 ... -> norm" in hex floats.
TEST(VectorNorm, MatchesOracleTable) {
    std::ifstream in(std::string(KO_TEST_DATA_DIR) + "/vector_norm.txt");
    ASSERT_TRUE(in) << "missing data/vector_norm.txt";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(line);
        std::istringstream fields(line);
        std::vector<double> values;
        std::string token;
        while (fields >> token && token != "->")
            values.push_back(std::strtod(token.c_str(), nullptr));
        fields >> token;
        EXPECT_TRUE(same_double(norm_of(values), std::strtod(token.c_str(), nullptr)));
        ++rows;
    }
    EXPECT_EQ(rows, 250);
}

TEST(PowKernel, CStandardSpecialCases) {
    struct Row {
        double x, y, r;
    };
    const Row rows[] = {
        {NaN, 0.0, 1.0},
        {1.0, NaN, 1.0},
        {-8.0, 1.0 / 3.0, NaN},
        {-2.0, 3.0, -8.0},
        {-0.0, 3.0, -0.0},
        {-0.0, -3.0, -INF},
        {0.0, -2.0, INF},
        {10.0, 400.0, INF},
        {10.0, -400.0, 0.0},
        {-10.0, -401.0, -0.0},
        {2.0, 0.5, 1.4142135623730951},
        {-1.0, INF, 1.0},
        {0.5, -INF, INF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + " ** " + std::to_string(row.y));
        EXPECT_TRUE(same_double(pow_kernel(row.x, row.y), row.r));
    }
}

TEST(ExpLogKernels, SpecialValues) {
    EXPECT_TRUE(same_double(exp_kernel(NaN), NaN));
    EXPECT_TRUE(same_double(exp_kernel(INF), INF));
    EXPECT_TRUE(same_double(exp_kernel(-INF), 0.0));
    EXPECT_TRUE(same_double(exp_kernel(710.0), INF));
    EXPECT_TRUE(same_double(exp_kernel(1.0), 2.718281828459045));
    EXPECT_TRUE(same_double(log_kernel(1.0), 0.0));
    EXPECT_TRUE(same_double(log_kernel(0.0), -INF));
    EXPECT_TRUE(same_double(log_kernel(-0.0), -INF));
    EXPECT_TRUE(std::isnan(log_kernel(-1.0)));
    EXPECT_TRUE(same_double(log_kernel(INF), INF));
    EXPECT_TRUE(same_double(log_kernel(10.0), 2.302585092994046));
}

}  // namespace
}  // namespace ko::num
