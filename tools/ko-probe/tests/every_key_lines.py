#!/usr/bin/env python3
"""Asks ko-probe compute, for every capability of the carried model, three
requests built from the capability's declared inputs and checks each answer:

- every declared input given: the capabilities whose procedure is built answer
  SOLVED or INVALID_INPUT, every other one INTERNAL_ERROR with the engine's
  defect message (it computed nothing), never a crash;
- the same with an undeclared input "colour": INVALID_INPUT, naming it;
- the same without the first required input: NEEDS_INPUT, naming it.

usage: every_key_lines.py KO_PROBE MODEL_DATA_JSON
"""
import json
import sys

from probe_run import compute_answers

# The capabilities whose procedure is built; each one added joins this list.
# The capabilities whose procedures compute, one per line by topic.
BUILT = {
    # Break-even analysis
    "ie_break_even",
    "ie_multiproduct_break_even",
    # Facility location
    "ie_center_of_gravity",
    "ie_factor_rating",
    "ie_location_cost_volume",
    "ie_rectilinear_location",
    "ie_weber_location",
    # Forecasting
    "ie_exponential_smoothing",
    "ie_forecast_errors",
    "ie_holt_trend",
    "ie_linear_trend_forecast",
    "ie_moving_average_forecast",
    "ie_regression_forecast",
    "ie_seasonal_index",
    "ie_tracking_signal",
    "ie_weighted_moving_average",
    # Inventory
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
    # Learning curves
    "ie_learning_curve_cumulative_average",
    "ie_learning_curve_fit",
    "ie_learning_curve_total",
    "ie_learning_curve_unit",
    "ie_learning_rate_from_two_units",
    # Line balancing
    "ie_largest_candidate_rule",
    "ie_line_efficiency",
    "ie_ranked_positional_weight",
    "ie_takt_time",
    # Queueing
    "ie_erlang_c_staffing",
    "ie_littles_law",
    "ie_md1_queue",
    "ie_mg1_queue",
    "ie_mm1_queue",
    "ie_mm1k_queue",
    "ie_mmc_queue",
    "ie_queue_server_cost",
    # Reliability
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
    # Scheduling
    "ie_dispatching_rule",
    "ie_edd_sequence",
    "ie_flow_shop_makespan",
    "ie_johnson_three_machine",
    "ie_johnson_two_machine",
    "ie_moore_hodgson",
    "ie_spt_sequence",
    # Statistical process control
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
    # Work measurement
    "ie_capacity_utilization",
    "ie_oee",
    "ie_standard_time",
    "ie_time_study_sample_size",
    "ie_work_sampling_sample_size",
}

DEFECT = ("Internal error: this is a defect in the engine, not a property of your question. "
          "Please report it with the question.")


def sample_value(spec):
    """A value every input of this declared type reads."""
    if spec["type"] == "vector":
        return [3, 5, 8]
    if spec["type"] == "matrix":
        return [[1, 2], [3, 4]]
    if spec["type"] == "choice":
        return spec["choices"][0]
    return 2


def requests_of(record):
    """(request, check) pairs for one capability record."""
    key = record["key"]
    inputs = {spec["symbol"]: sample_value(spec) for spec in record["inputs"]}

    def complete(answer):
        if key in BUILT:
            return answer["outcome"] in ("SOLVED", "INVALID_INPUT")
        return answer["outcome"] == "INTERNAL_ERROR" and answer["message"] == DEFECT

    def undeclared(answer):
        return (answer["outcome"] == "INVALID_INPUT" and
                answer["message"].startswith(f"'colour' is not an input of {key}. It takes: "))

    pairs = [({"key": key, "inputs": inputs}, complete),
             ({"key": key, "inputs": {**inputs, "colour": 3}}, undeclared)]
    required = [spec["symbol"] for spec in record["inputs"] if spec["required"]]
    if required:
        first = required[0]

        def missing(answer):
            return (answer["outcome"] == "NEEDS_INPUT" and
                    answer["message"].startswith(f"{key} needs {first} ("))

        pairs.append(({"key": key, "inputs": {n: v for n, v in inputs.items() if n != first}},
                      missing))
    return pairs


def main():
    probe, model_path = sys.argv[1], sys.argv[2]
    with open(model_path, encoding="utf-8") as model:
        records = json.load(model)["procedures"]
    pairs = [pair for record in records for pair in requests_of(record)]
    answers = compute_answers(probe, [json.dumps(request) for request, _ in pairs])
    failures = 0
    for (request, check), answer in zip(pairs, answers):
        if not check(json.loads(answer)):
            failures += 1
            print(f"request: {json.dumps(request)}\nanswer:  {answer}\n")
    built = {record["key"] for record in records} & BUILT
    if built != BUILT:
        failures += 1
        print(f"not in the model data: {sorted(BUILT - built)}")
    if failures:
        sys.exit(f"{failures} of {len(pairs)} answers wrong")
    print(f"{len(records)} capabilities, {len(pairs)} answers as expected")


if __name__ == "__main__":
    main()
