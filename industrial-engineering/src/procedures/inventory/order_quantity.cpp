#include "procedures/inventory/order_quantity.h"

#include <cmath>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

// Letters: D demand, P production rate, S order (setup) cost, H holding cost,
// B backorder cost, Q order quantity, c unit cost. Every formula is evaluated
// as parenthesised, innermost first, then left to right; the constants 2 and 1
// are ints.

namespace ie::procedures {

namespace {

// The EOQ's outputs where a product of the inputs leaves the normal range of a
// double though the square roots may bring them back. Every output is above 0:
// one that falls below the smallest double is out of range as much as one past
// the largest, and a quantity shown as 0 beside its orders would mislead.
RuntimeResult eoq_past_range(long double D, long double S, long double H) {
    const long double Q = std::sqrt(2 * D * S / H);
    const long double outputs[] = {Q, D / Q, Q / D, D * S / Q, H * Q / 2, std::sqrt(2 * D * S * H)};
    for (const long double output : outputs)
        if (static_cast<double>(output) == 0.0)
            return ko::py::raise(ko::py::ExceptionKind::Overflow, "");
    return finish({
        {"Q", narrow(outputs[0])},
        {"orders_per_year", narrow(outputs[1])},
        {"cycle_time", narrow(outputs[2])},
        {"ordering_cost", narrow(outputs[3])},
        {"holding_cost_per_year", narrow(outputs[4])},
        {"total_cost", narrow(outputs[5])},
    });
}

}  // namespace

RuntimeResult ie_eoq(RuntimeValue demand, RuntimeValue order_cost, RuntimeValue holding_cost) {
    InputChecks check;
    const Val D = check.positive("demand", demand);
    const Val S = check.positive("order_cost", order_cost);
    const Val H = check.positive("holding_cost", holding_cost);
    if (check.failed()) return check.failure();

    const Val order_demand = (2 * D) * S;
    const Val Q_square = order_demand / H;
    const Val Q = sqrt(Q_square);
    const Val orders_per_year = D / Q;
    const Val cycle_time = Q / D;
    const Val ordering_demand = D * S;
    const Val ordering_cost = ordering_demand / Q;
    const Val held = H * Q;
    const Val holding_per_year = held / 2;
    // On its own, not the sum of the two costs above: they agree only up to the last bits.
    const Val cost_square = ((2 * D) * S) * H;
    const Val total_cost = sqrt(cost_square);
    if (left_normal_range({&order_demand, &Q_square, &Q, &orders_per_year, &cycle_time,
                           &ordering_demand, &ordering_cost, &held, &holding_per_year,
                           &cost_square}))
        return eoq_past_range(wide(D), wide(S), wide(H));
    return finish({
        {"Q", Q},
        {"orders_per_year", orders_per_year},
        {"cycle_time", cycle_time},
        {"ordering_cost", ordering_cost},
        {"holding_cost_per_year", holding_per_year},
        {"total_cost", total_cost},
    });
}

RuntimeResult ie_epq(RuntimeValue demand, RuntimeValue production_rate, RuntimeValue order_cost,
                     RuntimeValue holding_cost) {
    InputChecks check;
    const Val D = check.positive("demand", demand);
    const Val P = check.positive("production_rate", production_rate);
    const Val S = check.positive("order_cost", order_cost);
    const Val H = check.positive("holding_cost", holding_cost);
    if (check.failed()) return check.failure();
    if (!check.require(D < P, "the production rate must exceed the demand rate"))
        return check.failure();

    const Val y = 1 - (D / P);
    const Val twoDS = (2 * D) * S;
    const Val Q = sqrt(twoDS / (H * y));
    return finish({
        {"Q", Q},
        {"max_inventory", Q * y},
        {"production_run_time", Q / P},
        {"cycle_time", Q / D},
        {"runs_per_year", D / Q},
        {"total_cost", sqrt((((2 * D) * S) * H) * y)},
    });
}

RuntimeResult ie_eoq_backorders(RuntimeValue demand, RuntimeValue order_cost,
                                RuntimeValue holding_cost, RuntimeValue backorder_cost) {
    InputChecks check;
    const Val D = check.positive("demand", demand);
    const Val S = check.positive("order_cost", order_cost);
    const Val H = check.positive("holding_cost", holding_cost);
    const Val B = check.positive("backorder_cost", backorder_cost);
    if (check.failed()) return check.failure();

    const Val twoDS_H = ((2 * D) * S) / H;
    const Val Q = sqrt((twoDS_H * (H + B)) / B);
    const Val QH = Q * H;
    const Val b = QH / (H + B);  // H + B computed afresh
    const Val twoDSHB = (((2 * D) * S) * H) * B;
    return finish({
        {"Q", Q},
        {"max_backorder", b},
        {"max_inventory", Q - b},
        {"total_cost", sqrt(twoDSHB / (H + B))},
        {"orders_per_year", D / Q},
        {"fraction_backordered_time", H / (H + B)},
    });
}

RuntimeResult ie_inventory_total_cost(RuntimeValue demand, RuntimeValue order_cost,
                                      RuntimeValue holding_cost, RuntimeValue order_quantity,
                                      RuntimeValue unit_cost) {
    InputChecks check;
    const Val D = check.positive("demand", demand);
    const Val S = check.positive("order_cost", order_cost);
    const Val H = check.positive("holding_cost", holding_cost);
    const Val Q = check.positive("order_quantity", order_quantity);
    const Val c = check.nonnegative("unit_cost", unit_cost);
    if (check.failed()) return check.failure();

    const Val ordering = (D * S) / Q;
    const Val holding = (H * Q) / 2;
    const Val sum = ordering + holding;
    return finish({
        {"total_cost", sum + (D * c)},
        {"ordering_cost", ordering},
        {"holding_cost_per_year", holding},
        {"purchase_cost", D * c},
        {"average_inventory", Q / 2},
    });
}

}  // namespace ie::procedures
