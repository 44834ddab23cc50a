#include "procedures/inventory/newsvendor_uniform.h"

#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// The order and its expectations in long double from the inputs, and whether
// the body's own steps stay in the normal range of a double. The outputs are
// taken from x = CR (b - a), the stock above the low bound, with CR from the
// margins: E[leftover] = x^2 / (2 (b - a)) = CR x / 2 and E[profit] =
// (p - c)(a + x / 2), with no difference of nearly equal terms where the price
// lies near the cost (the double steps leave the leftover to Q - E[sales]).
struct WideUniform {
    long double Q, sales, leftover, profit;
    bool in_normal_range;  // every step, as a double would hold it
};

WideUniform wide_uniform(const Val& p, const Val& c, const Val& v, const Val& cr, const Val& lo,
                         const Val& hi) {
    const long double width = wide(hi) - wide(lo), Q = wide(lo) + wide(cr) * width;
    const long double square = (Q - wide(lo)) * (Q - wide(lo)), sales = Q - square / (2 * width);
    const long double leftover = Q - sales;
    const long double p_sales = wide(p) * sales, v_leftover = wide(v) * leftover;
    const long double profit = p_sales + v_leftover - wide(c) * Q;
    const bool in_range =
        within_normal_range({width, wide(cr) * width, Q, Q - wide(lo), square, 2 * width,
                             square / (2 * width), sales, leftover, p_sales, v_leftover,
                             wide(c) * Q, p_sales + v_leftover, profit});

    const long double margin = wide(p) - wide(c), ratio = margin / (wide(p) - wide(v));
    const long double stock = ratio * width, left = ratio * stock / 2;
    const long double order = wide(lo) + stock;
    return {order, order - left, left, margin * (wide(lo) + stock / 2), in_range};
}

}  // namespace

// Q = a + CR (b - a); E[sales] = Q - (Q - a)^2 / (2 (b - a)), the square an
// int power and the 2 an int.
ko::py::RuntimeResult ie_newsvendor_uniform(ko::py::RuntimeValue price, ko::py::RuntimeValue cost,
                                            ko::py::RuntimeValue low, ko::py::RuntimeValue high,
                                            ko::py::RuntimeValue salvage) {
    const Val newsvendor = newsvendor_common(price, cost, salvage);
    if (!newsvendor) return newsvendor.result();
    const Val p = item(newsvendor, 0);
    const Val c = item(newsvendor, 1);
    const Val v = item(newsvendor, 2);
    const Val cr = item(newsvendor, 3);
    InputChecks check;
    const Val lo = check.finite("low", low);
    const Val hi = check.finite("high", high);
    if (check.failed()) return check.failure();
    // Equal bounds fail too; past this, hi - lo is positive in floating point.
    if (!check.require(lo < hi, "high must exceed low")) return check.failure();

    // A range near the largest double squared, or near the smallest one, or a
    // profit term past the float range that the cost brings back: each output
    // rounded once from long double.
    const WideUniform w = wide_uniform(p, c, v, cr, lo, hi);
    if (!w.in_normal_range)
        return finish({
            {"Q", narrow(w.Q)},
            {"critical_ratio", cr},
            {"expected_sales", narrow(w.sales)},
            {"expected_leftover", narrow(w.leftover)},
            {"expected_profit", narrow(w.profit)},
        });

    const Val Q = lo + (cr * (hi - lo));
    const Val sales = Q - (pow(Q - lo, 2) / (2 * (hi - lo)));
    return finish({
        {"Q", checked_against(Q, w.Q)},
        {"critical_ratio", cr},
        {"expected_sales", checked_against(sales, w.sales)},
        {"expected_leftover", checked_against(Q - sales, w.leftover)},
        {"expected_profit", checked_against(((p * sales) + (v * (Q - sales))) - (c * Q), w.profit)},
    });
}

}  // namespace ie::procedures
