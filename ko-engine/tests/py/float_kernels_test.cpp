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

// These tests pin the results of the double kernels for vector norm, power, exponential and
// logarithm, down to rounding and special values. Norm inputs pass through a small helper that
// works out the summary arguments the kernel expects, both for hand-written rows and for a table
// read from disk. The kernels report trouble through NaN, infinities and signed zeros, not through
// errors. Results are therefore compared with same_double, since == would reject a matching NaN
// and accept 0.0 for -0.0.
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

// vector_norm wants to be told whether a NaN is present and what the largest other value is. The
// maximum starts at 0.0 and no absolute value is taken, so the inputs are expected to be
// non-negative.
double norm_of(std::vector<double> values) {
    bool saw_nan = false;
    double largest = 0.0;
    for (double v : values) {
        // A NaN sets the flag and stays out of the maximum: {NaN, 1.0} gives saw_nan = true and
        // largest = 1.0.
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
    // Squaring 1e308 would overflow although the norm, about 1.41e308, still fits in a double. For
    // two values of 5e-324, the smallest subnormal, the true norm is 1.41 of those units and
    // rounds back to one.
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
        // Blank lines and # lines are skipped before the count, so they do not contribute to the
        // 250 rows expected below.
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(line);
        std::istringstream fields(line);
        std::vector<double> values;
        std::string token;
        // The loop consumes the "->" itself, so the next read yields the norm. strtod accepts hex
        // floats, which carry the exact bits without decimal rounding.
        while (fields >> token && token != "->")
            values.push_back(std::strtod(token.c_str(), nullptr));
        fields >> token;
        EXPECT_TRUE(same_double(norm_of(values), std::strtod(token.c_str(), nullptr)));
        ++rows;
    }
    // Without this count, a truncated or empty table would pass unnoticed.
    EXPECT_EQ(rows, 250);
}

TEST(PowKernel, CStandardSpecialCases) {
    struct Row {
        double x, y, r;
    };
    // The kernel stays within the reals, so -8 to the power 1/3 is NaN and 10 to the power 400 is
    // a plain infinity. In the row with -401 the odd exponent keeps the minus sign while the size
    // underflows, giving -0.0.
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

// Arguments where the algorithms' fused multiply-add form and their plain form
// round differently (about one pow or exp in 1500 does). The answers must be
// the same on every machine, so the fused form's results are pinned; a C
// library that picks the plain form (a processor without FMA) fails here.
TEST(ExpLogPowKernels, ResultsOfTheFusedForm) {
    struct Row {
        const char* name;
        double (*kernel)(double, double);
        double x, y, r;
    };
    // exp and log take one argument, so these adapters ignore the second to fit the table's
    // function pointer type. They must capture nothing, or they would not convert to it.
    const auto exp_of = [](double x, double) { return exp_kernel(x); };
    const auto log_of = [](double x, double) { return log_kernel(x); };
    const Row rows[] = {
        {"pow", pow_kernel, 0x1.681ce8512a9d9p+3, -0x1.8f4315c28fb3bp+4, 0x1.ce8a1c7517fcbp-88},
        {"pow", pow_kernel, 0x1.0f9fbf0d50d64p+6, 0x1.0c8f65a8180e8p+4, 0x1.1afe2df522c7dp+102},
        {"pow", pow_kernel, 0x1.46a58d004817cp+6, 0x1.43e8e82034afap+5, 0x1.1f8c596adbbb7p+257},
        {"pow", pow_kernel, 0x1.57a50f95f14d1p+5, -0x1.6e07262835538p+3, 0x1.ee5b891b25da7p-63},
        {"exp", exp_of, 0x1.594931262ac6cp+9, 0.0, 0x1.37cfadb207a2fp+996},
        {"exp", exp_of, 0x1.da142506408fp+5, 0.0, 0x1.68810cf2c634fp+85},
        {"exp", exp_of, 0x1.01f69fe20944ep+9, 0.0, 0x1.40ace600b63d9p+744},
        {"log", log_of, 0x1.55d581b2b7aecp+19, 0.0, 0x1.aeafabdceed29p+3},
        {"log", log_of, 0x1.3bcde024eb7a6p+18, 0.0, 0x1.95f8946c707f6p+3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " of " + std::to_string(row.x));
        EXPECT_TRUE(same_double(row.kernel(row.x, row.y), row.r));
    }
}

TEST(ExpLogKernels, SpecialValues) {
    EXPECT_TRUE(same_double(exp_kernel(NaN), NaN));
    EXPECT_TRUE(same_double(exp_kernel(INF), INF));
    EXPECT_TRUE(same_double(exp_kernel(-INF), 0.0));
    // The largest double is about e to the power 709.78, so 710 is already past the range.
    EXPECT_TRUE(same_double(exp_kernel(710.0), INF));
    EXPECT_TRUE(same_double(exp_kernel(1.0), 2.718281828459045));
    EXPECT_TRUE(same_double(log_kernel(1.0), 0.0));
    EXPECT_TRUE(same_double(log_kernel(0.0), -INF));
    EXPECT_TRUE(same_double(log_kernel(-0.0), -INF));
    // Here the check asks merely for some NaN and leaves its sign and payload open.
    EXPECT_TRUE(std::isnan(log_kernel(-1.0)));
    EXPECT_TRUE(same_double(log_kernel(INF), INF));
    EXPECT_TRUE(same_double(log_kernel(10.0), 2.302585092994046));
}

}  // namespace
}  // namespace ko::num
