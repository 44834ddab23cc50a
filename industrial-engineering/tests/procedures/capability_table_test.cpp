// The capability table agrees with the model data the program carries.
#include "procedures/capability_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "expr/expr_reader.h"
#include "lib/model_data.h"
#include "pack/pack_loader.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;

// Walks the table once and checks two rules together: no key appears twice, and looking a key up
// leads back to the entry it came from. The two lookups after the loop cover keys that must not be
// found.
TEST(CapabilityTable, EveryKeyOnceAndFoundExactly) {
    const std::span<const CapabilityEntry> table = capability_table();
    // A wrong size ends the test here, before the loop, so a short or empty table cannot pass just
    // because there was little to walk.
    ASSERT_EQ(table.size(), CAPABILITY_COUNT);
    std::set<std::string_view> keys;
    for (const CapabilityEntry& entry : table) {
        SCOPED_TRACE(entry.key);
        // insert returns a pair whose second member is false when the key is already in the set,
        // so the second of two equal keys fails here, with the key named by the trace.
        EXPECT_TRUE(keys.insert(entry.key).second);
        // This compares addresses, not contents: the lookup must return the table's own entry. The
        // loop variable has to stay a reference, since a copy would have another address and fail
        // for every key.
        EXPECT_EQ(find_capability_entry(entry.key), &entry);
    }
    EXPECT_EQ(find_capability_entry("ie_zzz"), nullptr);
    // This is the beginning of real keys such as ie_abc_classification, so a lookup that accepted
    // a prefix would return an entry here instead of null.
    EXPECT_EQ(find_capability_entry("ie_a"), nullptr);
}

// Reads the model data afresh and compares it with the table, capability by capability and input
// by input. A change to an input's name, place or required flag must therefore be made on both
// sides.
TEST(CapabilityTable, InputsAsTheModelDataDeclaresThem) {
    const auto pack = ko::pack::load_pack(ie::model_data_text(), &ko::expr::expr_from_json);
    // The pack is dereferenced from the next line on, so a failed load must end the test; the
    // loader's own error text is printed as the reason.
    ASSERT_TRUE(pack) << pack.error();
    // Equal sizes matter because the loop only walks the model's side. With them, and with
    // distinct keys on both sides, finding every model key also means that the table has no entry
    // the model lacks.
    ASSERT_EQ(pack->procedures.size(), CAPABILITY_COUNT);
    for (const ko::pack::ProcedureSpec& spec : pack->procedures) {
        SCOPED_TRACE(spec.key);
        const CapabilityEntry* entry = find_capability_entry(spec.key);
        ASSERT_NE(entry, nullptr);
        // The loop below indexes the entry's inputs with positions taken from the model, so
        // unequal lengths must stop the test before an index runs past the end.
        ASSERT_EQ(entry->inputs().size(), spec.inputs.size());
        for (std::size_t i = 0; i < spec.inputs.size(); ++i) {
            // Names are compared at the same position, not looked up, because a body receives its
            // arguments by position. Two inputs swapped on one side would hand it the wrong
            // values, and they fail here.
            EXPECT_EQ(entry->inputs()[i].name, spec.inputs[i].symbol);
            EXPECT_EQ(entry->inputs()[i].required(), spec.inputs[i].required);
        }
    }
}

// Pins the totals of the whole table, so that an input or default added, dropped or changed by
// accident shows up as a number. A deliberate change needs these totals updated, and for a default
// also the rows of the next test.
TEST(CapabilityTable, CountsOfInputsAndDefaults) {
    std::size_t inputs = 0;
    std::size_t optional = 0;
    std::size_t with_optional = 0;
    std::set<std::string_view> built;
    for (const CapabilityEntry& entry : capability_table()) {
        inputs += entry.inputs().size();
        // Counts the optional inputs of this entry alone. It starts again at zero for each entry,
        // because the sum feeds one total and the mere fact that it is above zero feeds the other.
        std::size_t here = 0;
        for (const InputSlot& slot : entry.inputs())
            here += slot.required() ? 0 : 1;
        optional += here;
        with_optional += here > 0 ? 1 : 0;
        // A null body marks a capability without a procedure. Such an entry still adds to the
        // input totals above but stays out of this set.
        if (entry.body) built.insert(entry.key);
    }
    EXPECT_EQ(inputs, 291u);
    EXPECT_EQ(optional, 34u);
    // Lower than the 34 optional inputs because four entries have several: ie_littles_law has
    // three, and ie_abc_classification, ie_arl_shewhart and ie_fraction_nonconforming have two
    // each. That is 5 beyond the first of each, and 34 - 5 = 29.
    EXPECT_EQ(with_optional, 29u);
    // One key per line, by topic.
    const std::set<std::string_view> want = {
        // Break-even analysis
        "ie_break_even",
        "ie_multiproduct_break_even",
        // Facility location
        "ie_center_of_gravity",
        "ie_factor_rating",
        "ie_location_cost_volume",
        "ie_rectilinear_location",
        "ie_weber_location",
        // Forecasting
        "ie_exponential_smoothing",
        "ie_forecast_errors",
        "ie_holt_trend",
        "ie_linear_trend_forecast",
        "ie_moving_average_forecast",
        "ie_regression_forecast",
        "ie_seasonal_index",
        "ie_tracking_signal",
        "ie_weighted_moving_average",
        // Inventory
        "ie_abc_classification",
        "ie_eoq",
        "ie_eoq_backorders",
        "ie_eoq_quantity_discount",
        "ie_epq",
        "ie_inventory_total_cost",
        "ie_inventory_turnover",
        "ie_kanban_count",
        "ie_newsvendor_discrete",
        "ie_newsvendor_normal",
        "ie_newsvendor_poisson",
        "ie_newsvendor_uniform",
        "ie_order_up_to_level",
        "ie_reorder_point",
        "ie_rq_fill_rate",
        "ie_safety_stock",
        "ie_safety_stock_variable_lead_time",
        "ie_service_level_from_reorder_point",
        // Learning curves
        "ie_learning_curve_cumulative_average",
        "ie_learning_curve_fit",
        "ie_learning_curve_total",
        "ie_learning_curve_unit",
        "ie_learning_rate_from_two_units",
        // Line balancing
        "ie_largest_candidate_rule",
        "ie_line_efficiency",
        "ie_ranked_positional_weight",
        "ie_takt_time",
        // Queueing
        "ie_erlang_c_staffing",
        "ie_littles_law",
        "ie_md1_queue",
        "ie_mg1_queue",
        "ie_mm1_queue",
        "ie_mm1k_queue",
        "ie_mmc_queue",
        "ie_queue_server_cost",
        // Reliability
        "ie_availability",
        "ie_exponential_reliability",
        "ie_k_out_of_n_reliability",
        "ie_mtbf_confidence",
        "ie_parallel_mttf",
        "ie_parallel_reliability",
        "ie_redundancy_needed",
        "ie_series_parallel_reliability",
        "ie_series_reliability",
        "ie_standby_redundancy",
        "ie_system_failure_rate",
        "ie_weibull_median_rank_regression",
        "ie_weibull_reliability",
        // Scheduling
        "ie_dispatching_rule",
        "ie_edd_sequence",
        "ie_flow_shop_makespan",
        "ie_johnson_three_machine",
        "ie_johnson_two_machine",
        "ie_moore_hodgson",
        "ie_spt_sequence",
        // Statistical process control
        "ie_acceptance_sampling",
        "ie_arl_shewhart",
        "ie_c_chart_limits",
        "ie_cpm_taguchi",
        "ie_dpmo_sigma_level",
        "ie_ewma_limits",
        "ie_fraction_nonconforming",
        "ie_np_chart_limits",
        "ie_p_chart_from_samples",
        "ie_p_chart_limits",
        "ie_process_capability",
        "ie_process_performance",
        "ie_rolled_throughput_yield",
        "ie_sigma_from_range",
        "ie_tabular_cusum",
        "ie_u_chart_limits",
        "ie_xbar_r_limits",
        "ie_xbar_s_limits",
        // Work measurement
        "ie_capacity_utilization",
        "ie_oee",
        "ie_standard_time",
        "ie_time_study_sample_size",
        "ie_work_sampling_sample_size",
    };
    // Comparing whole sets catches both directions: a body added without its key in the list, and
    // a listed key whose entry has no body. The order of the lines above has no effect, since a
    // std::set sorts its keys.
    EXPECT_EQ(built, want);
}

// Checks the defaults in two passes. Each row must match an optional input of the table, and then
// every input of the table must be optional exactly when a row lists it.
TEST(CapabilityTable, EveryDefaultWithItsKind) {
    const struct {
        const char* key;
        // The position in the entry's inputs, counted from zero. The name beside it is checked
        // too, so a row cannot silently point at a neighbour after the inputs are reordered.
        std::size_t input;
        const char* name;
        // The rows keep int and float defaults apart, for example I(365) for days_per_year but
        // F(8760.0) for hours_per_year, because the body receives the default as it stands,
        // without a conversion.
        ko::py::RuntimeValue want;
    } rows[] = {
        {"ie_break_even", 3, "target_profit", N()},
        {"ie_exponential_smoothing", 2, "initial_forecast", N()},
        {"ie_holt_trend", 5, "horizon", I(1)},
        {"ie_linear_trend_forecast", 1, "horizon", I(1)},
        {"ie_regression_forecast", 2, "x_new", N()},
        {"ie_seasonal_index", 1, "next_year_total", N()},
        {"ie_tracking_signal", 2, "limit", F(4.0)},
        {"ie_abc_classification", 1, "a_share", F(0.8)},
        {"ie_abc_classification", 2, "b_share", F(0.95)},
        {"ie_inventory_total_cost", 4, "unit_cost", F(0.0)},
        {"ie_inventory_turnover", 2, "days_per_year", I(365)},
        {"ie_kanban_count", 3, "safety_factor", F(0.0)},
        {"ie_newsvendor_discrete", 4, "salvage", F(0.0)},
        {"ie_newsvendor_normal", 4, "salvage", F(0.0)},
        {"ie_newsvendor_poisson", 3, "salvage", F(0.0)},
        {"ie_newsvendor_uniform", 4, "salvage", F(0.0)},
        {"ie_order_up_to_level", 5, "inventory_position", N()},
        {"ie_reorder_point", 2, "safety_stock", F(0.0)},
        {"ie_service_level_from_reorder_point", 3, "order_quantity", N()},
        {"ie_takt_time", 2, "total_task_time", N()},
        {"ie_littles_law", 0, "arrival_rate", N()},
        {"ie_littles_law", 1, "number_in_system", N()},
        {"ie_littles_law", 2, "time_in_system", N()},
        {"ie_queue_server_cost", 4, "max_servers", I(50)},
        {"ie_availability", 2, "hours_per_year", F(8760.0)},
        {"ie_mtbf_confidence", 3, "test", S("time")},
        {"ie_standby_redundancy", 2, "units", I(2)},
        {"ie_system_failure_rate", 1, "time", N()},
        {"ie_weibull_reliability", 3, "location", F(0.0)},
        {"ie_spt_sequence", 1, "due_dates", N()},
        {"ie_arl_shewhart", 1, "subgroup_size", I(1)},
        {"ie_arl_shewhart", 2, "limit_sigma", F(3.0)},
        {"ie_fraction_nonconforming", 2, "lsl", N()},
        {"ie_fraction_nonconforming", 3, "usl", N()},
    };
    // A key alone would not do, since one entry can have several optional inputs: ie_littles_law
    // is listed three times, with positions 0, 1 and 2. The views point at the rows' string
    // literals, so they stay valid.
    std::set<std::pair<std::string_view, std::size_t>> listed;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.name);
        const CapabilityEntry* entry = find_capability_entry(row.key);
        ASSERT_NE(entry, nullptr);
        // Has to come before the slot is taken, because the index is not checked by the subscript
        // itself.
        ASSERT_LT(row.input, entry->inputs().size());
        const InputSlot& slot = entry->inputs()[row.input];
        EXPECT_EQ(slot.name, row.name);
        // Stops the test for a required input, so that a default is only asked of a slot that has
        // one.
        ASSERT_FALSE(slot.required());
        EXPECT_TRUE(same_value(default_value(slot), row.want));
        // Recorded only after the row has passed its assertions. The pass below relies on this set
        // being complete, and a failed assertion above leaves the test before that pass starts.
        listed.insert({row.key, row.input});
    }
    // No other input of the table is optional.
    for (const CapabilityEntry& entry : capability_table())
        for (std::size_t i = 0; i < entry.inputs().size(); ++i)
            EXPECT_EQ(!entry.inputs()[i].required(), listed.contains({entry.key, i}))
                << entry.key << " " << entry.inputs()[i].name;
    // The text default is a new str each time.
    const InputSlot& test = find_capability_entry("ie_mtbf_confidence")->inputs()[3];
    // Both values live until the end of this full expression, so the two boxes exist at the same
    // time. Equal addresses would therefore mean a shared str, and differing ones cannot be the
    // result of freed memory being used again.
    EXPECT_NE(default_value(test).box(), default_value(test).box());
}

}  // namespace
}  // namespace ie::procedures
