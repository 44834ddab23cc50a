// Orders and waits that sums of typed values decide beyond the due dates,
// loads and site totals: the positional weights that rank a line's tasks,
// Johnson's pseudo times, and the waits of a flow shop's last machine. Each
// is judged on the values as typed, so a problem typed in k-decimal values
// answers as its whole-number twin scaled by 10^k, for k up to 6, and a wait
// that is 0 as typed prints 0.0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenInput;
using ko::coerce::GivenValue;
using Rows = std::vector<std::vector<double>>;

GivenInput list_input(const char* name, const std::vector<double>& xs) {
    return {name, numbers(xs)};
}

// ----------------------------------------------------------- the reproductions

struct Reproduction {
    const char* what;
    const char* key;
    std::vector<GivenInput> inputs;
    std::vector<std::pair<const char*, double>> numbers;
    std::vector<std::pair<const char*, std::vector<double>>> lists;
};

TEST(TypedOrders, ReproductionsAnswerAsTyped) {
    const std::vector<Reproduction> cases = {
        {"weights apart in the 13th digit: the heavier task first",
         "ie_ranked_positional_weight",
         {list_input("task_times", {7233473.47957, 7233473.479575, 1, 1}),
          {"precedence", matrix({{3, 4}})},
          {"cycle_time", GivenValue::real(7233475.479575)}},
         {{"stations", 2}},
         {{"assignment", {2, 1, 1, 1}},
          {"positional_weights", {7233473.47957, 7233473.479575, 2, 1}}}},
        {"weights equal as typed, one a sum: the lower task first",
         "ie_ranked_positional_weight",
         {list_input("task_times", {7495621.119975, 7495620.549309, 0.570666}),
          {"precedence", matrix({{2, 3}})},
          {"cycle_time", GivenValue::real(7495621.690641)}},
         {{"stations", 2}},
         {{"assignment", {1, 2, 2}},
          {"positional_weights", {7495621.119975, 7495621.119975, 0.570666}}}},
        {"weights 0.3 and 0.1 + 0.2 tie: the lower task first",
         "ie_ranked_positional_weight",
         {list_input("task_times", {0.3, 0.1, 0.2}), {"precedence", matrix({{2, 3}})},
          {"cycle_time", GivenValue::real(0.3)}},
         {{"stations", 2}, {"idle_time", 0.0}},
         {{"assignment", {1, 2, 2}}, {"positional_weights", {0.3, 0.3, 0.2}}}},
        {"machine 2 of a flow shop never waits when 0.1 + 0.2 meets 0.3",
         "ie_flow_shop_makespan",
         {{"times", matrix({{0, 0.3}, {0.1, 0}, {0.2, 5}})}},
         {{"idle_time_last_machine", 0.0}, {"makespan", 5.3}},
         {{"completion_times", {0.3, 0.3, 5.3}}}},
        {"Johnson's machine 2 never waits when 0.1 + 0.2 meets 0.3",
         "ie_johnson_two_machine",
         {list_input("machine1_times", {0, 0, 0.4}), list_input("machine2_times", {0.1, 0.3, 0})},
         {{"idle_time_machine2", 0.0}},
         {{"sequence", {1, 2, 3}}}},
        {"pseudo times apart by 1e-6 that round to one double: the shorter first",
         "ie_johnson_three_machine",
         {list_input("machine1_times", {4300000000.000002, 4300000000.000001}),
          list_input("machine2_times", {4300000000.0, 4300000000.0}),
          list_input("machine3_times", {4300000000.000003, 4300000000.000003})},
         {},
         {{"sequence", {2, 1}}}},
    };
    for (const Reproduction& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = compute(c.key, c.inputs);
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        for (const auto& [name, value] : c.numbers) {
            EXPECT_EQ(answer.number(name), value) << name;
            if (value == 0.0) EXPECT_FALSE(std::signbit(answer.number(name))) << name;
        }
        for (const auto& [name, values] : c.lists)
            EXPECT_EQ(answer.list(name), values) << name;
    }
}

// ------------------------------------------------------- the twin property

// The typed twin of a whole number: the text "<n>e-<k>" read.
double typed(std::int64_t whole, int k) {
    return std::strtod((std::to_string(whole) + "e-" + std::to_string(k)).c_str(), nullptr);
}
std::vector<double> typed_list(const std::vector<std::int64_t>& wholes, int k) {
    std::vector<double> xs;
    for (const std::int64_t w : wholes)
        xs.push_back(typed(w, k));
    return xs;
}
std::vector<double> as_doubles(const std::vector<std::int64_t>& wholes) {
    return {wholes.begin(), wholes.end()};
}
std::vector<double> either(const std::vector<std::int64_t>& wholes, int k, bool is_typed) {
    return is_typed ? typed_list(wholes, k) : as_doubles(wholes);
}

// A printed output of the twin scaled back by 10^k, its digits kept.
double scaled_back(double printed, int k) {
    if (printed == 0.0 || !std::isfinite(printed)) return printed;
    const ko::num::ShortestDigits d = ko::num::shortest_digits(printed);
    const long exponent = d.exponent - static_cast<long>(d.digit_count) + 1 - k;
    return std::strtod(((d.negative ? "-" : "") + std::string(d.digits()) + "e" +
                        std::to_string(exponent))
                           .c_str(),
                       nullptr);
}

struct Twins {
    Answer typed;
    Answer whole;
    int k;
};

Twins solve_twins(const char* key, int k,
                  const std::function<std::vector<GivenInput>(bool is_typed)>& inputs) {
    Twins t{compute(key, inputs(true)), compute(key, inputs(false)), k};
    EXPECT_TRUE(t.typed.solved()) << t.typed.result.message;
    EXPECT_TRUE(t.whole.solved()) << t.whole.result.message;
    return t;
}

void expect_same_lists(const Twins& t, const std::vector<const char*>& names) {
    for (const char* name : names)
        EXPECT_EQ(t.typed.list(name), t.whole.list(name)) << name;
}

// Sums of typed values: the twin's scaled back, an exact zero as 0.0.
void expect_scaled(const Twins& t, const std::vector<const char*>& names) {
    for (const char* name : names) {
        std::vector<double> typed = t.typed.list(name);
        std::vector<double> whole = t.whole.list(name);
        if (!t.whole.output(name)->as_array()) {
            typed = {t.typed.number(name)};
            whole = {t.whole.number(name)};
        }
        ASSERT_EQ(typed.size(), whole.size()) << name;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            EXPECT_EQ(typed[i], scaled_back(whole[i], t.k))
                << name << "[" << i << "]: printed " << typed[i] << ", the twin's " << whole[i];
            if (whole[i] == 0.0) EXPECT_FALSE(std::signbit(typed[i])) << name;
        }
    }
}

std::int64_t draw(std::mt19937_64& rng, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
}

// Two machines, machine 2's time for a job often the sum of machine 1's times
// for the next few jobs, with none of its own for those jobs, so that machine
// 2 comes free exactly when machine 1 ends a later job (a wait of 0 as typed,
// a sum of doubles apart from it); or up to four machines with times drawn
// from a small pool.
TEST(TypedOrders, FlowShopsAnswerAsTheWholeNumberTwin) {
    std::mt19937_64 rng(7806);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = 1 + trial % 6;
        const auto scale = static_cast<std::int64_t>(std::pow(10, k));
        const std::size_t n = 1 + rng() % 9;
        std::vector<std::vector<std::int64_t>> rows;
        if (trial % 3 != 0) {
            std::vector<std::int64_t> first, second(n, 0);
            for (std::size_t i = 0; i < n; ++i)
                first.push_back(rng() % 4 ? draw(rng, 0, 9 * scale) : 0);
            for (std::size_t i = 0; i < n;) {
                const std::size_t ahead = rng() % 4;
                if (ahead == 0 || i + ahead >= n) {
                    second[i++] = draw(rng, 0, 9 * scale);
                    continue;
                }
                for (std::size_t r = 1; r <= ahead; ++r)
                    second[i] += first[i + r];
                i += ahead;
            }
            for (std::size_t i = 0; i < n; ++i)
                rows.push_back({first[i], second[i]});
        } else {
            std::vector<std::int64_t> pool = {0, draw(rng, 0, 9 * scale), draw(rng, 0, 9 * scale)};
            pool.push_back(pool[1] + pool[2]);
            const std::size_t m = 1 + rng() % 4;
            for (std::size_t i = 0; i < n; ++i) {
                std::vector<std::int64_t>& row = rows.emplace_back();
                for (std::size_t j = 0; j < m; ++j)
                    row.push_back(pool[rng() % pool.size()]);
            }
        }
        std::vector<std::int64_t> a, b;
        std::string text = "k " + std::to_string(k) + ", rows";
        for (const std::vector<std::int64_t>& row : rows) {
            a.push_back(row.front());
            b.push_back(row.back());
            text += " " + text_of(as_doubles(row));
        }
        SCOPED_TRACE(text);

        const Twins shop = solve_twins("ie_flow_shop_makespan", k, [&](bool is_typed) {
            Rows times;
            for (const std::vector<std::int64_t>& row : rows)
                times.push_back(either(row, k, is_typed));
            return std::vector<GivenInput>{{"times", matrix(times)}};
        });
        expect_scaled(shop, {"makespan", "completion_times", "idle_time_last_machine"});

        const Twins two = solve_twins("ie_johnson_two_machine", k, [&](bool is_typed) {
            return std::vector<GivenInput>{list_input("machine1_times", either(a, k, is_typed)),
                                           list_input("machine2_times", either(b, k, is_typed))};
        });
        expect_same_lists(two, {"sequence"});
        expect_scaled(two, {"makespan", "idle_time_machine2"});
    }
}

// Machine 2 dominated (its longest time no longer than machine 1's shortest),
// with machine 3's times often making b + c equal to another job's a + b, and
// magnitudes up to where neighbouring pseudo times round to one double.
TEST(TypedOrders, JohnsonsThreeMachinesAnswerAsTheWholeNumberTwin) {
    std::mt19937_64 rng(7807);
    for (int trial = 0; trial < 240; ++trial) {
        const int k = 1 + trial % 6;
        const auto scale = static_cast<std::int64_t>(std::pow(10, k));
        // Near 4.3e9 half the time: at k = 6 the doubles' grid there (2^-19
        // for the sums) is coarser than the typed unit, while the twin's sums
        // stay below 2^53.
        const std::int64_t base = rng() % 2 ? std::int64_t{4300000000} * scale : 0;
        const std::size_t n = 2 + rng() % 6;
        const std::int64_t longest_b = base + draw(rng, 0, 3);
        std::vector<std::int64_t> a, b, c;
        for (std::size_t i = 0; i < n; ++i) {
            b.push_back(draw(rng, base, longest_b));
            a.push_back(longest_b + draw(rng, 0, 3));
            c.push_back(rng() % 2 ? a.back() : longest_b + draw(rng, 0, 3));
        }
        SCOPED_TRACE("k " + std::to_string(k) + ", a " + text_of(as_doubles(a)) + ", b " +
                     text_of(as_doubles(b)) + ", c " + text_of(as_doubles(c)));
        const Twins t = solve_twins("ie_johnson_three_machine", k, [&](bool is_typed) {
            return std::vector<GivenInput>{list_input("machine1_times", either(a, k, is_typed)),
                                           list_input("machine2_times", either(b, k, is_typed)),
                                           list_input("machine3_times", either(c, k, is_typed))};
        });
        expect_same_lists(t, {"sequence"});
    }
}

// Task times of 13 significant digits whose weights meet or part in the last
// digits, where 12-digit roundings of the weights would tie or part them
// otherwise than the typed weights do.
TEST(TypedOrders, PositionalWeightsRankAsTheWholeNumberTwin) {
    std::mt19937_64 rng(7808);
    for (int trial = 0; trial < 200; ++trial) {
        const int k = 4 + trial % 3;
        const std::int64_t base = draw(rng, 1000000000000, 9000000000000) / 10 * 10;
        const std::size_t n = 2 + rng() % 6;
        std::vector<std::int64_t> t;
        for (std::size_t i = 0; i < n; ++i)
            t.push_back(rng() % 3 ? base + draw(rng, -9, 9) : draw(rng, 1, 9 * std::int64_t{100000}));
        std::vector<std::vector<double>> precedence;
        for (std::size_t x = 1; x <= n; ++x)
            for (std::size_t y = x + 1; y <= n; ++y)
                if (rng() % 5 == 0)
                    precedence.push_back({static_cast<double>(x), static_cast<double>(y)});
        if (precedence.empty()) precedence.push_back({1, 2});
        std::int64_t C = 0;
        for (const std::int64_t x : t)
            C = std::max(C, x);
        C += draw(rng, 0, 2 * base);
        SCOPED_TRACE("k " + std::to_string(k) + ", t " + text_of(as_doubles(t)) + ", C " +
                     std::to_string(C));
        const Twins twins = solve_twins("ie_ranked_positional_weight", k, [&](bool is_typed) {
            return std::vector<GivenInput>{
                list_input("task_times", either(t, k, is_typed)),
                {"precedence", matrix(precedence)},
                {"cycle_time", GivenValue::real(is_typed ? typed(C, k) : static_cast<double>(C))}};
        });
        expect_same_lists(twins, {"assignment"});
        EXPECT_EQ(twins.typed.number("stations"), twins.whole.number("stations"));
    }
}

}  // namespace
}  // namespace ie::testing
