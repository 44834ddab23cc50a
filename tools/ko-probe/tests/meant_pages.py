#!/usr/bin/env python3
"""Asks ko-probe questions whose words ask one page while another scores a
little higher or is named plainer, each class drawn with seeded numbers and
wordings, and checks that the page the words ask opens with no value of
another meaning on it:

- the tracking signal asked by name beside a list the reader leaves unread
  ("Actual demand was [..] against forecasts of [..]. What is the tracking
  signal?"): the tracking signal over time, the forecasts on it;
- the cumulative average time of a learning curve asked by its name: the
  cumulative-average curve, the first unit's time and the rate on it;
- a queue whose story counts its servers ("There are 3 servers, ..."): the
  multi-server queue, every value on it, answered (no one-server page has
  a count of servers to take them);
- a named single-server queue with a bound on those who wait ("waiting room
  holds up to 4 customers"): the finite-capacity queue, the rates on it and
  the bound on no input;
- demand "uniformly distributed between a and b" (or "between b and a",
  "from a to b", "U(a, b)") beside a price and a cost: the uniform newsvendor, a and b
  its lowest and highest demand;
- a story of such demand beside words left unread on every page ("unsold
  units go for $5. Demand is anywhere from 110 to 160, all equally
  likely."): the uniform newsvendor with its lowest and highest demand,
  before a page that leaves the range unread as well;
- the defectives of each sample written as a list or a run ("Ten samples of
  100 items had [..] defectives. Build the p chart."): the p chart from the
  sample counts, which takes the list, before the limits page the name
  "p chart" calls, which takes none;
- a tracking signal's limit written with both signs ("Is it within +/- 4
  MAD?", "limits ±3 MADs"): the tracking signal over time, the limit on it.
- a story of one server ("Cars arrive at a toll booth at 20 per hour and the
  attendant can serve 25 cars per hour."), with several nouns, places,
  servers, time units and asked results: the single-server queue with both
  rates, never a count of the things served on a cost;
- a bound on a rate of customers beside a named single-server queue ("Up to
  4 customers per hour leave unserved."): that queue, the bound on no input;
- the inputs written by a textbook's initials ("Compute Q* for D = 3,600;
  S = 70; H = 7.", "Given D = 18,000 units/yr, S = $75/order, H =
  $2.70/unit/yr, find Q* and the total annual cost.", "Given d = 250
  units/day, L = 6 days, SS = 400 units, find the reorder point."), in any
  order: the page whose formula writes those letters, each value on the
  input its letter opens a word of, "σ_d" and "σ_L" on the standard
  deviations of demand and lead time;
- the defectives of each sample beside "p chart limits", their count of
  samples told ("We inspected 7 samples of 100 units each and found 4, 7,
  ... and 0 defective units."): the p chart from the sample counts, both
  inputs on it;
- two lists set against each other ("actual [..] against forecast [..]",
  "versus", "vs"): both read, the accuracy measures answered;
- a dispatching rule called by the words its letters stand for ("by critical
  ratio"): the dispatching rule, the rule on it;
- such a rule named before runs of numbers ("Sequence jobs by the critical
  ratio rule: processing times 3, 5, 2 and due dates ...", "Use the critical
  ratio rule to schedule 3 jobs with ..."): the dispatching rule with both
  lists and the rule, never a page that only sequences by due dates;
- a list after a word of the capability and a noun telling what it is of
  ("actual demand was [..]", "actual sales 30, 33, 35"): read, answered;
- "the running tracking signal" over forecasts and actual demand: the
  tracking signal over time with both lists, never the accuracy measures
  answering by their one result of that name;
- initials opening a phrase of the capability's own name's words ("RPW
  line balancing:"): that capability, every value on it;
- two lists each named by its own input's name ("machine 1 times of ...
  and machine 2 times of ..."): the page reading them by those names, before
  one placing them only in order;
- a quality asked by its adjective ("Is the process capable?" beside the
  limits, mean and deviation): the process capability, never the page of a
  twin reading the same values whose own words the question does not write;
- such lists after a count of the jobs ("Five jobs need machine 1 times of
  ... and machine 2 times of ...") and a result a page of late jobs names
  too ("minimises"): Johnson's rule, never a page placing the lists only in
  their order;
- a count of jobs told beside their lists ("5 jobs with processing times
  [..]"): the length of those lists, no value of its own; answered.
- a story whose servers are written in the plural ("the attendants serve 10
  per day"), even at one place ("a toll booth"): never the single-server
  queue; the multi-server one, its count of servers unread.
- a story counting those who serve ("A bank has 4 tellers.", "There are 3
  clerks."): the multi-server queue, the count on its servers and both rates;
- either story told with a count of things that do not serve ("The lobby has
  2 doors.") or with a server's pay ("Each clerk is paid $18 an hour."): the
  same page and values, that number on no rate and no count of servers;
- a story saying there is one server in any of its words ("the bay", "one
  clerk", "the only agent", "a single doctor"): the single-server queue with
  both rates, whatever page scores higher while leaving a rate unread.
- a queue named with one server ("M/M/1 queue", "M/D/1 queue",
  "single-server queue") beside a count of servers above one ("servers =
  2", "with 3 servers", "There are 4 servers."): the question reads two
  ways, so it is never answered; the named page opens, both rates on it and
  the count on no input;
- a story of one server whose second rate is written with no time unit
  ("arrive at a bank at 20 per hour and the teller serves 25"): the
  single-server queue with both rates, never answered in a unit the
  question leaves open;
- arrivals told by their verb ("Customers arrive 20 per hour", "arrive at
  a rate of 20 per hour") beside a service rate: the multi-server queue
  with both rates, never the count of customers on a cost of one customer;
- a story opening with a sentence dated before the question ("Last year the
  annual demand was 1200 units. Each order costs $75, holding cost is $3
  per unit per year. What is the EOQ?"), the question's own values told as
  a story after it: the page asked, its own values on it, the dated value
  on no input and no answer;
- a story whose service rate only a server's verb states ("each mechanic
  repairs 2 machines per hour", "a machine that processes 10", "the single
  clerk handles 4") and whose arrival rate only the verb of what comes
  ("arrive at", "fail at"), the servers counted in digits or words ("Two
  doctors") or said to be one, in any order, pay told or not: the queue
  page, both rates and the count on it, never a demand of another page;
- a story of one server named by what it does ("the doctor sees 6 per
  hour") beside a count of other people ("A clinic has 3 nurses."): the
  single-server queue with both rates, that count on no input; where the
  counted ones are those who serve ("each nurse sees 2"), the multi-server
  queue with the count on its servers;
- a count of those who serve followed by a verb of theirs ("2 tellers serve
  12 per hour each", "2 tellers are on duty, each serving 12"), beside a
  count of places or of waiting customers: the multi-server queue, that
  count on its servers and the other on none;
- a story of one server with a bound on those in the system ("maximum of 5
  customers in the system", "room for 5 customers in the system"): the
  finite-capacity queue, the bound on its capacity.
- a heading naming regression ("Regression:", "Linear regression:") over
  two lists of one length named by a driver and what it drives
  ("advertising 1, 2, 3, 4 and sales 10, 12, 15, 18"), the driver's next
  value told or not, a forecast asked or not: the regression page opens,
  never a page that mentions no word of the heading and reads a list as a
  sales mix or a season's demand.
- a heading of another page's word ("Poisson:", "Control chart:") over a
  learning curve's values, the unit's time asked again by its unit or not:
  the learning curve, its values all read; the value asked again is the
  one given, never one left unread that hands the page to the heading.
- a story whose server only its serving verb names ("each lane screens 120
  per hour", "Two ATMs each serve 20", "the surgeon operates on 3", "1
  teller who serves 25"), beside a count of scenery ("12 gates", "3
  doors"): the count of that noun is the server count, the scenery's none;
  one server opens the single-server queue, several the multi-server one.
- a story of one server whose service time is said constant in the words
  of either ("constant", "deterministic") or in none: the constant-time
  queue where the words say it, the single-server queue where they do not.
- a heading writing a life model's name ("Exponential:") before a length
  of its own result ("MTBF = 100 hours") and the reliability asked over a
  time ("Reliability for 50 hours?"): that page, never the availability
  that takes the length and is asked nothing; beside "MTBF = ..." the time
  asked over on its length of time.
- a queue story where a server does something else in a time ("the teller
  earns 25 per hour", "each clerk walks 9 per hour", "is paid", "bills"),
  one server or counted ones, beside its serving verb or without it: the
  same queue page, that figure on no input; the figure's verb turned into a
  serving one ("serves", "handles") makes it the service rate.
- a story of what comes asking a queue's result by its symbol ("Lq?"),
  whose other rate a verb of using states ("the car wash uses 8 per hour"):
  a queue page with the arrival rate, never a page giving nothing asked
  that takes that rate for its demand.
- a heading naming a life model that takes no rate ("Weibull:") before a
  constant failure rate and a time, in either order, asked the reliability
  or not: the exponential page with both values, never the Weibull page
  losing the rate.
- a heading naming the seasonal indices ("Seasonal:") over one run of
  numbers that page cannot hold as its table, the indices asked: that page,
  the run on no input of another page.
- several servers doing something as one ("the 3 tellers together serve 24
  per hour", "3 clerks handle 24 per hour between them", "in total", "the
  bank serves 24 per hour with 3 tellers"), whatever servers and verb: the
  multi-server queue, each server's share of the total its service rate,
  never the total; where each of them does it ("3 tellers each serve 8"),
  that rate as written.
- the values written by their letters and the asked result right after a
  queue's notation ("λ = 10, μ = 4, c = 3. M/M/c Lq?", "M/M/1 L?"): that
  page, answering that result, never one whose formula writes a letter.

usage: meant_pages.py KO_PROBE [SEED]
"""
import json
import random
import sys

from probe_run import compute_answers, same


def tracking_signal(rng):
    actual = [rng.randint(80, 140) for _ in range(rng.randint(4, 6))]
    forecast = [rng.randint(80, 140) for _ in actual]
    subject = rng.choice(["Actual demand was", "Actual sales were", "Demand was"])
    ask = rng.choice(["What is the tracking signal?", "Find the tracking signal.",
                      "Compute the tracking signal."])
    q = f"{subject} {actual} against forecasts of {forecast}. {ask}"
    return q, "ie_tracking_signal", {"forecast": forecast}, {}


def cumulative_average(rng):
    first = rng.choice([40, 100, 250, 500])
    rate = rng.choice([75, 80, 85, 90])
    units = rng.choice([4, 8, 16, 32])
    q = rng.choice([
        f"The first unit took {first} hours and the learning rate is {rate}%. "
        f"What is the cumulative average time per unit for the first {units} units?",
        f"The first unit takes {first} hours and the learning rate is {rate}%. "
        f"Find the cumulative average time per unit for {units} units.",
    ])
    return q, "ie_learning_curve_cumulative_average", {
        "first_unit_time": first, "learning_rate": rate / 100}, {}


def counted_servers(rng):
    servers = rng.randint(2, 6)
    service = rng.randint(3, 9)
    arrival = rng.randint(1, servers * service - 1)
    asked = rng.choice(["L", "Lq", "W", "Wq"])
    q = (f"There are {servers} servers, arrival rate = {arrival}, "
         f"service rate = {service}. What is {asked}?")
    return q, "ie_mmc_queue", {
        "arrival_rate": arrival, "service_rate": service, "servers": servers}, {}, "SOLVED"


def bounded_waiting(rng):
    service = rng.randint(4, 12)
    arrival = rng.randint(1, service - 1)
    bound = rng.randint(2, 9)
    where = rng.choice([f"waiting room holds up to {bound} customers",
                        f"no more than {bound} customers wait"])
    q = f"M/M/1 queue with arrival rate = {arrival}, service rate = {service}, {where}."
    return q, "ie_mm1k_queue", {"arrival_rate": arrival, "service_rate": service}, {
        "capacity": bound}


def uniform_range(rng):
    cost = rng.randint(2, 20)
    price = cost + rng.randint(1, 20)
    low = rng.randint(1, 9) * 10
    high = low + rng.randint(1, 9) * 10
    q = rng.choice([
        f"Find the optimal order quantity when demand is uniformly distributed between {low} and "
        f"{high} units, the selling price is ${price} and the unit cost is ${cost}.",
        f"Demand is uniformly distributed between {low} and {high}. Each unit costs {cost} and "
        f"sells for {price}. How many should be stocked?",
        f"Newsvendor with demand uniformly distributed from {low} to {high}, price = {price}, "
        f"cost = {cost}.",
        f"Newsvendor with demand uniformly distributed between {high} and {low}, price = {price}, "
        f"cost = {cost}.",
        f"Newsvendor: demand is uniformly distributed between {low} and {high}, price = {price}, "
        f"cost = {cost}.",
        f"Newsvendor with demand U({low}, {high}), price = {price}, cost = {cost}.",
    ])
    return q, "ie_newsvendor_uniform", {"low": low, "high": high}, {}


def uniform_story_left_words(rng):
    cost = rng.randint(2, 20)
    price = cost + rng.randint(1, 20)
    salvage = rng.randint(1, cost - 1) if cost > 1 else 1
    low = rng.randint(10, 30) * 10
    high = low + rng.randint(3, 15) * 10
    said = rng.choice([f"Demand is anywhere from {low} to {high}, all equally likely.",
                       f"Demand is uniformly distributed between {low} and {high}."])
    q = rng.choice([
        f"We sell at ${price} and buy at ${cost}; unsold units go for ${salvage}. {said} How many to order?",
        f"We sell at ${price} and buy at ${cost}; leftovers go for ${salvage}. {said} How many to order?",
    ])
    return q, "ie_newsvendor_uniform", {"low": low, "high": high}, {}


def sample_counts(rng):
    size = rng.choice([50, 80, 100, 120, 200])
    counts = [rng.randint(0, size // 10) for _ in range(rng.randint(5, 10))]
    run = ", ".join(str(c) for c in counts[:-1]) + f" and {counts[-1]}"
    q = rng.choice([
        f"Ten samples of {size} items had {counts} defectives. Build the p chart.",
        f"Samples of {size} items had {counts} defectives. p chart?",
        f"A quality engineer inspected {len(counts)} samples of {size} circuit boards each and "
        f"found {run} defective boards. Build the p chart.",
    ])
    return q, "ie_p_chart_from_samples", {}, {}


def samples_beside_limits(rng):
    size = rng.choice([50, 80, 100, 120, 200])
    counts = [rng.randint(0, size // 10) for _ in range(rng.randint(5, 10))]
    run = ", ".join(str(c) for c in counts[:-1]) + f" and {counts[-1]}"
    q = rng.choice([
        f"We inspected {len(counts)} samples of {size} units each and found {run} defective "
        "units. Compute the p chart limits.",
        f"We took {len(counts)} samples of {size} parts; the defectives were "
        f"{', '.join(str(c) for c in counts)}. p chart limits?",
    ])
    return q, "ie_p_chart_from_samples", {"defectives": counts, "sample_size": size}, {}


def lists_set_against(rng):
    actual = [rng.randint(80, 140) for _ in range(rng.randint(4, 6))]
    forecast = [rng.randint(80, 140) for _ in actual]
    word = rng.choice(["against", "versus", "vs"])
    q = rng.choice([
        f"Mean absolute deviation of forecasts {forecast} {word} actuals {actual}?",
        f"Forecast accuracy: actual {actual} {word} forecast {forecast}. Compute MAD and MAPE.",
    ])
    return q, "ie_forecast_errors", {"actual": actual, "forecast": forecast}, {}, "SOLVED"


def rule_by_its_words(rng):
    times = [rng.randint(1, 9) for _ in range(rng.randint(3, 6))]
    due = [t + rng.randint(2, 15) for t in times]
    q = rng.choice([
        f"Sequence jobs by critical ratio: processing times {times}, due dates {due}.",
        f"Sequence the jobs by critical ratio. Processing times {times}; due dates {due}.",
        f"Critical ratio sequence: processing times = {times}, due dates = {due}.",
    ])
    return q, "ie_dispatching_rule", {"processing_times": times, "due_dates": due, "rule": "cr"}, {}


def rule_named_before_runs(rng):
    times = [rng.randint(1, 9) for _ in range(rng.randint(3, 6))]
    due = [t + rng.randint(2, 15) for t in times]
    run = lambda xs: ", ".join(map(str, xs))
    q = rng.choice([
        f"Sequence jobs by the critical ratio rule: processing times {run(times)} and due dates {run(due)}.",
        f"Schedule by the critical ratio rule: processing times {run(times)}; due dates {run(due)}.",
        f"Use the critical ratio rule to schedule {len(times)} jobs with processing times {run(times)} "
        f"and due dates {run(due)}. What is the average lateness?",
        f"Apply the critical ratio rule to {len(times)} jobs with processing times {run(times)} "
        f"and due dates {run(due)}.",
    ])
    return q, "ie_dispatching_rule", {"processing_times": times, "due_dates": due, "rule": "cr"}, {}


def quality_by_its_adjective(rng):
    lsl = rng.randint(5, 50)
    usl = lsl + rng.randint(4, 20)
    mean = round(rng.uniform(lsl + 1, usl - 1), 1)
    sd = round(rng.uniform(0.3, 2.5), 1)
    given = rng.choice([f"USL = {usl}, LSL = {lsl}, mean = {mean}, standard deviation = {sd}",
                        f"LSL = {lsl}, USL = {usl}, mean = {mean}, sd = {sd}"])
    q = rng.choice([f"Is the process capable? {given}.", f"{given}. Is the process capable?",
                    f"{given}. Is this process capable?"])
    return q, "ie_process_capability", {"usl": usl, "lsl": lsl, "mean": mean, "sd": sd}, {}


def jobs_counted(rng):
    times = [rng.randint(1, 9) for _ in range(rng.randint(3, 7))]
    due = [t + rng.randint(2, 15) for t in times]
    q = rng.choice([
        f"Sequence them by SPT: {len(times)} jobs with processing times {times} and due dates {due}.",
        f"SPT sequence for {len(times)} jobs: processing times {times}, due dates {due}.",
    ])
    return q, "ie_spt_sequence", {"processing_times": times, "due_dates": due}, {}, "SOLVED"


def list_of_named_things(rng):
    actual = [rng.randint(80, 140) for _ in range(rng.randint(4, 6))]
    forecast = [rng.randint(80, 140) for _ in actual]
    noun = rng.choice(["demand", "sales", "shipments"])
    q = rng.choice([
        f"Actual {noun} was {actual} and we forecast {forecast}. What are the MAD, MSE and MAPE?",
        f"Forecast accuracy: forecasts were {', '.join(map(str, forecast))} and actual {noun} was "
        f"{', '.join(map(str, actual))}. Compute MAD and MAPE.",
    ])
    return q, "ie_forecast_errors", {"actual": actual, "forecast": forecast}, {}, "SOLVED"


def running_tracking_signal(rng):
    actual = [rng.randint(80, 140) for _ in range(rng.randint(4, 6))]
    forecast = [rng.randint(80, 140) for _ in actual]
    q = (f"Determine the running tracking signal if forecasts were {', '.join(map(str, forecast))} "
         f"and actual demand was {', '.join(map(str, actual))}.")
    return q, "ie_tracking_signal", {"actual": actual, "forecast": forecast}, {}


def initials_before_name(rng):
    times = [rng.randint(1, 9) for _ in range(rng.randint(4, 6))]
    precedence = [[k, k + 1] for k in range(1, len(times))]
    cycle = max(times) + rng.randint(1, 5)
    head = rng.choice(["RPW line balancing:", "RPW balancing:", "RPW line balancing with"])
    q = f"{head} task times {times}, precedence {precedence}, cycle time {cycle}."
    return (q, "ie_ranked_positional_weight",
            {"task_times": times, "precedence": precedence, "cycle_time": cycle}, {})


def lists_named_one_by_one(rng):
    first = [rng.randint(1, 9) for _ in range(rng.randint(4, 6))]
    second = [rng.randint(1, 9) for _ in first]
    run = lambda xs: ", ".join(map(str, xs))
    q = rng.choice([
        f"Jobs need machine 1 times of {run(first)} and machine 2 times of {run(second)}. "
        "Find the sequence that minimises makespan.",
        f"Machine 1 times of {run(first)} and machine 2 times of {run(second)}: which order "
        "minimises the makespan?",
    ])
    return q, "ie_johnson_two_machine", {"machine1_times": first, "machine2_times": second}, {}


NUMBER_WORDS = ["Four", "Five", "Six"]


def counted_jobs_named_lists(rng):
    count = rng.randint(4, 6)
    first = [rng.randint(1, 9) for _ in range(count)]
    second = [rng.randint(1, 9) for _ in first]
    run = lambda xs: ", ".join(map(str, xs))
    jobs = rng.choice([f"{NUMBER_WORDS[count - 4]} jobs need", f"{count} jobs need", "The jobs need"])
    ask = rng.choice(["Find the sequence that minimises makespan.", "Which order minimises the makespan?",
                      "Find the sequence that minimizes the makespan."])
    q = f"{jobs} machine 1 times of {run(first)} and machine 2 times of {run(second)}. {ask}"
    return q, "ie_johnson_two_machine", {"machine1_times": first, "machine2_times": second}, {}


def limit_both_ways(rng):
    actual = [rng.randint(80, 140) for _ in range(rng.randint(4, 6))]
    forecast = [rng.randint(80, 140) for _ in actual]
    limit = rng.choice([3, 4, 5])
    sign = rng.choice(["+/- ", "\u00b1"])
    q = rng.choice([
        f"Tracking signal with actual = {actual}, forecasts = {forecast}. "
        f"What is the tracking signal? Is it within {sign}{limit} MAD?",
        f"Tracking signal with actual = {actual}, forecasts = {forecast}, limits {sign}{limit} MADs.",
    ])
    return q, "ie_tracking_signal", {"actual": actual, "forecast": forecast, "limit": limit}, {}


def one_server_story(rng):
    noun = rng.choice(["customers", "cars", "trucks", "calls", "patients"])
    place = rng.choice(["a bank", "a ticket window", "a toll booth", "a loading dock",
                        "a help desk", "the front desk", "a post office"])
    server = rng.choice(["teller", "clerk", "attendant", "agent"])
    unit = rng.choice(["hour", "minute"])
    per = rng.choice([f"per {unit}", "an hour" if unit == "hour" else "a minute"])
    service = rng.randint(5, 40)
    arrival = rng.randint(1, service - 1)
    ask = rng.choice(["What is Lq?", "Find the average number waiting.", "What is Wq?",
                      "What is the average waiting time in the queue?"])
    q = rng.choice([
        f"{noun.capitalize()} arrive at {place} at {arrival} {per} and the {server} can serve "
        f"{service} {noun} {per}. {ask}",
        f"{noun.capitalize()} arrive at {place} at {arrival} {per}, and the {server} serves "
        f"{service} {noun} {per}. {ask}",
    ])
    return q, "ie_mm1_queue", {"arrival_rate": arrival, "service_rate": service}, {}


def bounded_rate(rng):
    service = rng.randint(4, 12)
    arrival = rng.randint(1, service - 1)
    bound = rng.randint(2, 9)
    noun = rng.choice(["customers", "calls", "cars"])
    per = rng.choice(["per hour", "an hour", "a minute"])
    told = rng.choice([f"Up to {bound} {noun} {per} leave unserved.",
                       f"At most {bound} {noun} {per} are turned away."])
    q = f"M/M/1 queue with arrival rate = {arrival}, service rate = {service}. {told}"
    return q, "ie_mm1_queue", {"arrival_rate": arrival, "service_rate": service}, {
        "capacity": bound}


def several_servers_story(rng):
    noun = rng.choice(["customers", "cars", "trucks", "calls", "patients"])
    place = rng.choice(["a bank", "a ticket window", "a toll booth", "a loading dock", "a help desk"])
    servers = rng.choice(["tellers", "clerks", "attendants", "agents", "doctors", "bays"])
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(5, 40)
    arrival = rng.randint(1, service - 1)
    ask = rng.choice(["What is Lq?", "Find the average number waiting.",
                      "What is the probability that the system is empty?", "What is L?",
                      "What is Wq?"])
    q = rng.choice([
        f"{noun.capitalize()} arrive at {place} at {arrival} per {unit} and the {servers} serve "
        f"{service} per {unit}. {ask}",
        f"{noun.capitalize()} arrive at {place} at {arrival} per {unit}; the {servers} each serve "
        f"{service} {noun} per {unit}. {ask}",
    ])
    return q, "ie_mmc_queue", {}, {}


def order_quantity_initials(rng):
    demand = rng.choice([1200, 2400, 3600, 4400, 18000])
    setup = rng.choice([50, 70, 100, 130, 180])
    holding = rng.choice([2.7, 4, 6, 7.5, 9])
    grouped = f"{demand:,}"
    values = [("D", f"{grouped}", f"{grouped} units/yr"), ("S", f"{setup}", f"${setup}/order"),
              ("H", f"{holding:g}", f"${holding:g}/unit/yr")]
    rng.shuffle(values)
    plain = "; ".join(f"{letter} = {v}" for letter, v, _ in values)
    united = ", ".join(f"{letter} = {v}" for letter, _, v in values)
    q = rng.choice([f"Compute Q* for {plain}.", f"Find Q*: {plain}.",
                    f"Given {united}, find Q* and the total annual cost.",
                    f"Given {united}, what is Q*?"])
    return q, "ie_eoq", {"demand": demand, "order_cost": setup, "holding_cost": holding}, {}


def reorder_point_initials(rng):
    rate = rng.choice([40, 120, 190, 250, 400])
    lead = rng.choice([2, 3, 5, 6, 7])
    safety = rng.choice([20, 60, 150, 400])
    values = [f"d = {rate} units/day", f"L = {lead} days",
              rng.choice([f"SS = {safety} units", f"safety stock SS = {safety} units"])]
    rng.shuffle(values)
    q = rng.choice([f"Given {', '.join(values)}, find the reorder point.",
                    f"Reorder point with {', '.join(values)}."])
    return q, "ie_reorder_point", {"demand_rate": rate, "lead_time": lead, "safety_stock": safety}, {}


def variable_lead_time_initials(rng):
    demand = rng.choice([60, 120, 400])
    sd_demand = rng.choice([15, 30, 90])
    lead = rng.choice([3, 5, 6])
    sd_lead = rng.choice([1, 1.5, 2])
    level = rng.choice([95, 97.5, 98])
    unit = rng.choice(["day", "week"])
    sigma = rng.choice(["\u03c3", "sigma"])
    lead_letters = rng.choice(["L", "LT"])
    values = [f"d = {demand} units/{unit}", f"{sigma}_d = {sd_demand} units/{unit}",
              f"{lead_letters} = {lead} {unit}s", f"{sigma}_{lead_letters} = {sd_lead:g} {unit}s",
              f"CSL = {level:g}%"]
    q = rng.choice([f"Given {', '.join(values)}, find the safety stock.",
                    f"Safety stock with {', '.join(values)}.",
                    f"Safety stock with {', '.join(values[:-1])} and a {level:g}% cycle service level."])
    return q, "ie_safety_stock_variable_lead_time", {"mean_demand": demand, "sd_demand": sd_demand,
                                                     "mean_lead_time": lead, "sd_lead_time": sd_lead,
                                                     "service_level": level / 100}, {}, "SOLVED"


def servers_counted_story(rng):
    place = rng.choice(["A bank", "A post office", "A clinic", "A help desk", "The shop"])
    servers = rng.choice(["tellers", "clerks", "attendants", "agents", "doctors", "servers"])
    one = servers[:-1]
    count = rng.randint(2, 6)
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(3, 15)
    arrival = rng.randint(1, count * service - 1)
    ask = rng.choice(["What is Lq?", "What is the average wait in line?", "What is Wq?",
                      "What is the probability a customer waits?"])
    had = rng.choice([f"{place} has {count} {servers}.", f"There are {count} {servers}."])
    q = rng.choice([
        f"{had} Customers arrive at {arrival} per {unit} and each {one} serves "
        f"{service} per {unit}. {ask}",
        f"{had} Customers arrive at {arrival} per {unit}, and each {one} serves "
        f"{service} customers per {unit}. {ask}",
    ])
    # Whatever verb says what one of them does, it is the service.
    verb = rng.choice(["serves", "clears", "checks out", "deals with", "unloads"])
    q = q.replace(" serves ", f" {verb} ", 1)
    return q, "ie_mmc_queue", {
        "arrival_rate": arrival, "service_rate": service, "servers": count}, {}


def one_server_said(rng):
    noun = rng.choice(["Customers", "Trucks", "Cars", "Patients", "Calls"])
    said = rng.choice(["the", "one", "the only", "a single"])
    server = rng.choice(["teller", "clerk", "bay", "doctor", "mechanic", "attendant", "agent", "server"])
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(5, 40)
    arrival = rng.randint(1, service - 1)
    ask = rng.choice(["What is L?", "What is Lq?", "What is Wq?", "Average time in line?",
                      "What is the average number of customers in the queue?"])
    q = rng.choice([
        f"{noun} arrive at {arrival} per {unit}; {said} {server} serves {service} per {unit}. {ask}",
        f"{noun} arrive at {arrival} per {unit} and {said} {server} serves {service} per {unit}. {ask}",
    ])
    return q, "ie_mm1_queue", {"arrival_rate": arrival, "service_rate": service}, {}


def story_told_more(rng):
    """A story of one server or of counted ones, told with a count of things
    that do not serve or with what a server is paid: the same page, the same
    values, neither of those numbers on any input."""
    q, key, holds, never = rng.choice([one_server_said, servers_counted_story])(rng)
    one = rng.choice(["teller", "clerk", "attendant", "agent"])
    for word in ("tellers", "clerks", "attendants", "agents", "doctors", "servers"):
        if f" {word}" in q:
            one = word[:-1]
    extra = rng.randint(2, 40)
    told = rng.choice([
        f"The building has {extra} entrances.", f"The waiting area has {extra} chairs.",
        f"There are {extra} parking spaces outside.", f"The lobby has {extra} doors.",
        f"Each {one} is paid ${extra} an hour.", f"Each {one} earns ${extra} per hour.",
        f"The owner pays each {one} ${extra} per hour.",
    ])
    first, rest = q.split(". ", 1) if ". " in q else (q, "")
    q = rng.choice([f"{told} {q}", f"{first}. {told} {rest}" if rest else f"{q} {told}"])
    never = dict(never)
    for name in ("arrival_rate", "service_rate", "servers"):
        if name not in holds or not same(holds[name], extra):
            never[name] = extra
    return q, key, holds, never


# A story's values, each as a dated sentence (of a time before the question's
# own) and as the question's own: (dated, own) per input, then the question.
DATED_STORIES = {
    "ie_eoq": ({
        "demand": ("the annual demand was {v} units", "Annual demand is {v} units", (1200, 9000)),
        "order_cost": ("the ordering cost was ${v}", "Each order costs ${v}", (40, 150)),
        "holding_cost": ("the holding cost was ${v} per unit per year",
                         "holding cost is ${v} per unit per year", (2, 9)),
    }, ["What is the EOQ?", "Find the economic order quantity."]),
    "ie_break_even": ({
        "fixed_cost": ("the fixed costs were ${v}", "Fixed costs are ${v}", (5000, 40000)),
        "price": ("the selling price was ${v}", "each unit sells for ${v}", (30, 60)),
        "variable_cost": ("the variable cost was ${v} per unit", "variable cost is ${v} per unit", (5, 25)),
    }, ["What is the break-even point?", "How many units must we sell to break even?"]),
    "ie_availability": ({
        "mtbf": ("the MTBF was {v} hours", "MTBF is {v} hours", (300, 900)),
        "mttr": ("the MTTR was {v} hours", "MTTR is {v} hours", (5, 40)),
    }, ["What is the availability?", "Find the inherent availability."]),
}


def dated_opening_story(rng):
    key = rng.choice(sorted(DATED_STORIES))
    written, asks = DATED_STORIES[key]
    values = {name: rng.randint(*span) for name, (_, _, span) in written.items()}
    dated = rng.choice(sorted(written))
    when = rng.choice(["Last year", "Two years ago", "Previously,", "Historically,", "A year ago", "Last year:",
                       "Last year's", "Last month's"])
    dated_words = written[dated][0]
    if when.endswith("'s"):  # the time owns the name: "Last year's annual demand was ..."
        dated_words = dated_words.removeprefix("the ")
    own = [written[name][1].format(v=values[name]) for name in written if name != dated]
    own = [own[0][0].upper() + own[0][1:]] + [o[0].lower() + o[1:] for o in own[1:]]
    q = (f"{when} {dated_words.format(v=values[dated])}. {', '.join(own)}. {rng.choice(asks)}")
    return q, key, {name: v for name, v in values.items() if name != dated}, {dated: values[dated]}, "NEEDS_INPUT"


def heading_over_lists(rng):
    n = rng.randint(4, 6)
    driver = rng.choice(["advertising", "promotion spend", "price", "temperature", "ad spend"])
    driven = rng.choice(["sales", "sales", "revenue"])
    xs = sorted(rng.sample(range(1, 30), n))
    ys = [rng.randint(10, 90) for _ in range(n)]
    heading = rng.choice(["Regression", "Regression", "Linear regression"])
    next_value = rng.choice(["", f"; next month's {driver} will be {rng.randint(1, 30)}",
                             f"; next {driver} {rng.randint(1, 30)}"])
    ask = rng.choice(["", f" {driven[0].upper()}{driven[1:]} forecast?", " Forecast?"])
    q = (f"{heading}: {driver} {', '.join(map(str, xs))} and {driven} {', '.join(map(str, ys))}"
         f"{next_value}.{ask}")
    return q, "ie_regression_forecast", {}, {"sales_mix": ys, "data": ys}


def foreign_heading_over_read_values(rng):
    heading = rng.choice(["Poisson", "Normal", "Weibull", "Parallel", "Series", "Queue", "Forecast",
                          "Sequencing", "Reliability", "Availability", "Capacity", "Production", "Location",
                          "Regression", "Seasonal", "Sampling", "Control chart", "Safety", "Service",
                          "Takt", "Little", "Erlang", "Break-even"])
    first = rng.choice([40, 60, 100, 120, 250])
    rate = rng.choice([75, 80, 85, 90])
    unit = rng.choice([4, 8, 10, 16, 20])
    ask = rng.choice([f" Time of unit {unit}?", f" How long does unit {unit} take?", ""])
    q = f"{heading}: first unit {first} hours, learning rate {rate}%, unit {unit}.{ask}"
    return (q, "ie_learning_curve_unit",
            {"first_unit_time": first, "learning_rate": rate / 100, "unit": unit}, {})


def servers_against_name(rng):
    key, name = rng.choice([("ie_mm1_queue", "M/M/1 queue"), ("ie_md1_queue", "M/D/1 queue"),
                            ("ie_mm1_queue", "single-server queue")])
    service = rng.randint(4, 12)
    arrival = rng.randint(1, service - 1)
    servers = rng.randint(2, 6)
    written = rng.choice([f", servers = {servers}.", f", with {servers} servers.",
                          f", number of servers = {servers}.", f". There are {servers} servers."])
    ask = rng.choice([" What is Lq?", " What is Wq?", ""])
    q = f"{name} with lambda = {arrival}, service rate = {service}{written}{ask}"
    return q, key, {"arrival_rate": arrival, "service_rate": service}, {"servers": servers}, "NEEDS_INPUT"


def rate_without_unit(rng):
    place = rng.choice(["a bank", "a ticket window", "a toll booth", "a post office"])
    server = rng.choice(["teller", "clerk", "attendant"])
    unit = rng.choice(["per hour", "an hour", "per minute"])
    service = rng.randint(5, 40)
    arrival = rng.randint(1, service - 1)
    ask = rng.choice(["What is Lq?", "What is the average number of customers in the queue?",
                      "What is Wq?"])
    q = rng.choice([
        f"Customers arrive at {place} at {arrival} {unit} and the {server} serves {service}. {ask}",
        f"Customers arrive at {place} at {arrival} and the {server} serves {service} {unit}. {ask}",
    ])
    return q, "ie_mm1_queue", {"arrival_rate": arrival, "service_rate": service}, {}, "NEEDS_INPUT"


def arrivals_told_by_verb(rng):
    noun = rng.choice(["Customers", "Calls", "Patients", "Cars"])
    unit = rng.choice(["per hour", "an hour", "per minute"])
    service = rng.randint(5, 40)
    arrival = rng.randint(1, service - 1)
    told = rng.choice([f"{noun} arrive {arrival} {unit}", f"{noun} arrive at a rate of {arrival} {unit}",
                       f"{noun} arrive at an average of {arrival} {unit}"])
    ask = rng.choice(["What is Lq?", "What is the average number waiting?"])
    q = f"{told}; service rate {service} {unit}. {ask}"
    return q, "ie_mmc_queue", {"arrival_rate": arrival, "service_rate": service}, {}


SERVING_VERBS = {  # a server's verb, as "each ... <verb>" and as "the ... <verb>s"
    "repair": "repairs", "serve": "serves", "handle": "handles", "see": "sees", "fix": "fixes",
    "process": "processes"}
COUNT_WORDS = ["two", "three", "four", "five", "six"]


def rates_told_by_verbs(rng):
    """A queue story whose service rate only a server's verb states ("each
    mechanic repairs 2 machines per hour", "the single clerk handles 4")
    and whose arrival rate only the verb of what comes ("arrive at", "fail
    at"), the servers counted in digits, in words or said to be one, the
    sentences in any order, counted ones perhaps with what each is paid: the
    queue page with both rates and the count, never a demand of another
    page."""
    server, thing, comes = rng.choice([
        ("mechanic", "machines", "fail at"), ("doctor", "patients", "arrive at"),
        ("clerk", "customers", "arrive at"), ("technician", "machines", "break down at"),
        ("agent", "calls", "arrive at"), ("teller", "customers", "arrive at")])
    if comes == "break down at":
        comes = "fail at"
    verb = rng.choice(sorted(SERVING_VERBS))
    unit = rng.choice(["per hour", "per minute", "an hour"])
    count = rng.choice([1, rng.randint(2, 6)])
    service = rng.randint(2, 12)
    arrival = rng.randint(1, count * service - 1)
    if count == 1:
        said = rng.choice(["The", "A single", "The single", "The only"])
        serving = f"{said} {server} {SERVING_VERBS[verb]} {service} {thing} {unit}"
        counted = []
        key, holds = "ie_mm1_queue", {"arrival_rate": arrival, "service_rate": service}
    else:
        written = rng.choice([str(count), COUNT_WORDS[count - 2]])
        serving = rng.choice([
            f"Each {server} {SERVING_VERBS[verb]} {service} {thing} {unit}",
            f"{written.capitalize()} {server}s each {verb} {service} {thing} {unit}"])
        counted = [] if serving.endswith(f"each {verb} {service} {thing} {unit}") else [
            f"There are {written} {server}s"]
        key, holds = "ie_mmc_queue", {"arrival_rate": arrival, "service_rate": service, "servers": count}
    coming = f"{thing.capitalize()} {comes} {arrival} {unit}"
    sentences = [serving, coming] + counted
    rng.shuffle(sentences)
    never = {}
    # Pay told beside one server still opens a twin of its page: only the
    # counted servers' stories are told with it here.
    if count > 1 and rng.random() < 0.3:
        pay = rng.randint(15, 40)
        sentences.append(f"Each {server} is paid ${pay} per hour")
        never = {name: pay for name in holds if not same(holds[name], pay)}
    ask = rng.choice(["Wq?", "Lq?", "What is Wq?", "What is the average number waiting?",
                      f"What is the average number of {thing} waiting?", "Average number waiting?"]
                     + (["Average number of customers waiting?"] if thing == "customers" else []))
    q = ". ".join(s[0].upper() + s[1:] for s in sentences) + f". {ask}"
    return q, key, holds, never
def others_beside_one_server(rng):
    place = rng.choice(["A clinic", "A hospital", "A health centre", "The practice"])
    server, verb = rng.choice([("doctor", "sees"), ("nurse", "sees"), ("doctor", "treats"),
                               ("dentist", "can see"), ("nurse", "serves")])
    others = rng.choice([o for o in ("nurses", "receptionists", "doctors", "clerks", "pharmacists")
                         if o != server + "s"])
    count = rng.randint(2, 9)
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(4, 20)
    arrival = rng.randint(1, service - 1)
    ask = rng.choice(["Lq?", "What is Wq?", "What is the average number waiting?"])
    had = rng.choice([f"{place} has {count} {others}", f"{place} with {count} {others}"])
    # Its neighbour: the counted ones are those who serve, one of them doing it.
    several = rng.random() < 0.3
    one = f"each {others[:-1]}" if several else f"the {server}"
    q = rng.choice([
        f"{had}; patients arrive at {arrival} per {unit} and {one} {verb} {service} per {unit}. {ask}",
        f"Patients arrive at {arrival} per {unit} and {one} {verb} {service} per {unit}. {had}. {ask}",
    ])
    if several:
        return q, "ie_mmc_queue", {"arrival_rate": arrival, "service_rate": service, "servers": count}, {}
    return q, "ie_mm1_queue", {"arrival_rate": arrival, "service_rate": service}, {"servers": count}


def servers_acting(rng):
    servers = rng.choice(["tellers", "clerks", "agents", "cashiers"])
    count = rng.randint(2, 6)
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(3, 15)
    arrival = rng.randint(1, count * service - 1)
    acting = rng.choice([f"{count} {servers} serve {service} per {unit} each",
                         f"{count} {servers} each serve {service} per {unit}",
                         f"{count} {servers} are on duty, each serving {service} per {unit}"])
    other = rng.choice([n for n in range(2, 12) if n != count])
    beside = rng.choice([f"; {other} customers are waiting right now", "",
                         f". The bank has {other} {servers[:-1]} windows"])
    ask = rng.choice(["Lq?", "Wq?", "What is the average wait in line?"])
    q = f"Customers arrive at {arrival} per {unit}; {acting}{beside}. {ask}"
    return q, "ie_mmc_queue", {"arrival_rate": arrival, "service_rate": service, "servers": count}, {
        "servers": other}


def system_bound(rng):
    service = rng.randint(4, 12)
    arrival = rng.randint(1, service - 1)
    bound = rng.randint(2, 9)
    named = rng.choice(["Queue with one server:", "M/M/1 queue:", "Single-server queue:"])
    told = rng.choice([f"maximum of {bound} customers in the system", f"room for {bound} customers in the system",
                       f"at most {bound} customers in the system"])
    ask = rng.choice([" Lq?", " What is the blocking probability?", ""])
    q = f"{named} arrival rate {arrival}, service rate {service}, {told}.{ask}"
    return q, "ie_mm1k_queue", {"arrival_rate": arrival, "service_rate": service, "capacity": bound}, {}


STORY_SERVERS = [  # who serves, its verb (one of them, several), what comes, how it comes
    ("lane", "screens", "screen", "passengers", "arrive at"),
    ("ATM", "serves", "serve", "customers", "arrive at"),
    ("bay", "washes", "wash", "cars", "arrive at"),
    ("surgeon", "operates on", "operate on", "patients", "arrive at"),
    ("crew", "repairs", "repair", "machines", "fail at"),
    ("inspector", "checks", "check", "parts", "arrive at"),
    ("teller", "serves", "serve", "customers", "arrive at")]
SCENERY = ["gates", "doors", "beds", "lifts", "benches"]


def servers_named_by_verb(rng):
    """A queue story whose server is the noun its serving verb has ("each
    lane screens 120 per hour", "Two ATMs each serve 20", "the surgeon
    operates on 3", "1 teller who serves 25"), counted in digits or words or
    said to be one, beside a count of scenery ("12 gates", "3 doors"), the
    clauses in any order: that count is the server count, the scenery's none;
    one server opens the single-server queue, several the multi-server one,
    never a constant-time or finite page nothing in the words asks."""
    server, verb_one, verb_each, thing, comes = rng.choice(STORY_SERVERS)
    scenery = rng.choice(SCENERY)
    other = rng.randint(2, 30)
    count = rng.choice([1, rng.randint(2, 6)])
    if count == other:
        other += 1
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(2, 40)
    arrival = rng.randint(1, count * service - 1)
    place = rng.choice(["the building", "the centre", "the station"])
    coming = f"{thing} {comes} {arrival} per {unit}"
    if count == 1:
        one = rng.choice(["one", "a single", "1", "the only"])
        serving = rng.choice([f"{place} has {other} {scenery} and {one} {server} who {verb_one} {service} per {unit}",
                              f"the {server} {verb_one} {service} {thing} per {unit}",
                              f"{one} {server} {verb_one} {service} per {unit}"])
        key, holds = "ie_mm1_queue", {"arrival_rate": arrival, "service_rate": service}
    else:
        written = rng.choice([str(count), COUNT_WORDS[count - 2]])
        serving = rng.choice([f"{place} has {other} {scenery} and {written} {server}s, and each {server} {verb_one} "
                              f"{service} per {unit}",
                              f"{written} {server}s each {verb_each} {service} {thing} per {unit}",
                              f"each of the {count} {server}s {verb_one} {service} per {unit}"])
        key, holds = "ie_mmc_queue", {"arrival_rate": arrival, "service_rate": service, "servers": count}
    sentences = [serving, coming]
    rng.shuffle(sentences)
    if not serving.startswith(place):
        sentences.insert(rng.randint(0, 2), f"{place} has {other} {scenery}")
    ask = rng.choice(["Lq?", "Wq?", "What is the average number waiting?", "What is the average wait in line?"])
    q = "; ".join(sentences) + f". {ask}"
    q = q[0].upper() + q[1:]
    return q, key, holds, {name: other for name in ("servers", "capacity", "service_rate", "arrival_rate")
                           if name not in holds or not same(holds[name], other)}


def constant_service_said(rng):
    """A story of one server whose verb states its rate ("the bay washes 8
    cars per hour"), its service time said constant in the words of either
    ("constant", "deterministic") or in none: the constant-time queue where
    the words say it, the single-server queue where they do not, both rates
    on it either way."""
    server, verb_one, _, thing, comes = rng.choice([s for s in STORY_SERVERS if s[0] not in ("ATM", "lane")])
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(2, 40)
    arrival = rng.randint(1, service - 1)
    said = rng.choice(["", "constant", "deterministic"])
    sentences = [f"{thing} {comes} {arrival} per {unit}", f"the {server} {verb_one} {service} {thing} per {unit}"]
    if said:
        sentences.append(rng.choice([f"the service time is {said}", f"its service time is {said}"]))
    rng.shuffle(sentences)
    ask = rng.choice(["Lq?", "Wq?", "What is the average number waiting?"])
    q = "; ".join(sentences) + f". {ask}"
    return q[0].upper() + q[1:], "ie_md1_queue" if said else "ie_mm1_queue", {
        "arrival_rate": arrival, "service_rate": service}, {}


def reliability_under_heading(rng):
    mtbf = rng.choice([100, 250, 500, 1000, 2000])
    t = rng.choice([10, 20, 50, 80])
    heading = rng.choice(["Exponential:", "Exponential model:", "Exponential life:"])
    given = rng.choice([f"MTBF = {mtbf} hours", f"MTBF {mtbf} hours", f"MTBF: {mtbf} hours"])
    ask = rng.choice([f"Reliability for {t} hours?", f"What is the reliability for {t} hours?",
                      f"Reliability at {t} hours?"])
    # The time asked over is the one length no name stands before, where
    # the MTBF is read apart by its symbol.
    holds = {"time": t} if "=" in given else {}
    return f"{heading} {given}. {ask}", "ie_exponential_reliability", holds, {}


def figure_by_another_verb(rng):
    server = rng.choice(["teller", "clerk", "doctor", "mechanic", "agent"])
    thing = {"doctor": "Patients", "mechanic": "Cars"}.get(server, "Customers")
    unit = rng.choice(["hour", "minute"])
    per = rng.choice([f"per {unit}", "an hour" if unit == "hour" else "a minute"])
    service = rng.randint(5, 40)
    arrival = rng.randint(1, service - 1)
    count = rng.choice([1, 1, 2, 3, 4])
    figure = rng.choice([n for n in range(2, 90) if n not in (service, arrival, count)])
    other = rng.choice(["earns", "bills", "walks", "types", "loses", "makes", "is paid"])
    serving = rng.choice(["serves", "handles", "sees", "processes", "examines", "takes", "assists", "checks",
                          "does", "clears"])
    one = f"the {server}" if count == 1 else f"each {server}"
    # Three stories alike but for the verbs: both told, only the other figure
    # told, or that figure told by a serving verb, which states the service.
    told = rng.choice(["both", "other", "turned"])
    # A hedge before the arrival rate ("close to 20") is no verb of anyone's.
    hedge = rng.choice(["", "", "close to "])
    sentences = [f"{thing} arrive at {hedge}{arrival} {per}"]
    if told == "both":
        sentences.append(f"{one} {serving} {service} {per}")
    sentences.append(f"{one} {serving if told == 'turned' else other} {figure} {per}")
    # The other verb may share the serving clause's subject ("serves 9 per
    # hour and earns 30 per hour").
    if told == "both" and rng.random() < 0.4:
        sentences[-2:] = [f"{sentences[-2]} and {other} {figure} {per}"]
    if count > 1:
        sentences.append(f"there are {count} {server}s")
    ask = rng.choice(["Lq?", "Wq?", "What is the average number waiting?"])
    q = "; ".join(sentences[:1] + sentences[1:]) + f". {ask}"
    q = q[0].upper() + q[1:]
    key = "ie_mm1_queue" if count == 1 else "ie_mmc_queue"
    holds = {"arrival_rate": arrival} | ({} if count == 1 else {"servers": count})
    if told == "both":
        holds["service_rate"] = service
    if told == "turned":
        return q, key, holds | {"service_rate": figure}, {}
    return q, key, holds, {name: figure for name in ("arrival_rate", "service_rate", "demand_rate", "servers")}



QUEUE_PAGES = ("ie_mm1_queue", "ie_mmc_queue", "ie_md1_queue", "ie_mg1_queue", "ie_mm1k_queue")


def used_beside_arrivals(rng):
    thing, place = rng.choice([("Cars", "car wash"), ("Cars", "garage"), ("Patients", "clinic"),
                               ("Customers", "kiosk")])
    verb = rng.choice(["uses", "consumes", "needs"])
    unit = rng.choice(["hour", "minute"])
    arrival = rng.randint(1, 30)
    used = rng.choice([n for n in range(2, 60) if n != arrival])
    ask = rng.choice(["Lq?", "What is Lq?"])
    q = f"{thing} arrive at {arrival} per {unit}; the {place} {verb} {used} per {unit}. {ask}"
    return q, QUEUE_PAGES, {"arrival_rate": arrival}, {"demand_rate": used, "service_rate": used}


def rate_under_life_heading(rng):
    rate = rng.choice([0.001, 0.002, 0.0005, 0.01, 0.004])
    t = rng.choice([100, 250, 500, 1000])
    # A heading writing the Weibull page's whole name ("Weibull reliability:")
    # asks that page alone, which says why it leaves the rate; so does its
    # "life", a word of its results.
    heading = rng.choice(["Weibull:", "Weibull model:", "Weibull distribution:"])
    rate_said = rng.choice([f"failure rate {rate}", f"failure rate = {rate}", f"constant failure rate {rate}"])
    time_said = rng.choice([f"time {t}", f"mission time {t}", f"time = {t}"])
    values = [rate_said, time_said]
    rng.shuffle(values)
    ask = rng.choice(["", " Reliability?", " What is the reliability?"])
    return (f"{heading} {', '.join(values)}.{ask}", "ie_exponential_reliability",
            {"failure_rate": rate, "time": t}, {})


def asked_under_own_heading(rng):
    season = rng.choice(["quarterly", "monthly", ""])
    name = rng.choice(["data", "sales", "demand"])
    data = [rng.randint(40, 160) for _ in range(rng.choice([8, 12]))]
    heading = rng.choice(["Seasonal:", "Seasonal indices:", "Seasonal index:"])
    ask = rng.choice([" Indices?", " Seasonal indices?", " What are the indices?"])
    said = f"{season} {name}".strip()
    return (f"{heading} {said} {', '.join(map(str, data))}.{ask}", "ie_seasonal_index", {},
            {"units": data, "times": data, "data": data, "history": data})
TOGETHER_SERVERS = [  # who serve, their verb, the whole they work in
    ("tellers", "serve", "serves", "bank"), ("clerks", "handle", "handles", "office"),
    ("cashiers", "serve", "serves", "shop"), ("mechanics", "repair", "repairs", "workshop"),
    ("agents", "handle", "handles", "call centre")]


def servers_together(rng):
    servers, verb, verb_whole, whole = rng.choice(TOGETHER_SERVERS)
    count = rng.randint(2, 6)
    unit = rng.choice(["hour", "minute"])
    service = rng.randint(2, 12)
    total = count * service
    arrival = rng.randint(1, total - 1)
    ask = rng.choice(["Lq?", "Wq?", "What is the average wait in line?"])
    told = rng.choice([f"the {count} {servers} together {verb} {total} per {unit}",
                       f"{count} {servers} {verb} {total} per {unit} between them",
                       f"{count} {servers} {verb} {total} per {unit} in total",
                       f"the {whole} {verb_whole} {total} per {unit} with {count} {servers}",
                       f"with {count} {servers}, the {whole} {verb_whole} {total} per {unit}",
                       f"{count} {servers} each {verb} {service} per {unit}"])
    q = f"Customers arrive at {arrival} per {unit}; {told}. {ask}"
    return q, "ie_mmc_queue", {"arrival_rate": arrival, "service_rate": service, "servers": count}, {
        "service_rate": total}


QUEUE_NOTATIONS = [("M/M/1", "ie_mm1_queue", False), ("M/D/1", "ie_md1_queue", False),
                   ("M/M/c", "ie_mmc_queue", True)]


def notation_then_asked(rng):
    notation, key, several = rng.choice(QUEUE_NOTATIONS)
    service = rng.randint(3, 12)
    count = rng.randint(2, 5) if several else 1
    arrival = rng.randint(1, count * service - 1)
    asked = rng.choice(["L", "Lq", "W", "Wq"])
    values = [f"λ = {arrival}", f"μ = {service}"] + ([f"c = {count}"] if several else [])
    q = f"{', '.join(values)}. {notation} {asked}?"
    holds = {"arrival_rate": arrival, "service_rate": service}
    if several:
        holds["servers"] = count
    return q, key, holds, {}, "SOLVED", asked


CLASSES = [tracking_signal, cumulative_average, counted_servers, bounded_waiting, uniform_range,
           sample_counts, limit_both_ways, one_server_story, bounded_rate,
           several_servers_story, order_quantity_initials, reorder_point_initials,
           variable_lead_time_initials, samples_beside_limits, lists_set_against, rule_by_its_words,
           jobs_counted, list_of_named_things, running_tracking_signal, initials_before_name,
           lists_named_one_by_one, servers_counted_story, one_server_said, dated_opening_story,
           rule_named_before_runs, quality_by_its_adjective, uniform_story_left_words,
           counted_jobs_named_lists, servers_against_name, rate_without_unit,
           arrivals_told_by_verb, story_told_more, rates_told_by_verbs, others_beside_one_server,
           servers_acting, system_bound, heading_over_lists, foreign_heading_over_read_values,
           servers_named_by_verb,
           constant_service_said, reliability_under_heading, figure_by_another_verb,
           used_beside_arrivals, rate_under_life_heading, asked_under_own_heading,
           servers_together, notation_then_asked]


def main():
    probe = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    # Each class draws from its own generator, so that adding a class moves no other class's cases.
    streams = {make: random.Random(f"{seed}:{make.__name__}") for make in CLASSES}
    cases = [make(streams[make]) for make in CLASSES for _ in range(12)]
    answers = compute_answers(probe, [json.dumps(c[0]) for c in cases], [], "ask")
    faults = 0
    for (q, key, holds, never, *outcome), line in zip(cases, answers):
        answer = json.loads(line)
        read = answer.get("inputs") or {}
        wrong = [f"outcome {answer.get('outcome')!r}, meant {outcome[0]!r}"
                 for _ in outcome[:1] if answer.get("outcome") != outcome[0]]
        # A class may name the result asked after the outcome.
        wrong += [f"target {answer.get('target')!r}, meant {outcome[1]!r}"
                  for _ in outcome[1:2] if answer.get("target") != outcome[1]]
        # A class may allow any of several pages, where what it checks is the page it never opens.
        if answer.get("capability") not in (key if isinstance(key, tuple) else (key,)):
            wrong.append(f"capability {answer.get('capability')!r}, meant {key!r}")
        wrong += [f"{name} is {read.get(name)!r}, meant {value!r}"
                  for name, value in holds.items() if name not in read or not same(read[name], value)]
        wrong += [f"{name} holds {value!r}, which the words give no input"
                  for name, value in never.items() if name in read and same(read[name], value)]
        if wrong:
            faults += 1
            print(f"{q!r}\n  " + "\n  ".join(wrong) + f"\n  answer: {line[:300]}")
    print(f"{faults} of {len(cases)} questions read otherwise" if faults
          else f"{len(cases)} questions read as meant")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
