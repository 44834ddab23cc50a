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

// The order quantity models where a product of the inputs leaves the normal
// range of a double though the square roots or a quotient may bring the outputs
// back: every step in long double, each output rounded once.
RuntimeResult eoq_past_range(long double D, long double S, long double H) {
    const long double Q = std::sqrt(2 * D * S / H);
    const long double orders = D / Q, cycle = Q / D, ordering = D * S / Q, holding = H * Q / 2;
    const long double total = std::sqrt(2 * D * S * H);
    return finish({
        {"Q", narrow(Q)},
        {"orders_per_year", narrow(orders)},
        {"cycle_time", narrow(cycle)},
        {"ordering_cost", narrow(ordering)},
        {"holding_cost_per_year", narrow(holding)},
        {"total_cost", narrow(total)},
    });
}

RuntimeResult epq_past_range(long double D, long double P, long double S, long double H) {
    const long double y = (P - D) / P;
    const long double Q = std::sqrt(2 * D * S / (H * y));
    const long double max_inventory = Q * y, run_time = Q / P, cycle = Q / D, runs = D / Q;
    const long double total = std::sqrt(2 * D * S * H * y);
    return finish({
        {"Q", narrow(Q)},
        {"max_inventory", narrow(max_inventory)},
        {"production_run_time", narrow(run_time)},
        {"cycle_time", narrow(cycle)},
        {"runs_per_year", narrow(runs)},
        {"total_cost", narrow(total)},
    });
}

RuntimeResult eoq_backorders_past_range(long double D, long double S, long double H,
                                        long double B) {
    const long double Q = std::sqrt(2 * D * S / H * (H + B) / B);
    const long double b = Q * H / (H + B);
    // Q - b without its cancellation where the backorder cost is small.
    const long double max_inventory = Q * B / (H + B);
    const long double total = std::sqrt(2 * D * S * H * B / (H + B));
    const long double orders = D / Q, fraction = H / (H + B);
    return finish({
        {"Q", narrow(Q)},
        {"max_backorder", narrow(b)},
        {"max_inventory", narrow(max_inventory)},
        {"total_cost", narrow(total)},
        {"orders_per_year", narrow(orders)},
        {"fraction_backordered_time", narrow(fraction)},
    });
}

// Q - b cancels the leading bits Q and b share, and what is left carries their
// rounding errors (a few units in the last place of Q) magnified by Q / (Q - b).
// Up to one cancelled bit it prints as well as any output; past it (a backorder
// cost below the holding cost) those errors start to reach the printed digits.
// Q B / (H + B) is the same number without the subtraction.
constexpr int MOST_CANCELLED_BITS = 1;

Val max_inventory(const Val& Q, const Val& b, const Val& H, const Val& B) {
    const Val difference = Q - b;
    if (!difference) return difference;
    const double q = Q.value().as_float(), rest = difference.value().as_float();
    if (rest != 0.0 && std::ilogb(q) - std::ilogb(rest) <= MOST_CANCELLED_BITS) return difference;
    return narrow(wide(Q) * wide(B) / (wide(H) + wide(B)));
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
    const long double Dw = wide(D), Sw = wide(S), Hw = wide(H);
    const long double yw = (wide(P) - Dw) / wide(P);
    if (!within_normal_range({2 * Dw, 2 * Dw * Sw, Hw * yw, 2 * Dw * Sw / (Hw * yw),
                              2 * Dw * Sw * Hw, 2 * Dw * Sw * Hw * yw}))
        return epq_past_range(Dw, wide(P), Sw, Hw);

    // The share of a run spent building stock, (P - D) / P rather than 1 - D/P:
    // near P = D the quotient D/P keeps only its last bits in 1 - D/P, while
    // P - D is exact there, so the share is rounded once.
    const Val y = (P - D) / P;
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

    const long double Dw = wide(D), Sw = wide(S), Hw = wide(H), Bw = wide(B);
    const long double Q_square = 2 * Dw * Sw / Hw * (Hw + Bw) / Bw;
    if (!within_normal_range({2 * Dw, 2 * Dw * Sw, 2 * Dw * Sw / Hw, Hw + Bw,
                              2 * Dw * Sw / Hw * (Hw + Bw), Q_square, std::sqrt(Q_square) * Hw,
                              2 * Dw * Sw * Hw, 2 * Dw * Sw * Hw * Bw,
                              2 * Dw * Sw * Hw * Bw / (Hw + Bw)}))
        return eoq_backorders_past_range(Dw, Sw, Hw, Bw);

    const Val twoDS_H = ((2 * D) * S) / H;
    const Val Q = sqrt((twoDS_H * (H + B)) / B);
    const Val QH = Q * H;
    const Val b = QH / (H + B);  // H + B computed afresh
    const Val twoDSHB = (((2 * D) * S) * H) * B;
    return finish({
        {"Q", Q},
        {"max_backorder", b},
        {"max_inventory", max_inventory(Q, b, H, B)},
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

    // D S and H Q past the double range (or below it) while the costs are not.
    if (!within_normal_range({wide(D) * wide(S), wide(H) * wide(Q)})) {
        const long double ordering = wide(D) * wide(S) / wide(Q);
        const long double holding = wide(H) * wide(Q) / 2;
        const long double purchase = wide(D) * wide(c);
        return finish({
            {"total_cost", narrow(ordering + holding + purchase)},
            {"ordering_cost", narrow(ordering)},
            {"holding_cost_per_year", narrow(holding)},
            {"purchase_cost", narrow(purchase)},
            {"average_inventory", narrow(wide(Q) / 2)},
        });
    }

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
