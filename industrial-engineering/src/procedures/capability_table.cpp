#include "procedures/capability_table.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>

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
#include "procedures/queueing/mm1_queue.h"
#include "py/str_value.h"

namespace ie::procedures {

namespace py = ko::py;

namespace {

template <class F>
struct BodyArity;
template <class... Args>
struct BodyArity<py::RuntimeResult (*)(Args...)>
    : std::integral_constant<std::size_t, sizeof...(Args)> {};

// Calls a body written with one parameter per input, moving the values in.
template <auto Body>
py::RuntimeResult call_body(std::span<py::RuntimeValue> args) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return Body(std::move(args[I])...);
    }
    (std::make_index_sequence<BodyArity<decltype(Body)>::value>{});
}

using namespace input_slots;

// A capability whose procedure is not built yet: it answers "not computed".
constexpr CapabilityEntry pending(std::string_view key, std::initializer_list<InputSlot> inputs) {
    if (inputs.size() > MAX_INPUTS) throw std::logic_error("more inputs than MAX_INPUTS");
    CapabilityEntry entry{key, nullptr, {}, 0};
    std::copy(inputs.begin(), inputs.end(), entry.slots.begin());
    entry.input_count = static_cast<std::uint8_t>(inputs.size());
    return entry;
}

// A capability with its body; the body must take one value per input.
template <auto Body>
constexpr CapabilityEntry built(std::string_view key, std::initializer_list<InputSlot> inputs) {
    if (inputs.size() != BodyArity<decltype(Body)>::value)
        throw std::logic_error("the body takes another number of inputs than its entry lists");
    CapabilityEntry entry = pending(key, inputs);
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
    pending("ie_break_even", {req("fixed_cost"), req("price"), req("variable_cost"), or_none("target_profit")}),
    pending("ie_multiproduct_break_even", {req("fixed_cost"), req("prices"), req("variable_costs"), req("sales_mix")}),

    // Facility location
    pending("ie_center_of_gravity", {req("x"), req("y"), req("weights")}),
    pending("ie_factor_rating", {req("weights"), req("scores")}),
    pending("ie_location_cost_volume", {req("fixed_costs"), req("variable_costs"), req("volume")}),
    pending("ie_rectilinear_location", {req("x"), req("y"), req("weights")}),
    pending("ie_weber_location", {req("x"), req("y"), req("weights")}),

    // Forecasting
    pending("ie_exponential_smoothing", {req("data"), req("alpha"), or_none("initial_forecast")}),
    pending("ie_forecast_errors", {req("actual"), req("forecast")}),
    pending("ie_holt_trend", {req("data"), req("alpha"), req("beta"), req("initial_level"), req("initial_trend"), or_int("horizon", 1)}),
    pending("ie_linear_trend_forecast", {req("data"), or_int("horizon", 1)}),
    pending("ie_moving_average_forecast", {req("data"), req("periods")}),
    pending("ie_regression_forecast", {req("x"), req("y"), or_none("x_new")}),
    pending("ie_seasonal_index", {req("data"), or_none("next_year_total")}),
    pending("ie_tracking_signal", {req("actual"), req("forecast"), or_float("limit", 4.0)}),
    pending("ie_weighted_moving_average", {req("data"), req("weights")}),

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
    pending("ie_learning_curve_cumulative_average", {req("first_unit_time"), req("learning_rate"), req("units")}),
    pending("ie_learning_curve_fit", {req("units"), req("times")}),
    pending("ie_learning_curve_total", {req("first_unit_time"), req("learning_rate"), req("units")}),
    pending("ie_learning_curve_unit", {req("first_unit_time"), req("learning_rate"), req("unit")}),
    pending("ie_learning_rate_from_two_units", {req("unit1"), req("time1"), req("unit2"), req("time2")}),

    // Line balancing
    pending("ie_largest_candidate_rule", {req("task_times"), req("precedence"), req("cycle_time")}),
    pending("ie_line_efficiency", {req("task_times"), req("cycle_time"), req("stations")}),
    pending("ie_ranked_positional_weight", {req("task_times"), req("precedence"), req("cycle_time")}),
    pending("ie_takt_time", {req("available_time"), req("demand"), or_none("total_task_time")}),

    // Queueing
    pending("ie_erlang_c_staffing", {req("arrival_rate"), req("service_rate"), req("target_time"), req("target_level")}),
    pending("ie_littles_law", {or_none("arrival_rate"), or_none("number_in_system"), or_none("time_in_system")}),
    pending("ie_md1_queue", {req("arrival_rate"), req("service_rate")}),
    pending("ie_mg1_queue", {req("arrival_rate"), req("mean_service_time"), req("sd_service_time")}),
    built<&ie_mm1_queue>("ie_mm1_queue", {req("arrival_rate"), req("service_rate")}),
    pending("ie_mm1k_queue", {req("arrival_rate"), req("service_rate"), req("capacity")}),
    pending("ie_mmc_queue", {req("arrival_rate"), req("service_rate"), req("servers")}),
    pending("ie_queue_server_cost", {req("arrival_rate"), req("service_rate"), req("server_cost_rate"), req("waiting_cost_rate"), or_int("max_servers", 50)}),

    // Reliability
    pending("ie_availability", {req("mtbf"), req("mttr"), or_float("hours_per_year", 8760.0)}),
    pending("ie_exponential_reliability", {req("failure_rate"), req("time")}),
    pending("ie_k_out_of_n_reliability", {req("component_reliability"), req("k"), req("n")}),
    pending("ie_mtbf_confidence", {req("total_time"), req("failures"), req("confidence"), or_str("test", "time")}),
    pending("ie_parallel_mttf", {req("failure_rate"), req("n")}),
    pending("ie_parallel_reliability", {req("reliabilities")}),
    pending("ie_redundancy_needed", {req("target_reliability"), req("component_reliability")}),
    pending("ie_series_parallel_reliability", {req("stage_reliabilities")}),
    pending("ie_series_reliability", {req("reliabilities")}),
    pending("ie_standby_redundancy", {req("failure_rate"), req("time"), or_int("units", 2)}),
    pending("ie_system_failure_rate", {req("failure_rates"), or_none("time")}),
    pending("ie_weibull_median_rank_regression", {req("failure_times")}),
    pending("ie_weibull_reliability", {req("shape"), req("scale"), req("time"), or_float("location", 0.0)}),

    // Scheduling
    pending("ie_dispatching_rule", {req("processing_times"), req("due_dates"), req("rule")}),
    pending("ie_edd_sequence", {req("processing_times"), req("due_dates")}),
    pending("ie_flow_shop_makespan", {req("times")}),
    pending("ie_johnson_three_machine", {req("machine1_times"), req("machine2_times"), req("machine3_times")}),
    pending("ie_johnson_two_machine", {req("machine1_times"), req("machine2_times")}),
    pending("ie_moore_hodgson", {req("processing_times"), req("due_dates")}),
    pending("ie_spt_sequence", {req("processing_times"), or_none("due_dates")}),

    // Statistical process control
    pending("ie_acceptance_sampling", {req("sample_size"), req("acceptance_number"), req("fraction_defective"), req("lot_size")}),
    pending("ie_arl_shewhart", {req("shift"), or_int("subgroup_size", 1), or_float("limit_sigma", 3.0)}),
    pending("ie_c_chart_limits", {req("c_bar")}),
    pending("ie_cpm_taguchi", {req("usl"), req("lsl"), req("mean"), req("sd"), req("target")}),
    pending("ie_dpmo_sigma_level", {req("defects"), req("units"), req("opportunities")}),
    pending("ie_ewma_limits", {req("target"), req("sigma"), req("smoothing"), req("limit_sigma"), req("sample_number")}),
    pending("ie_fraction_nonconforming", {req("mean"), req("sd"), or_none("lsl"), or_none("usl")}),
    pending("ie_np_chart_limits", {req("p_bar"), req("sample_size")}),
    pending("ie_p_chart_from_samples", {req("defectives"), req("sample_size")}),
    pending("ie_p_chart_limits", {req("p_bar"), req("sample_size")}),
    pending("ie_process_capability", {req("usl"), req("lsl"), req("mean"), req("sd")}),
    pending("ie_process_performance", {req("data"), req("usl"), req("lsl")}),
    pending("ie_rolled_throughput_yield", {req("yields")}),
    pending("ie_sigma_from_range", {req("mean_range"), req("subgroup_size")}),
    pending("ie_tabular_cusum", {req("data"), req("target"), req("k"), req("h")}),
    pending("ie_u_chart_limits", {req("u_bar"), req("units")}),
    pending("ie_xbar_r_limits", {req("grand_mean"), req("mean_range"), req("subgroup_size")}),
    pending("ie_xbar_s_limits", {req("grand_mean"), req("mean_sd"), req("subgroup_size")}),

    // Work measurement
    pending("ie_capacity_utilization", {req("design_capacity"), req("effective_capacity"), req("actual_output")}),
    pending("ie_oee", {req("planned_time"), req("downtime"), req("ideal_cycle_time"), req("total_count"), req("good_count")}),
    pending("ie_standard_time", {req("observed_times"), req("rating"), req("allowance"), req("basis")}),
    pending("ie_time_study_sample_size", {req("mean"), req("sd"), req("accuracy"), req("confidence")}),
    pending("ie_work_sampling_sample_size", {req("proportion"), req("accuracy"), req("confidence")}),
};
// clang-format on

// FNV-1a of a key: the dispatcher finds every request's entry by it.
constexpr std::uint32_t key_hash(std::string_view key) {
    std::uint32_t h = 2166136261u;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Open addressing over a power of two slots, built by the compiler: the
// position of each entry in CAPABILITIES, or NO_ENTRY.
constexpr std::size_t KEY_SLOTS = 256;
constexpr std::uint8_t NO_ENTRY = 0xFF;
static_assert(CAPABILITY_COUNT * 2 <= KEY_SLOTS && CAPABILITY_COUNT < NO_ENTRY);

constexpr std::array<std::uint8_t, KEY_SLOTS> BY_HASH = [] {
    std::array<std::uint8_t, KEY_SLOTS> slots{};
    slots.fill(NO_ENTRY);
    for (std::size_t i = 0; i < CAPABILITY_COUNT; ++i) {
        std::size_t s = key_hash(CAPABILITIES[i].key) % KEY_SLOTS;
        for (; slots[s] != NO_ENTRY; s = (s + 1) % KEY_SLOTS)
            if (CAPABILITIES[slots[s]].key == CAPABILITIES[i].key)
                throw std::logic_error("a key is listed twice");
        slots[s] = static_cast<std::uint8_t>(i);
    }
    return slots;
}();

}  // namespace

std::span<const CapabilityEntry> capability_table() {
    return CAPABILITIES;
}

const CapabilityEntry* find_capability_entry(std::string_view key) {
    for (std::size_t s = key_hash(key) % KEY_SLOTS; BY_HASH[s] != NO_ENTRY; s = (s + 1) % KEY_SLOTS)
        if (CAPABILITIES[BY_HASH[s]].key == key) return &CAPABILITIES[BY_HASH[s]];
    return nullptr;
}

py::RuntimeValue default_value(const InputSlot& slot) {
    switch (slot.fallback) {
        case InputDefault::None:
            return py::none_value();
        case InputDefault::Int:
            return py::int_value(slot.int_default);
        case InputDefault::Float:
            return py::float_value(slot.float_default);
        case InputDefault::Str:
            return py::new_str_value(slot.str_default);
        case InputDefault::Required:
            break;
    }
    throw std::logic_error("a required input has no default");
}

}  // namespace ie::procedures
