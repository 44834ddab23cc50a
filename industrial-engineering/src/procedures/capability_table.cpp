/*
 * Maps each capability key to its inputs and to the body that computes it, and finds an entry by
 * its key. The compiler makes the rows through pending and built, whose checks stop the
 * compilation on a mismatch, and then fills BY_HASH from the row keys. At run time a key leads
 * through find_capability_entry to an entry; make_body_arguments walks the entry's inputs and asks
 * default_value for the absent optional ones; the entry's body pointer leads through call_body to
 * the procedure. Both tables are constants, so lookups share no mutable state.
 */
#include "procedures/capability_table.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "procedures/break_even/break_even_point.h"
#include "procedures/facility_location/center_of_gravity.h"
#include "procedures/facility_location/rectilinear_location.h"
#include "procedures/facility_location/site_selection.h"
#include "procedures/facility_location/weber_location.h"
#include "procedures/forecasting/forecast_errors.h"
#include "procedures/forecasting/holt_trend.h"
#include "procedures/forecasting/least_squares_forecasts.h"
#include "procedures/forecasting/seasonal_indices.h"
#include "procedures/forecasting/smoothing_forecasts.h"
#include "procedures/inventory/abc_classification.h"
#include "procedures/inventory/fill_rate_reorder_point.h"
#include "procedures/inventory/newsvendor_discrete.h"
#include "procedures/inventory/newsvendor_normal.h"
#include "procedures/inventory/newsvendor_poisson.h"
#include "procedures/inventory/newsvendor_uniform.h"
#include "procedures/inventory/order_quantity.h"
#include "procedures/inventory/order_up_to_level.h"
#include "procedures/inventory/quantity_discount.h"
#include "procedures/inventory/reorder_point.h"
#include "procedures/inventory/safety_stock.h"
#include "procedures/inventory/safety_stock_variable_lead_time.h"
#include "procedures/inventory/service_level.h"
#include "procedures/inventory/turnover_and_kanban.h"
#include "procedures/learning_curves/curve_estimation.h"
#include "procedures/learning_curves/unit_curves.h"
#include "procedures/line_balancing/balancing_heuristics.h"
#include "procedures/line_balancing/takt_and_efficiency.h"
#include "procedures/queueing/erlang_c.h"
#include "procedures/queueing/littles_law.h"
#include "procedures/queueing/mm1_queue.h"
#include "procedures/queueing/mm1k_queue.h"
#include "procedures/queueing/mmc_queue.h"
#include "procedures/queueing/server_count_by_cost.h"
#include "procedures/queueing/single_server_queues.h"
#include "procedures/reliability/exponential_models.h"
#include "procedures/reliability/mtbf_confidence.h"
#include "procedures/reliability/system_structures.h"
#include "procedures/reliability/weibull_models.h"
#include "procedures/scheduling/flow_shop.h"
#include "procedures/scheduling/johnson_rule.h"
#include "procedures/scheduling/moore_hodgson.h"
#include "procedures/scheduling/priority_rules.h"
#include "procedures/statistical_process_control/acceptance_sampling.h"
#include "procedures/statistical_process_control/attribute_control_charts.h"
#include "procedures/statistical_process_control/defect_rates.h"
#include "procedures/statistical_process_control/process_capability.h"
#include "procedures/statistical_process_control/time_weighted_charts.h"
#include "procedures/statistical_process_control/variables_control_charts.h"
#include "procedures/work_measurement/study_sample_sizes.h"
#include "procedures/work_measurement/time_standards.h"
#include "py/str_value.h"

namespace ie::procedures {

namespace py = ko::py;

namespace {

// Counts the parameters of a body from its pointer type. The primary template stays undefined, so
// a body of another shape, such as one that does not return py::RuntimeResult, fails to compile
// instead of getting a wrong count.
template <class F>
struct BodyArity;
// For ie_break_even, with its four parameters, the value is 4. The parameter types are not checked
// here but where call_body passes the values.
template <class... Args>
struct BodyArity<py::RuntimeResult (*)(Args...)>
    : std::integral_constant<std::size_t, sizeof...(Args)> {};

// Calls a body written with one parameter per input, moving the values in.
template <auto Body>
py::RuntimeResult call_body(std::span<py::RuntimeValue> args) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        // The values are moved from, so args cannot serve a second call: each run needs a new set
        // from make_body_arguments.
        return Body(std::move(args[I])...);
    }
    (std::make_index_sequence<BodyArity<decltype(Body)>::value>{});
}

using namespace input_slots;

// A capability whose procedure is not built yet: it answers "not computed".
constexpr CapabilityEntry pending(std::string_view key, std::initializer_list<InputSlot> inputs) {
    // The compiler evaluates this for the table's rows, where reaching a throw is a compile error.
    // The test must come before the copy, which writes one slot per input without looking at the
    // room in entry.slots.
    if (inputs.size() > MAX_INPUTS) throw std::logic_error("more inputs than MAX_INPUTS");
    // The body is null here; built fills it in, and a row made by pending alone keeps the null.
    CapabilityEntry entry{key, nullptr, {}, 0};
    std::copy(inputs.begin(), inputs.end(), entry.slots.begin());
    // Tells the listed slots from the unused rest of the array, which stay value-initialised.
    entry.input_count = static_cast<std::uint8_t>(inputs.size());
    return entry;
}

// A capability with its body; the body must take one value per input.
template <auto Body>
constexpr CapabilityEntry built(std::string_view key, std::initializer_list<InputSlot> inputs) {
    // Compares numbers only, 4 and 4 for ie_break_even. The order of the list is a rule the
    // compiler cannot check: values are filled in list order and passed on by position, so if
    // req("price") and req("variable_cost") changed places in that row, it would still compile,
    // but the price would arrive as the variable cost.
    if (inputs.size() != BodyArity<decltype(Body)>::value)
        throw std::logic_error("the body takes another number of inputs than its entry lists");
    CapabilityEntry entry = pending(key, inputs);
    // Each body gets its own instance of call_body, all with one signature, so a single pointer
    // type serves bodies with one input as well as those with six.
    entry.body = &call_body<Body>;
    return entry;
}

// The 94 capabilities, each with its inputs in call order. A row is the
// dispatcher's entry and, read again by the outcome wrapper, the wrapper
// member's too. A procedure joins by its header above and by turning its row's
// pending(...) into built<&body>(...); the compiler checks the body's arity.
// clang-format off
constexpr std::array<CapabilityEntry, CAPABILITY_COUNT> CAPABILITIES = {
    // Break-even analysis
    built<&ie_break_even>("ie_break_even", {req("fixed_cost"), req("price"), req("variable_cost"), or_none("target_profit")}),
    built<&ie_multiproduct_break_even>("ie_multiproduct_break_even", {req("fixed_cost"), req("prices"), req("variable_costs"), req("sales_mix")}),

    // Facility location
    built<&ie_center_of_gravity>("ie_center_of_gravity", {req("x"), req("y"), req("weights")}),
    built<&ie_factor_rating>("ie_factor_rating", {req("weights"), req("scores")}),
    built<&ie_location_cost_volume>("ie_location_cost_volume", {req("fixed_costs"), req("variable_costs"), req("volume")}),
    built<&ie_rectilinear_location>("ie_rectilinear_location", {req("x"), req("y"), req("weights")}),
    built<&ie_weber_location>("ie_weber_location", {req("x"), req("y"), req("weights")}),

    // Forecasting
    built<&ie_exponential_smoothing>("ie_exponential_smoothing", {req("data"), req("alpha"), or_none("initial_forecast")}),
    built<&ie_forecast_errors>("ie_forecast_errors", {req("actual"), req("forecast")}),
    built<&ie_holt_trend>("ie_holt_trend", {req("data"), req("alpha"), req("beta"), req("initial_level"), req("initial_trend"), or_int("horizon", 1)}),
    built<&ie_linear_trend_forecast>("ie_linear_trend_forecast", {req("data"), or_int("horizon", 1)}),
    built<&ie_moving_average_forecast>("ie_moving_average_forecast", {req("data"), req("periods")}),
    built<&ie_regression_forecast>("ie_regression_forecast", {req("x"), req("y"), or_none("x_new")}),
    built<&ie_seasonal_index>("ie_seasonal_index", {req("data"), or_none("next_year_total")}),
    built<&ie_tracking_signal>("ie_tracking_signal", {req("actual"), req("forecast"), or_float("limit", 4.0)}),
    built<&ie_weighted_moving_average>("ie_weighted_moving_average", {req("data"), req("weights")}),

    // Inventory
    built<&ie_abc_classification>("ie_abc_classification", {req("annual_values"), or_float("a_share", 0.8), or_float("b_share", 0.95)}),
    built<&ie_eoq>("ie_eoq", {req("demand"), req("order_cost"), req("holding_cost")}),
    built<&ie_eoq_backorders>("ie_eoq_backorders", {req("demand"), req("order_cost"), req("holding_cost"), req("backorder_cost")}),
    built<&ie_eoq_quantity_discount>("ie_eoq_quantity_discount", {req("demand"), req("order_cost"), req("holding_rate"), req("break_quantities"), req("unit_prices")}),
    built<&ie_epq>("ie_epq", {req("demand"), req("production_rate"), req("order_cost"), req("holding_cost")}),
    built<&ie_inventory_total_cost>("ie_inventory_total_cost", {req("demand"), req("order_cost"), req("holding_cost"), req("order_quantity"), or_float("unit_cost", 0.0)}),
    built<&ie_inventory_turnover>("ie_inventory_turnover", {req("cost_of_goods_sold"), req("average_inventory"), or_int("days_per_year", 365)}),
    built<&ie_kanban_count>("ie_kanban_count", {req("demand_rate"), req("lead_time"), req("container_size"), or_float("safety_factor", 0.0)}),
    built<&ie_newsvendor_discrete>("ie_newsvendor_discrete", {req("price"), req("cost"), req("demands"), req("probabilities"), or_float("salvage", 0.0)}),
    built<&ie_newsvendor_normal>("ie_newsvendor_normal", {req("price"), req("cost"), req("mean_demand"), req("sd_demand"), or_float("salvage", 0.0)}),
    built<&ie_newsvendor_poisson>("ie_newsvendor_poisson", {req("price"), req("cost"), req("mean_demand"), or_float("salvage", 0.0)}),
    built<&ie_newsvendor_uniform>("ie_newsvendor_uniform", {req("price"), req("cost"), req("low"), req("high"), or_float("salvage", 0.0)}),
    built<&ie_order_up_to_level>("ie_order_up_to_level", {req("mean_demand"), req("sd_demand"), req("review_period"), req("lead_time"), req("service_level"), or_none("inventory_position")}),
    built<&ie_reorder_point>("ie_reorder_point", {req("demand_rate"), req("lead_time"), or_float("safety_stock", 0.0)}),
    built<&ie_rq_fill_rate>("ie_rq_fill_rate", {req("mean_ltd"), req("sd_ltd"), req("order_quantity"), req("fill_rate")}),
    built<&ie_safety_stock>("ie_safety_stock", {req("mean_demand"), req("sd_demand"), req("lead_time"), req("service_level")}),
    built<&ie_safety_stock_variable_lead_time>("ie_safety_stock_variable_lead_time", {req("mean_demand"), req("sd_demand"), req("mean_lead_time"), req("sd_lead_time"), req("service_level")}),
    built<&ie_service_level_from_reorder_point>("ie_service_level_from_reorder_point", {req("mean_ltd"), req("sd_ltd"), req("reorder_point"), or_none("order_quantity")}),

    // Learning curves
    built<&ie_learning_curve_cumulative_average>("ie_learning_curve_cumulative_average", {req("first_unit_time"), req("learning_rate"), req("units")}),
    built<&ie_learning_curve_fit>("ie_learning_curve_fit", {req("units"), req("times")}),
    built<&ie_learning_curve_total>("ie_learning_curve_total", {req("first_unit_time"), req("learning_rate"), req("units")}),
    built<&ie_learning_curve_unit>("ie_learning_curve_unit", {req("first_unit_time"), req("learning_rate"), req("unit")}),
    built<&ie_learning_rate_from_two_units>("ie_learning_rate_from_two_units", {req("unit1"), req("time1"), req("unit2"), req("time2")}),

    // Line balancing
    built<&ie_largest_candidate_rule>("ie_largest_candidate_rule", {req("task_times"), req("precedence"), req("cycle_time")}),
    built<&ie_line_efficiency>("ie_line_efficiency", {req("task_times"), req("cycle_time"), req("stations")}),
    built<&ie_ranked_positional_weight>("ie_ranked_positional_weight", {req("task_times"), req("precedence"), req("cycle_time")}),
    built<&ie_takt_time>("ie_takt_time", {req("available_time"), req("demand"), or_none("total_task_time")}),

    // Queueing
    built<&ie_erlang_c_staffing>("ie_erlang_c_staffing", {req("arrival_rate"), req("service_rate"), req("target_time"), req("target_level")}),
    built<&ie_littles_law>("ie_littles_law", {or_none("arrival_rate"), or_none("number_in_system"), or_none("time_in_system")}),
    built<&ie_md1_queue>("ie_md1_queue", {req("arrival_rate"), req("service_rate")}),
    built<&ie_mg1_queue>("ie_mg1_queue", {req("arrival_rate"), req("mean_service_time"), req("sd_service_time")}),
    built<&ie_mm1_queue>("ie_mm1_queue", {req("arrival_rate"), req("service_rate")}),
    built<&ie_mm1k_queue>("ie_mm1k_queue", {req("arrival_rate"), req("service_rate"), req("capacity")}),
    built<&ie_mmc_queue>("ie_mmc_queue", {req("arrival_rate"), req("service_rate"), req("servers")}),
    built<&ie_queue_server_cost>("ie_queue_server_cost", {req("arrival_rate"), req("service_rate"), req("server_cost_rate"), req("waiting_cost_rate"), or_int("max_servers", 50)}),

    // Reliability
    built<&ie_availability>("ie_availability", {req("mtbf"), req("mttr"), or_float("hours_per_year", 8760.0)}),
    built<&ie_exponential_reliability>("ie_exponential_reliability", {req("failure_rate"), req("time")}),
    built<&ie_k_out_of_n_reliability>("ie_k_out_of_n_reliability", {req("component_reliability"), req("k"), req("n")}),
    built<&ie_mtbf_confidence>("ie_mtbf_confidence", {req("total_time"), req("failures"), req("confidence"), or_str("test", "time")}),
    built<&ie_parallel_mttf>("ie_parallel_mttf", {req("failure_rate"), req("n")}),
    built<&ie_parallel_reliability>("ie_parallel_reliability", {req("reliabilities")}),
    built<&ie_redundancy_needed>("ie_redundancy_needed", {req("target_reliability"), req("component_reliability")}),
    built<&ie_series_parallel_reliability>("ie_series_parallel_reliability", {req("stage_reliabilities")}),
    built<&ie_series_reliability>("ie_series_reliability", {req("reliabilities")}),
    built<&ie_standby_redundancy>("ie_standby_redundancy", {req("failure_rate"), req("time"), or_int("units", 2)}),
    built<&ie_system_failure_rate>("ie_system_failure_rate", {req("failure_rates"), or_none("time")}),
    built<&ie_weibull_median_rank_regression>("ie_weibull_median_rank_regression", {req("failure_times")}),
    built<&ie_weibull_reliability>("ie_weibull_reliability", {req("shape"), req("scale"), req("time"), or_float("location", 0.0)}),

    // Scheduling
    built<&ie_dispatching_rule>("ie_dispatching_rule", {req("processing_times"), req("due_dates"), req("rule")}),
    built<&ie_edd_sequence>("ie_edd_sequence", {req("processing_times"), req("due_dates")}),
    built<&ie_flow_shop_makespan>("ie_flow_shop_makespan", {req("times")}),
    built<&ie_johnson_three_machine>("ie_johnson_three_machine", {req("machine1_times"), req("machine2_times"), req("machine3_times")}),
    built<&ie_johnson_two_machine>("ie_johnson_two_machine", {req("machine1_times"), req("machine2_times")}),
    built<&ie_moore_hodgson>("ie_moore_hodgson", {req("processing_times"), req("due_dates")}),
    built<&ie_spt_sequence>("ie_spt_sequence", {req("processing_times"), or_none("due_dates")}),

    // Statistical process control
    built<&ie_acceptance_sampling>("ie_acceptance_sampling", {req("sample_size"), req("acceptance_number"), req("fraction_defective"), req("lot_size")}),
    built<&ie_arl_shewhart>("ie_arl_shewhart", {req("shift"), or_int("subgroup_size", 1), or_float("limit_sigma", 3.0)}),
    built<&ie_c_chart_limits>("ie_c_chart_limits", {req("c_bar")}),
    built<&ie_cpm_taguchi>("ie_cpm_taguchi", {req("usl"), req("lsl"), req("mean"), req("sd"), req("target")}),
    built<&ie_dpmo_sigma_level>("ie_dpmo_sigma_level", {req("defects"), req("units"), req("opportunities")}),
    built<&ie_ewma_limits>("ie_ewma_limits", {req("target"), req("sigma"), req("smoothing"), req("limit_sigma"), req("sample_number")}),
    built<&ie_fraction_nonconforming>("ie_fraction_nonconforming", {req("mean"), req("sd"), or_none("lsl"), or_none("usl")}),
    built<&ie_np_chart_limits>("ie_np_chart_limits", {req("p_bar"), req("sample_size")}),
    built<&ie_p_chart_from_samples>("ie_p_chart_from_samples", {req("defectives"), req("sample_size")}),
    built<&ie_p_chart_limits>("ie_p_chart_limits", {req("p_bar"), req("sample_size")}),
    built<&ie_process_capability>("ie_process_capability", {req("usl"), req("lsl"), req("mean"), req("sd")}),
    built<&ie_process_performance>("ie_process_performance", {req("data"), req("usl"), req("lsl")}),
    built<&ie_rolled_throughput_yield>("ie_rolled_throughput_yield", {req("yields")}),
    built<&ie_sigma_from_range>("ie_sigma_from_range", {req("mean_range"), req("subgroup_size")}),
    built<&ie_tabular_cusum>("ie_tabular_cusum", {req("data"), req("target"), req("k"), req("h")}),
    built<&ie_u_chart_limits>("ie_u_chart_limits", {req("u_bar"), req("units")}),
    built<&ie_xbar_r_limits>("ie_xbar_r_limits", {req("grand_mean"), req("mean_range"), req("subgroup_size")}),
    built<&ie_xbar_s_limits>("ie_xbar_s_limits", {req("grand_mean"), req("mean_sd"), req("subgroup_size")}),

    // Work measurement
    built<&ie_capacity_utilization>("ie_capacity_utilization", {req("design_capacity"), req("effective_capacity"), req("actual_output")}),
    built<&ie_oee>("ie_oee", {req("planned_time"), req("downtime"), req("ideal_cycle_time"), req("total_count"), req("good_count")}),
    built<&ie_standard_time>("ie_standard_time", {req("observed_times"), req("rating"), req("allowance"), req("basis")}),
    built<&ie_time_study_sample_size>("ie_time_study_sample_size", {req("mean"), req("sd"), req("accuracy"), req("confidence")}),
    built<&ie_work_sampling_sample_size>("ie_work_sampling_sample_size", {req("proportion"), req("accuracy"), req("confidence")}),
};
// clang-format on

// FNV-1a of a key: the dispatcher finds every request's entry by it.
constexpr std::uint32_t key_hash(std::string_view key) {
    // The arithmetic is unsigned and wraps modulo 2^32, which the hash relies on. The callers take
    // the result modulo 256, so only its low eight bits choose a slot: for "ie_eoq" they start at
    // 197 and become 196, 115, 68, 243, 148 and 127, so its search starts at slot 127.
    std::uint32_t h = 2166136261u;
    for (char c : key) {
        // Without the cast, a char with its top bit set would be sign-extended where char is
        // signed, and the hash would depend on the platform.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Open addressing over a power of two slots, built by the compiler: the
// position of each entry in CAPABILITIES, or NO_ENTRY.
constexpr std::size_t KEY_SLOTS = 256;
constexpr std::uint8_t NO_ENTRY = 0xFF;
// The first condition keeps at least half of the slots empty; the search for an absent key ends
// only at an empty slot. The second keeps row positions within a byte and apart from NO_ENTRY.
// With 94 rows that is 188 against 256 and a highest position of 93; the table can grow to 128
// rows before KEY_SLOTS has to.
static_assert(CAPABILITY_COUNT * 2 <= KEY_SLOTS && CAPABILITY_COUNT < NO_ENTRY);

// Worked out from the row keys by a lambda called on the spot, so a key added or renamed in
// CAPABILITIES needs no edit here. The array is ready before any code runs, static initialisers
// included.
constexpr std::array<std::uint8_t, KEY_SLOTS> BY_HASH = [] {
    std::array<std::uint8_t, KEY_SLOTS> slots{};
    // The zeros that slots{} leaves would each mean row 0, so every slot is marked empty first.
    slots.fill(NO_ENTRY);
    for (std::size_t i = 0; i < CAPABILITY_COUNT; ++i) {
        // The key's home slot. find_capability_entry must use the same formula and the same step,
        // or it would miss entries that a collision has moved on.
        std::size_t s = key_hash(CAPABILITIES[i].key) % KEY_SLOTS;
        // Walks past taken slots, going from 255 back to 0. Equal keys share a home slot and a
        // path, so a repeated key meets its earlier entry before it can reach an empty slot, and
        // the throw then stops the compilation.
        for (; slots[s] != NO_ENTRY; s = (s + 1) % KEY_SLOTS)
            if (CAPABILITIES[slots[s]].key == CAPABILITIES[i].key)
                throw std::logic_error("a key is listed twice");
        slots[s] = static_cast<std::uint8_t>(i);
    }
    return slots;
}();

}  // namespace

// Gives the rows in the order written above, not in hash order. The span views static storage and
// stays valid for the whole run.
std::span<const CapabilityEntry> capability_table() {
    return CAPABILITIES;
}

// Finds an entry by exact comparison of the key, case included. The result points into
// CAPABILITIES, so it is never freed; nullptr means that no row has the key, and the caller must
// test for it.
const CapabilityEntry* find_capability_entry(std::string_view key) {
    // The hash only picks the starting slot; the key comparison decides, as different keys can
    // share a slot. The first empty slot proves the key absent, because filling BY_HASH would have
    // put it there or earlier, and entries are never taken out. The search for "ie_eoq" goes on
    // from slot 127 to 128 only if another key holds 127.
    for (std::size_t s = key_hash(key) % KEY_SLOTS; BY_HASH[s] != NO_ENTRY; s = (s + 1) % KEY_SLOTS)
        if (CAPABILITIES[BY_HASH[s]].key == key) return &CAPABILITIES[BY_HASH[s]];
    return nullptr;
}

// Makes the value that stands in for an optional input the request leaves out. The slot must not
// be a required one: make_body_arguments tests required() before it calls this.
py::RuntimeValue default_value(const InputSlot& slot) {
    switch (slot.fallback) {
        case InputDefault::None:
            // An absent target_profit reaches ie_break_even as this None, and the body then
            // computes no target units.
            return py::none_value();
        case InputDefault::Int:
            // Stays an int, while make_body_arguments turns a number given in the request into a
            // float, so a body with such an input has to take both kinds.
            return py::int_value(slot.int_default);
        case InputDefault::Float:
            return py::float_value(slot.float_default);
        case InputDefault::Str:
            return py::new_str_value(slot.str_default);
        case InputDefault::Required:
            break;
    }
    // Unlike the throws above, this one happens at run time, when a caller asks for the default of
    // a required slot. The switch has no default label, so a compiler can warn of an InputDefault
    // added without a case.
    throw std::logic_error("a required input has no default");
}

}  // namespace ie::procedures
