"""The capability table the model data must agree with.

For each of the 94 capabilities: its display topic, its inputs in call order as
(symbol, declared type, required) and its outputs in declared order. Kept apart
from the data sources on purpose, so that an edit of a source that breaks a
signature fails the validator instead of changing both sides.
"""

CAPABILITIES = {
    "ie_abc_classification": (
        "Inventory",
        [("annual_values", "vector", True), ("a_share", "number", False), ("b_share", "number", False)],
        ["classes", "count_a", "count_b", "count_c", "share_a", "share_b"],
    ),
    "ie_acceptance_sampling": (
        "Statistical process control",
        [
            ("sample_size", "integer", True),
            ("acceptance_number", "integer", True),
            ("fraction_defective", "number", True),
            ("lot_size", "integer", True),
        ],
        ["probability_accept", "aoq", "ati", "probability_reject"],
    ),
    "ie_arl_shewhart": (
        "Statistical process control",
        [("shift", "number", True), ("subgroup_size", "integer", False), ("limit_sigma", "number", False)],
        ["arl", "beta", "detection_probability", "arl_in_control"],
    ),
    "ie_availability": (
        "Reliability",
        [("mtbf", "number", True), ("mttr", "number", True), ("hours_per_year", "number", False)],
        ["availability", "unavailability", "downtime_per_year", "failure_rate", "repair_rate"],
    ),
    "ie_break_even": (
        "Break-even analysis",
        [
            ("fixed_cost", "number", True),
            ("price", "number", True),
            ("variable_cost", "number", True),
            ("target_profit", "number", False),
        ],
        [
            "break_even_units", "break_even_revenue", "contribution_margin", "contribution_margin_ratio",
            "units_for_target_profit",
        ],
    ),
    "ie_c_chart_limits": (
        "Statistical process control",
        [("c_bar", "number", True)],
        ["ucl", "lcl", "center", "sigma_c"],
    ),
    "ie_capacity_utilization": (
        "Work measurement",
        [
            ("design_capacity", "number", True),
            ("effective_capacity", "number", True),
            ("actual_output", "number", True),
        ],
        ["utilization", "efficiency", "effective_share"],
    ),
    "ie_center_of_gravity": (
        "Facility location",
        [("x", "vector", True), ("y", "vector", True), ("weights", "vector", True)],
        ["x", "y", "total_weight"],
    ),
    "ie_cpm_taguchi": (
        "Statistical process control",
        [
            ("usl", "number", True),
            ("lsl", "number", True),
            ("mean", "number", True),
            ("sd", "number", True),
            ("target", "number", True),
        ],
        ["cpm", "cp", "tau"],
    ),
    "ie_dispatching_rule": (
        "Scheduling",
        [("processing_times", "vector", True), ("due_dates", "vector", True), ("rule", "choice", True)],
        [
            "sequence", "mean_flow_time", "makespan", "average_jobs_in_system", "utilization",
            "total_tardiness", "mean_tardiness", "max_tardiness", "max_lateness", "tardy_jobs",
        ],
    ),
    "ie_dpmo_sigma_level": (
        "Statistical process control",
        [("defects", "number", True), ("units", "number", True), ("opportunities", "number", True)],
        ["dpmo", "dpu", "dpo", "yield", "sigma_level"],
    ),
    "ie_edd_sequence": (
        "Scheduling",
        [("processing_times", "vector", True), ("due_dates", "vector", True)],
        [
            "sequence", "mean_flow_time", "makespan", "average_jobs_in_system", "utilization",
            "total_tardiness", "mean_tardiness", "max_tardiness", "max_lateness", "tardy_jobs",
        ],
    ),
    "ie_eoq": (
        "Inventory",
        [("demand", "number", True), ("order_cost", "number", True), ("holding_cost", "number", True)],
        ["Q", "orders_per_year", "cycle_time", "ordering_cost", "holding_cost_per_year", "total_cost"],
    ),
    "ie_eoq_backorders": (
        "Inventory",
        [
            ("demand", "number", True),
            ("order_cost", "number", True),
            ("holding_cost", "number", True),
            ("backorder_cost", "number", True),
        ],
        ["Q", "max_backorder", "max_inventory", "total_cost", "orders_per_year", "fraction_backordered_time"],
    ),
    "ie_eoq_quantity_discount": (
        "Inventory",
        [
            ("demand", "number", True),
            ("order_cost", "number", True),
            ("holding_rate", "number", True),
            ("break_quantities", "vector", True),
            ("unit_prices", "vector", True),
        ],
        ["Q", "unit_price", "total_cost", "tier", "ordering_cost", "holding_cost_per_year", "purchase_cost"],
    ),
    "ie_epq": (
        "Inventory",
        [
            ("demand", "number", True),
            ("production_rate", "number", True),
            ("order_cost", "number", True),
            ("holding_cost", "number", True),
        ],
        ["Q", "max_inventory", "production_run_time", "cycle_time", "runs_per_year", "total_cost"],
    ),
    "ie_erlang_c_staffing": (
        "Queueing",
        [
            ("arrival_rate", "number", True),
            ("service_rate", "number", True),
            ("target_time", "number", True),
            ("target_level", "number", True),
        ],
        ["servers", "service_level", "p_wait", "utilization", "mean_wait"],
    ),
    "ie_ewma_limits": (
        "Statistical process control",
        [
            ("target", "number", True),
            ("sigma", "number", True),
            ("smoothing", "number", True),
            ("limit_sigma", "number", True),
            ("sample_number", "integer", True),
        ],
        ["ucl", "lcl", "ucl_steady", "lcl_steady", "sd_ewma"],
    ),
    "ie_exponential_reliability": (
        "Reliability",
        [("failure_rate", "number", True), ("time", "number", True)],
        ["reliability", "unreliability", "mtbf", "hazard_rate"],
    ),
    "ie_exponential_smoothing": (
        "Forecasting",
        [("data", "vector", True), ("alpha", "number", True), ("initial_forecast", "number", False)],
        ["forecast", "forecasts"],
    ),
    "ie_factor_rating": (
        "Facility location",
        [("weights", "vector", True), ("scores", "matrix", True)],
        ["weighted_scores", "best_site", "best_score"],
    ),
    "ie_flow_shop_makespan": (
        "Scheduling",
        [("times", "matrix", True)],
        ["makespan", "completion_times", "idle_time_last_machine"],
    ),
    "ie_forecast_errors": (
        "Forecasting",
        [("actual", "vector", True), ("forecast", "vector", True)],
        ["mad", "mse", "rmse", "mape", "bias", "running_sum_of_errors", "tracking_signal"],
    ),
    "ie_fraction_nonconforming": (
        "Statistical process control",
        [
            ("mean", "number", True),
            ("sd", "number", True),
            ("lsl", "number", False),
            ("usl", "number", False),
        ],
        ["fraction_out", "below_lsl", "above_usl", "ppm", "yield"],
    ),
    "ie_holt_trend": (
        "Forecasting",
        [
            ("data", "vector", True),
            ("alpha", "number", True),
            ("beta", "number", True),
            ("initial_level", "number", True),
            ("initial_trend", "number", True),
            ("horizon", "integer", False),
        ],
        ["forecast", "level", "trend"],
    ),
    "ie_inventory_total_cost": (
        "Inventory",
        [
            ("demand", "number", True),
            ("order_cost", "number", True),
            ("holding_cost", "number", True),
            ("order_quantity", "number", True),
            ("unit_cost", "number", False),
        ],
        ["total_cost", "ordering_cost", "holding_cost_per_year", "purchase_cost", "average_inventory"],
    ),
    "ie_inventory_turnover": (
        "Inventory",
        [
            ("cost_of_goods_sold", "number", True),
            ("average_inventory", "number", True),
            ("days_per_year", "number", False),
        ],
        ["turnover", "days_of_supply", "weeks_of_supply"],
    ),
    "ie_johnson_three_machine": (
        "Scheduling",
        [
            ("machine1_times", "vector", True),
            ("machine2_times", "vector", True),
            ("machine3_times", "vector", True),
        ],
        ["sequence", "makespan"],
    ),
    "ie_johnson_two_machine": (
        "Scheduling",
        [("machine1_times", "vector", True), ("machine2_times", "vector", True)],
        ["sequence", "makespan", "idle_time_machine2"],
    ),
    "ie_k_out_of_n_reliability": (
        "Reliability",
        [("component_reliability", "number", True), ("k", "integer", True), ("n", "integer", True)],
        ["reliability", "unreliability"],
    ),
    "ie_kanban_count": (
        "Inventory",
        [
            ("demand_rate", "number", True),
            ("lead_time", "number", True),
            ("container_size", "number", True),
            ("safety_factor", "number", False),
        ],
        ["kanbans", "exact", "max_inventory"],
    ),
    "ie_largest_candidate_rule": (
        "Line balancing",
        [("task_times", "vector", True), ("precedence", "matrix", True), ("cycle_time", "number", True)],
        ["stations", "assignment", "station_times", "efficiency", "idle_time", "minimum_stations"],
    ),
    "ie_learning_curve_cumulative_average": (
        "Learning curves",
        [("first_unit_time", "number", True), ("learning_rate", "number", True), ("units", "integer", True)],
        ["cumulative_average_time", "total_time", "unit_time"],
    ),
    "ie_learning_curve_fit": (
        "Learning curves",
        [("units", "vector", True), ("times", "vector", True)],
        ["learning_rate", "exponent", "first_unit_time", "r_squared"],
    ),
    "ie_learning_curve_total": (
        "Learning curves",
        [("first_unit_time", "number", True), ("learning_rate", "number", True), ("units", "integer", True)],
        ["total_time", "average_time", "last_unit_time"],
    ),
    "ie_learning_curve_unit": (
        "Learning curves",
        [("first_unit_time", "number", True), ("learning_rate", "number", True), ("unit", "integer", True)],
        ["unit_time", "exponent"],
    ),
    "ie_learning_rate_from_two_units": (
        "Learning curves",
        [
            ("unit1", "number", True),
            ("time1", "number", True),
            ("unit2", "number", True),
            ("time2", "number", True),
        ],
        ["learning_rate", "exponent", "first_unit_time"],
    ),
    "ie_line_efficiency": (
        "Line balancing",
        [("task_times", "vector", True), ("cycle_time", "number", True), ("stations", "integer", True)],
        ["efficiency", "balance_delay", "idle_time", "total_task_time", "minimum_stations"],
    ),
    "ie_linear_trend_forecast": (
        "Forecasting",
        [("data", "vector", True), ("horizon", "integer", False)],
        ["forecast", "intercept", "slope"],
    ),
    "ie_littles_law": (
        "Queueing",
        [
            ("arrival_rate", "number", False),
            ("number_in_system", "number", False),
            ("time_in_system", "number", False),
        ],
        ["arrival_rate", "number_in_system", "time_in_system"],
    ),
    "ie_location_cost_volume": (
        "Facility location",
        [("fixed_costs", "vector", True), ("variable_costs", "vector", True), ("volume", "number", True)],
        ["total_costs", "best_site", "best_cost"],
    ),
    "ie_md1_queue": (
        "Queueing",
        [("arrival_rate", "number", True), ("service_rate", "number", True)],
        ["utilization", "Lq", "Wq", "W", "L"],
    ),
    "ie_mg1_queue": (
        "Queueing",
        [
            ("arrival_rate", "number", True),
            ("mean_service_time", "number", True),
            ("sd_service_time", "number", True),
        ],
        ["utilization", "Lq", "Wq", "W", "L"],
    ),
    "ie_mm1_queue": (
        "Queueing",
        [("arrival_rate", "number", True), ("service_rate", "number", True)],
        ["utilization", "L", "Lq", "W", "Wq", "p0"],
    ),
    "ie_mm1k_queue": (
        "Queueing",
        [("arrival_rate", "number", True), ("service_rate", "number", True), ("capacity", "integer", True)],
        ["p0", "p_block", "L", "Lq", "effective_arrival_rate", "W", "Wq", "utilization"],
    ),
    "ie_mmc_queue": (
        "Queueing",
        [("arrival_rate", "number", True), ("service_rate", "number", True), ("servers", "integer", True)],
        ["utilization", "p_wait", "Lq", "Wq", "W", "L", "p0"],
    ),
    "ie_moore_hodgson": (
        "Scheduling",
        [("processing_times", "vector", True), ("due_dates", "vector", True)],
        ["number_late", "late_jobs", "on_time_jobs", "sequence"],
    ),
    "ie_moving_average_forecast": (
        "Forecasting",
        [("data", "vector", True), ("periods", "integer", True)],
        ["forecast", "forecasts"],
    ),
    "ie_mtbf_confidence": (
        "Reliability",
        [
            ("total_time", "number", True),
            ("failures", "integer", True),
            ("confidence", "number", True),
            ("test", "choice", False),
        ],
        ["mtbf", "lower_one_sided", "lower_two_sided", "upper_two_sided"],
    ),
    "ie_multiproduct_break_even": (
        "Break-even analysis",
        [
            ("fixed_cost", "number", True),
            ("prices", "vector", True),
            ("variable_costs", "vector", True),
            ("sales_mix", "vector", True),
        ],
        ["break_even_revenue", "weighted_contribution_ratio", "revenue_by_product", "units_by_product"],
    ),
    "ie_newsvendor_discrete": (
        "Inventory",
        [
            ("price", "number", True),
            ("cost", "number", True),
            ("demands", "vector", True),
            ("probabilities", "vector", True),
            ("salvage", "number", False),
        ],
        ["Q", "critical_ratio", "expected_sales", "expected_profit"],
    ),
    "ie_newsvendor_normal": (
        "Inventory",
        [
            ("price", "number", True),
            ("cost", "number", True),
            ("mean_demand", "number", True),
            ("sd_demand", "number", True),
            ("salvage", "number", False),
        ],
        [
            "Q", "critical_ratio", "z", "expected_sales", "expected_leftover", "expected_shortage",
            "expected_profit",
        ],
    ),
    "ie_newsvendor_poisson": (
        "Inventory",
        [
            ("price", "number", True),
            ("cost", "number", True),
            ("mean_demand", "number", True),
            ("salvage", "number", False),
        ],
        [
            "Q", "critical_ratio", "expected_sales", "expected_leftover", "expected_profit",
            "stockout_probability",
        ],
    ),
    "ie_newsvendor_uniform": (
        "Inventory",
        [
            ("price", "number", True),
            ("cost", "number", True),
            ("low", "number", True),
            ("high", "number", True),
            ("salvage", "number", False),
        ],
        ["Q", "critical_ratio", "expected_sales", "expected_leftover", "expected_profit"],
    ),
    "ie_np_chart_limits": (
        "Statistical process control",
        [("p_bar", "number", True), ("sample_size", "integer", True)],
        ["ucl", "lcl", "center", "sigma_np"],
    ),
    "ie_oee": (
        "Work measurement",
        [
            ("planned_time", "number", True),
            ("downtime", "number", True),
            ("ideal_cycle_time", "number", True),
            ("total_count", "number", True),
            ("good_count", "number", True),
        ],
        ["oee", "availability", "performance", "quality", "run_time"],
    ),
    "ie_order_up_to_level": (
        "Inventory",
        [
            ("mean_demand", "number", True),
            ("sd_demand", "number", True),
            ("review_period", "number", True),
            ("lead_time", "number", True),
            ("service_level", "number", True),
            ("inventory_position", "number", False),
        ],
        ["order_up_to_level", "safety_stock", "z", "sd_protection_demand", "order_quantity"],
    ),
    "ie_p_chart_from_samples": (
        "Statistical process control",
        [("defectives", "vector", True), ("sample_size", "integer", True)],
        ["p_bar", "ucl", "lcl", "out_of_control", "count_out"],
    ),
    "ie_p_chart_limits": (
        "Statistical process control",
        [("p_bar", "number", True), ("sample_size", "integer", True)],
        ["ucl", "lcl", "center", "sigma_p"],
    ),
    "ie_parallel_mttf": (
        "Reliability",
        [("failure_rate", "number", True), ("n", "integer", True)],
        ["mttf", "single_mttf", "improvement_factor"],
    ),
    "ie_parallel_reliability": (
        "Reliability",
        [("reliabilities", "vector", True)],
        ["reliability", "unreliability"],
    ),
    "ie_process_capability": (
        "Statistical process control",
        [("usl", "number", True), ("lsl", "number", True), ("mean", "number", True), ("sd", "number", True)],
        ["cpk", "cp", "cpu", "cpl"],
    ),
    "ie_process_performance": (
        "Statistical process control",
        [("data", "vector", True), ("usl", "number", True), ("lsl", "number", True)],
        ["ppk", "pp", "mean", "sd"],
    ),
    "ie_queue_server_cost": (
        "Queueing",
        [
            ("arrival_rate", "number", True),
            ("service_rate", "number", True),
            ("server_cost_rate", "number", True),
            ("waiting_cost_rate", "number", True),
            ("max_servers", "integer", False),
        ],
        ["servers", "total_cost", "L"],
    ),
    "ie_ranked_positional_weight": (
        "Line balancing",
        [("task_times", "vector", True), ("precedence", "matrix", True), ("cycle_time", "number", True)],
        [
            "stations", "assignment", "station_times", "efficiency", "idle_time", "minimum_stations",
            "positional_weights",
        ],
    ),
    "ie_rectilinear_location": (
        "Facility location",
        [("x", "vector", True), ("y", "vector", True), ("weights", "vector", True)],
        ["x", "y", "total_weighted_distance"],
    ),
    "ie_redundancy_needed": (
        "Reliability",
        [("target_reliability", "number", True), ("component_reliability", "number", True)],
        ["components", "achieved_reliability"],
    ),
    "ie_regression_forecast": (
        "Forecasting",
        [("x", "vector", True), ("y", "vector", True), ("x_new", "number", False)],
        ["intercept", "slope", "r", "r_squared", "standard_error", "forecast"],
    ),
    "ie_reorder_point": (
        "Inventory",
        [("demand_rate", "number", True), ("lead_time", "number", True), ("safety_stock", "number", False)],
        ["reorder_point", "lead_time_demand"],
    ),
    "ie_rolled_throughput_yield": (
        "Statistical process control",
        [("yields", "vector", True)],
        ["rty", "normalized_yield", "total_dpu"],
    ),
    "ie_rq_fill_rate": (
        "Inventory",
        [
            ("mean_ltd", "number", True),
            ("sd_ltd", "number", True),
            ("order_quantity", "number", True),
            ("fill_rate", "number", True),
        ],
        ["reorder_point", "safety_stock", "z", "expected_shortage_per_cycle", "cycle_service_level"],
    ),
    "ie_safety_stock": (
        "Inventory",
        [
            ("mean_demand", "number", True),
            ("sd_demand", "number", True),
            ("lead_time", "number", True),
            ("service_level", "number", True),
        ],
        ["safety_stock", "reorder_point", "z", "sd_lead_time_demand", "lead_time_demand"],
    ),
    "ie_safety_stock_variable_lead_time": (
        "Inventory",
        [
            ("mean_demand", "number", True),
            ("sd_demand", "number", True),
            ("mean_lead_time", "number", True),
            ("sd_lead_time", "number", True),
            ("service_level", "number", True),
        ],
        ["safety_stock", "reorder_point", "sd_lead_time_demand", "z"],
    ),
    "ie_seasonal_index": (
        "Forecasting",
        [("data", "matrix", True), ("next_year_total", "number", False)],
        ["indices", "season_averages", "overall_average", "forecasts"],
    ),
    "ie_series_parallel_reliability": (
        "Reliability",
        [("stage_reliabilities", "matrix", True)],
        ["reliability", "unreliability"],
    ),
    "ie_series_reliability": (
        "Reliability",
        [("reliabilities", "vector", True)],
        ["reliability", "unreliability"],
    ),
    "ie_service_level_from_reorder_point": (
        "Inventory",
        [
            ("mean_ltd", "number", True),
            ("sd_ltd", "number", True),
            ("reorder_point", "number", True),
            ("order_quantity", "number", False),
        ],
        ["cycle_service_level", "z", "safety_stock", "expected_shortage_per_cycle", "fill_rate"],
    ),
    "ie_sigma_from_range": (
        "Statistical process control",
        [("mean_range", "number", True), ("subgroup_size", "integer", True)],
        ["sigma", "d2", "natural_tolerance"],
    ),
    "ie_spt_sequence": (
        "Scheduling",
        [("processing_times", "vector", True), ("due_dates", "vector", False)],
        [
            "sequence", "mean_flow_time", "makespan", "average_jobs_in_system", "utilization",
            "total_tardiness", "mean_tardiness", "max_tardiness", "max_lateness", "tardy_jobs",
        ],
    ),
    "ie_standard_time": (
        "Work measurement",
        [
            ("observed_times", "vector", True),
            ("rating", "number", True),
            ("allowance", "number", True),
            ("basis", "choice", True),
        ],
        ["standard_time", "normal_time", "mean_observed_time"],
    ),
    "ie_standby_redundancy": (
        "Reliability",
        [("failure_rate", "number", True), ("time", "number", True), ("units", "integer", False)],
        ["reliability", "mttf"],
    ),
    "ie_system_failure_rate": (
        "Reliability",
        [("failure_rates", "vector", True), ("time", "number", False)],
        ["system_failure_rate", "mtbf", "reliability"],
    ),
    "ie_tabular_cusum": (
        "Statistical process control",
        [("data", "vector", True), ("target", "number", True), ("k", "number", True), ("h", "number", True)],
        ["first_signal", "c_plus", "c_minus", "final_c_plus", "final_c_minus"],
    ),
    "ie_takt_time": (
        "Line balancing",
        [
            ("available_time", "number", True),
            ("demand", "number", True),
            ("total_task_time", "number", False),
        ],
        ["cycle_time", "output_rate", "minimum_stations", "exact_stations"],
    ),
    "ie_time_study_sample_size": (
        "Work measurement",
        [
            ("mean", "number", True),
            ("sd", "number", True),
            ("accuracy", "number", True),
            ("confidence", "number", True),
        ],
        ["sample_size", "exact", "z"],
    ),
    "ie_tracking_signal": (
        "Forecasting",
        [("actual", "vector", True), ("forecast", "vector", True), ("limit", "number", False)],
        ["final_signal", "signals", "first_out_of_control"],
    ),
    "ie_u_chart_limits": (
        "Statistical process control",
        [("u_bar", "number", True), ("units", "number", True)],
        ["ucl", "lcl", "center", "sigma_u"],
    ),
    "ie_weber_location": (
        "Facility location",
        [("x", "vector", True), ("y", "vector", True), ("weights", "vector", True)],
        ["x", "y", "total_weighted_distance"],
    ),
    "ie_weibull_median_rank_regression": (
        "Reliability",
        [("failure_times", "vector", True)],
        ["shape", "scale", "r_squared"],
    ),
    "ie_weibull_reliability": (
        "Reliability",
        [
            ("shape", "number", True),
            ("scale", "number", True),
            ("time", "number", True),
            ("location", "number", False),
        ],
        ["reliability", "unreliability", "hazard_rate", "mttf", "b10_life"],
    ),
    "ie_weighted_moving_average": (
        "Forecasting",
        [("data", "vector", True), ("weights", "vector", True)],
        ["forecast", "weight_sum"],
    ),
    "ie_work_sampling_sample_size": (
        "Work measurement",
        [("proportion", "number", True), ("accuracy", "number", True), ("confidence", "number", True)],
        ["sample_size", "exact", "z"],
    ),
    "ie_xbar_r_limits": (
        "Statistical process control",
        [("grand_mean", "number", True), ("mean_range", "number", True), ("subgroup_size", "integer", True)],
        ["xbar_ucl", "xbar_lcl", "center", "r_ucl", "r_lcl", "A2", "D3", "D4"],
    ),
    "ie_xbar_s_limits": (
        "Statistical process control",
        [("grand_mean", "number", True), ("mean_sd", "number", True), ("subgroup_size", "integer", True)],
        ["xbar_ucl", "xbar_lcl", "center", "s_ucl", "s_lcl", "A3", "B3", "B4"],
    ),
}

# The choice inputs and their words.
CHOICES = {
    ("ie_dispatching_rule", "rule"): ["fcfs", "spt", "lpt", "edd", "cr"],
    ("ie_mtbf_confidence", "test"): ["time", "failure"],
    ("ie_standard_time", "basis"): ["job", "shift"],
}
