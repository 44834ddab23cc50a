// ABC classes: the share before an item decides its class with a strict "<",
// ties rank by position, and every refusal in its order.
#include "procedures/inventory/abc_classification.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "procedures/test_support.h"
#include "py/list_value.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::RuntimeValue;
using test_support::run_counted;

constexpr double INF = std::numeric_limits<double>::infinity();

RuntimeValue floats(const std::vector<double>& xs) {
    return ko::py::new_float_list_value(xs);
}

ko::py::RuntimeResult abc(const std::vector<double>& values, double a = 0.8, double b = 0.95) {
    return ie_abc_classification(floats(values), F(a), F(b));
}

Expect classes(const char* letters, std::int64_t a, std::int64_t b, std::int64_t c, double share_a,
               double share_b) {
    std::vector<RuntimeValue> texts;
    for (const char* l = letters; *l; ++l) texts.push_back(S(std::string_view(l, 1)));
    return ok(D({{S("classes"), ko::py::new_list_value(texts)},
                 {S("count_a"), I(a)},
                 {S("count_b"), I(b)},
                 {S("count_c"), I(c)},
                 {S("share_a"), F(share_a)},
                 {S("share_b"), F(share_b)}}));
}

TEST(AbcClassification, ClassesByTheShareBeforeEachItem) {
    check_rows({
        // Item 8 carries the total from 0.676 past 0.8 and still is A.
        {"ten items with the default shares",
         [] { return abc({90000, 15000, 4000, 60000, 2500, 12000, 1500, 800, 30000, 6000}); },
         classes("ABCACBCCAB", 3, 3, 4, 0.811541929666, 0.148782687106)},
        {"the third ranked starts past both shares",
         [] { return abc({500, 12000, 300, 8000, 200}, 0.7, 0.9); },
         classes("CACAC", 2, 0, 3, 0.952380952381, 0.0)},
        {"ten equal values: the item at exactly 0.8 is B",
         [] { return abc(std::vector<double>(10, 5)); },
         classes("AAAAAAAABB", 8, 2, 0, 0.8, 0.2)},
        {"four equal values are all A", [] { return abc(std::vector<double>(4, 5)); },
         classes("AAAA", 4, 0, 0, 1.0, 0.0)},
        {"a zero item starts at the whole total", [] { return abc({10, 0}); },
         classes("AC", 1, 0, 1, 1.0, 0.0)},
        {"ties rank by position: 1, 0, 2", [] { return abc({5, 7, 5}, 0.5, 0.9); },
         classes("AAB", 2, 1, 0, 0.705882352941, 0.294117647059)},
        // Shares from a 60-digit evaluation.
        {"ten values of 1e308: a total past the largest double, the classes of equal values",
         [] { return abc(std::vector<double>(10, 1e308)); },
         classes("AAAAAAAABB", 8, 2, 0, 0.8, 0.2)},
        {"a total past the largest double with a subnormal item",
         [] {
             return abc({std::numeric_limits<double>::max(), 1e308, 5e307, 1,
                         std::numeric_limits<double>::denorm_min()});
         },
         classes("AABCC", 2, 1, 2, 0.848378857719, 0.151621142281)},
    });
}

TEST(AbcClassification, RefusalsInTheirOrder) {
    const char* a_range = "a_share must lie strictly between 0 and 1 (write 95% or 0.95)";
    check_rows({
        {"all zero", [] { return abc({0, 0, 0}); }, refused("the annual values must not all be 0")},
        {"one value", [] { return abc({3}); }, refused("annual_values needs at least 2 values")},
        {"1001 values", [] { return abc(std::vector<double>(1001, 1)); },
         refused("annual_values takes at most 1000 values")},
        {"a negative value", [] { return abc({3, -1}); },
         refused("no value of annual_values may be negative")},
        {"finiteness of every value before any sign", [] { return abc({-1, INF}); },
         refused("annual_values must be a finite number")},
        {"equal shares", [] { return abc({3, 4}, 0.9, 0.9); },
         refused("a_share must be below b_share")},
        {"a_share 1", [] { return abc({3, 4}, 1, 0.95); }, refused(a_range)},
        {"a_share 80: no percentages here", [] { return abc({3, 4}, 80, 0.95); }, refused(a_range)},
        {"b_share 0", [] { return abc({3, 4}, 0.8, 0); },
         refused("b_share must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"not a list", [] { return ie_abc_classification(F(3), F(0.8), F(0.95)); },
         refused("annual_values needs at least 2 values")},
    });
}

TEST(AbcClassification, ChargesEveryOperator) {
    // The list 12 (two counts, ten signs), the shares 4 and their order 1, the
    // total 1, the repetition 1; three A items of 3 and seven others of 4; the
    // C count 2, the shares 2, two floats.
    EXPECT_EQ(run_counted([] {
                  return abc({90000, 15000, 4000, 60000, 2500, 12000, 1500, 800, 30000, 6000});
              }).steps,
              12u + 4u + 1u + 1u + 1u + 9u + 28u + 2u + 2u + 2u);
}

}  // namespace
}  // namespace ie::procedures
