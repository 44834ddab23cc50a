"""What the finished model data holds: the fixed tables and the final counts.

The validator checks a document against these. While the content is still
being written, the counts marked as content counts are reached only when every
record has that content; until then the validator checks what is present and
reports how far it has come.
"""

MODEL = "industrial_engineering"
DISTRIBUTION = "industrial-engineering-korvel"
VERSION = "1.0.0"

TOP_LEVEL_KEYS = {"distribution", "forms", "kinds", "labels", "model", "procedures", "relations", "skipped", "terms", "version"}
PROCEDURE_KEYS = {
    "assumptions", "conditions", "equations", "inputs", "key", "keywords", "method", "name", "native", "outputs",
    "primary", "questions", "structured_example", "templates", "topic",
}

# The quantity kinds: name, exponents (mass, length, time, current, temperature,
# amount, luminous intensity, angle), default unit, difference flag.
KINDS = [
    ("acceleration", "0 1 -2 0 0 0 0 0", "m/s^2", False),
    ("amount", "0 0 0 0 0 1 0 0", "mol", False),
    ("angle", "0 0 0 0 0 0 0 1", "rad", False),
    ("angular_acceleration", "0 0 -2 0 0 0 0 1", "rad/s^2", False),
    ("angular_frequency", "0 0 -1 0 0 0 0 1", "rad/s", False),
    ("angular_momentum", "1 2 -1 0 0 0 0 0", "kg*m^2/s", False),
    ("area", "0 2 0 0 0 0 0 0", "m^2", False),
    ("capacitance", "-1 -2 4 2 0 0 0 0", "F", False),
    ("charge", "0 0 1 1 0 0 0 0", "C", False),
    ("coulomb_constant", "1 3 -4 -2 0 0 0 0", "N*m^2/C^2", False),
    ("current", "0 0 0 1 0 0 0 0", "A", False),
    ("density", "1 -3 0 0 0 0 0 0", "kg/m^3", False),
    ("efficiency", "0 0 0 0 0 0 0 0", "1", False),
    ("electric_field", "1 1 -3 -1 0 0 0 0", "N/C", False),
    ("energy", "1 2 -2 0 0 0 0 0", "J", False),
    ("expansion_coefficient", "0 0 0 0 -1 0 0 0", "1/K", False),
    ("flow_rate", "0 3 -1 0 0 0 0 0", "m^3/s", False),
    ("force", "1 1 -2 0 0 0 0 0", "N", False),
    ("frequency", "0 0 -1 0 0 0 0 0", "Hz", False),
    ("friction_coefficient", "0 0 0 0 0 0 0 0", "1", False),
    ("gas_constant", "1 2 -2 0 -1 -1 0 0", "J/(mol*K)", False),
    ("gravitational_constant", "-1 3 -2 0 0 0 0 0", "N*m^2/kg^2", False),
    ("impulse", "1 1 -1 0 0 0 0 0", "N*s", False),
    ("inductance", "1 2 -2 -2 0 0 0 0", "H", False),
    ("intensity", "1 0 -3 0 0 0 0 0", "W/m^2", False),
    ("latent_heat", "0 2 -2 0 0 0 0 0", "J/kg", False),
    ("length", "0 1 0 0 0 0 0 0", "m", False),
    ("magnetic_field", "1 0 -2 -1 0 0 0 0", "T", False),
    ("magnetic_flux", "1 2 -2 -1 0 0 0 0", "Wb", False),
    ("magnification", "0 0 0 0 0 0 0 0", "1", False),
    ("mass", "1 0 0 0 0 0 0 0", "kg", False),
    ("moment_of_inertia", "1 2 0 0 0 0 0 0", "kg*m^2", False),
    ("momentum", "1 1 -1 0 0 0 0 0", "kg*m/s", False),
    ("permeability", "1 1 -2 -2 0 0 0 0", "T*m/A", False),
    ("permittivity", "-1 -3 4 2 0 0 0 0", "C^2/(N*m^2)", False),
    ("planck_constant", "1 2 -1 0 0 0 0 0", "J*s", False),
    ("power", "1 2 -3 0 0 0 0 0", "W", False),
    ("pressure", "1 -1 -2 0 0 0 0 0", "Pa", False),
    ("refractive_index", "0 0 0 0 0 0 0 0", "1", False),
    ("resistance", "1 2 -3 -2 0 0 0 0", "ohm", False),
    ("resistivity", "1 3 -3 -2 0 0 0 0", "ohm*m", False),
    ("specific_heat", "0 2 -2 0 -1 0 0 0", "J/(kg*K)", False),
    ("speed", "0 1 -1 0 0 0 0 0", "m/s", False),
    ("spring_constant", "1 0 -2 0 0 0 0 0", "N/m", False),
    ("temperature", "0 0 0 0 1 0 0 0", "K", False),
    ("temperature_difference", "0 0 0 0 1 0 0 0", "K", True),
    ("time", "0 0 1 0 0 0 0 0", "s", False),
    ("torque", "1 2 -2 0 0 0 0 0", "N*m", False),
    ("turn_density", "0 -1 0 0 0 0 0 0", "1/m", False),
    ("voltage", "1 2 -3 -1 0 0 0 0", "V", False),
    ("volume", "0 3 0 0 0 0 0 0", "m^3", False),
]

# Every topic value, each used by at least one capability.
TOPICS = [
    "break-even analysis", "facility location / single facility", "facility location / site selection",
    "forecasting / causal methods", "forecasting / forecast accuracy", "forecasting / seasonality",
    "forecasting / time series methods", "inventory / EOQ", "inventory / classification",
    "inventory / continuous review", "inventory / lean", "inventory / newsvendor", "inventory / performance",
    "inventory / periodic review", "inventory / reorder point", "inventory / safety stock",
    "learning curves / Wright model", "learning curves / estimation", "learning curves / unit model",
    "line balancing / cycle time", "line balancing / heuristics", "line balancing / measures",
    "queueing / Little's law", "queueing / M/G/1 queues", "queueing / Markovian queues",
    "queueing / staffing", "reliability / availability", "reliability / life data",
    "reliability / life models", "reliability / systems", "scheduling / flow shop",
    "scheduling / single machine", "statistical process control / acceptance sampling",
    "statistical process control / advanced charts", "statistical process control / attribute charts",
    "statistical process control / capability", "statistical process control / chart performance",
    "statistical process control / six sigma", "statistical process control / variables charts",
    "work measurement / productivity", "work measurement / time study", "work measurement / work sampling",
]

# Label roles besides "plain".
LABEL_ROLES = [
    "absolute", "amplitude", "angular_displacement", "applied", "atmospheric", "buoyant", "capacitor",
    "carnot", "centripetal", "change", "cold", "cop", "curvature", "depth", "distance", "elastic",
    "electric", "emf", "expansion", "extension", "final", "focal", "friction", "fusion", "gravity", "heat",
    "heat_cold", "heat_hot", "height", "hot", "image_distance", "incline", "initial", "kinetic", "lever_arm",
    "magnetic", "max", "max_height", "medium", "net", "net_work", "normal", "object_distance", "orbital",
    "original", "peak", "pendulum", "period", "photon", "potential", "radius", "reactance", "resonant",
    "rest", "rms", "rotational", "separation", "spring", "static", "tangential", "tension", "time_constant",
    "vaporization", "volume", "wave", "wavelength", "wavelength_medium", "weight", "weight_along_slope",
    "wire_length", "work",
]

# Label rows that must be there as written.
TELLING_LABELS = {
    "acceleration due to gravity": ["acceleration", "gravity"],
    "a rod of length": ["length", "wire_length"],
    "angle of the incline": ["angle", "incline"],
    "below the surface": ["length", "depth"],
    "average force": ["force", "net"],
    "absolute pressure": ["pressure", "absolute"],
}

# Capabilities of each display topic in the order the desktop lists them: by
# name, letter case ignored.
DISPLAY_ORDER = {
    "Break-even analysis": [
        "ie_break_even", "ie_multiproduct_break_even",
    ],
    "Facility location": [
        "ie_center_of_gravity", "ie_factor_rating", "ie_location_cost_volume", "ie_rectilinear_location",
        "ie_weber_location",
    ],
    "Forecasting": [
        "ie_regression_forecast", "ie_forecast_errors", "ie_holt_trend", "ie_linear_trend_forecast",
        "ie_moving_average_forecast", "ie_seasonal_index", "ie_exponential_smoothing", "ie_tracking_signal",
        "ie_weighted_moving_average",
    ],
    "Inventory": [
        "ie_rq_fill_rate", "ie_abc_classification", "ie_inventory_total_cost", "ie_eoq", "ie_epq",
        "ie_eoq_quantity_discount", "ie_eoq_backorders", "ie_inventory_turnover", "ie_newsvendor_discrete",
        "ie_newsvendor_normal", "ie_newsvendor_poisson", "ie_newsvendor_uniform", "ie_kanban_count",
        "ie_order_up_to_level", "ie_reorder_point", "ie_safety_stock", "ie_safety_stock_variable_lead_time",
        "ie_service_level_from_reorder_point",
    ],
    "Learning curves": [
        "ie_learning_curve_cumulative_average", "ie_learning_curve_fit", "ie_learning_curve_unit",
        "ie_learning_curve_total", "ie_learning_rate_from_two_units",
    ],
    "Line balancing": [
        "ie_line_efficiency", "ie_ranked_positional_weight", "ie_largest_candidate_rule", "ie_takt_time",
    ],
    "Queueing": [
        "ie_queue_server_cost", "ie_littles_law", "ie_md1_queue", "ie_mg1_queue", "ie_mm1_queue",
        "ie_mm1k_queue", "ie_mmc_queue", "ie_erlang_c_staffing",
    ],
    "Reliability": [
        "ie_standby_redundancy", "ie_mtbf_confidence", "ie_exponential_reliability", "ie_system_failure_rate",
        "ie_availability", "ie_k_out_of_n_reliability", "ie_parallel_mttf", "ie_redundancy_needed",
        "ie_parallel_reliability", "ie_series_reliability", "ie_series_parallel_reliability",
        "ie_weibull_median_rank_regression", "ie_weibull_reliability",
    ],
    "Scheduling": [
        "ie_edd_sequence", "ie_johnson_two_machine", "ie_johnson_three_machine", "ie_moore_hodgson",
        "ie_flow_shop_makespan", "ie_dispatching_rule", "ie_spt_sequence",
    ],
    "Statistical process control": [
        "ie_arl_shewhart", "ie_c_chart_limits", "ie_dpmo_sigma_level", "ie_ewma_limits",
        "ie_fraction_nonconforming", "ie_np_chart_limits", "ie_p_chart_limits", "ie_p_chart_from_samples",
        "ie_process_capability", "ie_process_performance", "ie_sigma_from_range",
        "ie_rolled_throughput_yield", "ie_acceptance_sampling", "ie_tabular_cusum", "ie_cpm_taguchi",
        "ie_u_chart_limits", "ie_xbar_r_limits", "ie_xbar_s_limits",
    ],
    "Work measurement": [
        "ie_capacity_utilization", "ie_time_study_sample_size", "ie_oee", "ie_standard_time",
        "ie_work_sampling_sample_size",
    ],
}

# Final counts.
PROCEDURES = 94
INPUTS = 291
OUTPUTS = 405
INPUT_TYPES = {  # (type, required): count
    ("number", True): 170, ("number", False): 27,
    ("vector", True): 58, ("vector", False): 1,
    ("integer", True): 21, ("integer", False): 5,
    ("matrix", True): 6, ("matrix", False): 0,
    ("choice", True): 2, ("choice", False): 1,
}
KEYWORDS_PER_RECORD = (2, 8)
ASSUMPTIONS_PER_RECORD = (1, 4)
# The desktop shows a capability's assumptions as the conditions its result
# holds under; its display data counts them: 250, records by how many they have.
ASSUMPTIONS = 250
RECORDS_BY_ASSUMPTION_COUNT = {1: 5, 2: 33, 3: 45, 4: 11}
INPUTS_PER_RECORD = (1, 6)
OUTPUTS_PER_RECORD = (2, 10)
RECORDS_WITH_FIVE_QUESTIONS = 80
RECORDS_WITH_FOUR_QUESTIONS = 14
PRIMARY_IS_FIRST_OUTPUT = 60
EXAMPLES_NAMING_OPTIONAL_INPUTS = 14

FORMS = 456
FORM_OUTCOMES = {"SOLVED": 188, "NEEDS_INPUT": 80, "UNRECOGNIZED_FORMAT": 94, "INVALID_INPUT": 94}
CHECKS = 1016
CHECKS_PER_FORM = (0, 12)
STATED_NUMBERS = 416
STATED_STRINGS = 135

LABELS = 317
LABEL_WORD_COUNTS = {1: 55, 2: 136, 3: 67, 4: 42, 5: 10, 6: 7}
LABEL_KINDS = 45
LABEL_KIND_COUNTS = {"length": 68, "force": 33, "energy": 33, "time": 21, "speed": 15}
PLAIN_LABELS = 92

TERMS = {  # key: entry count
    "context": 442, "implied": 20, "kind_tags": 6, "refine": 46, "role_default_tags": 16, "sign": 7, "unsupported": 0,
}
CONTEXT_TAGS = 57
