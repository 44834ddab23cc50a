#include "procedures/inventory/newsvendor_normal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "procedures/inventory/newsvendor_and_loss_functions.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// Below this complement of the critical ratio, the ratio's own rounding near 1
// would show in the twelfth digit of z.
constexpr double SMALL_COMPLEMENT = 1e-4;
// A difference of two outputs this many times smaller than the larger of them
// has lost eleven bits in double, and with them its twelfth digit.
constexpr long double CANCELLATION = 2048.0L;

}  // namespace

// Q = mu + z sd with z = Phi^-1(CR); E[sales] = mu - sd L(z); the leftover and
// the shortage are differences of their own, not sd L(z) again.
ko::py::RuntimeResult ie_newsvendor_normal(ko::py::RuntimeValue price, ko::py::RuntimeValue cost,
                                           ko::py::RuntimeValue mean_demand,
                                           ko::py::RuntimeValue sd_demand,
                                           ko::py::RuntimeValue salvage) {
    const Val newsvendor = newsvendor_common(price, cost, salvage);
    if (!newsvendor) return newsvendor.result();
    const Val p = item(newsvendor, 0);
    const Val c = item(newsvendor, 1);
    const Val v = item(newsvendor, 2);
    const Val cr = item(newsvendor, 3);
    InputChecks check;
    const Val mu = check.finite("mean_demand", mean_demand);
    const Val sd = check.positive("sd_demand", sd_demand);
    if (check.failed()) return check.failure();

    // Near 1 (and at 1.0, where an extreme price carries it) the ratio has lost
    // the digits of its complement: z comes from the complement's lower tail,
    // and the expectations, whose loss function cancels in double there, from
    // long double.
    const long double complement = (wide(c) - wide(v)) / (wide(p) - wide(v));
    const bool near_one = complement < SMALL_COMPLEMENT;
    const Val z = !near_one ? normal_quantile(cr)
                  : within_normal_range({complement})
                      ? -normal_quantile(narrow(complement))
                      : narrow(far_upper_tail_quantile(complement));
    if (!z) return z.result();

    // So too where a step leaves the normal range of a double, or where the
    // mean dwarfs the deviation so much that the leftover and the shortage,
    // differences of outputs, would cancel their digits: there they are
    // sd (z + L(z)) and sd L(z).
    const long double muw = wide(mu), sdw = wide(sd), zw = wide(z);
    const WideLoss loss = wide_normal_loss(zw);
    const long double Qw = muw + zw * sdw, shortage_w = sdw * loss.shortage;
    const long double sales_w = muw - shortage_w, leftover_w = sdw * loss.leftover;
    const long double gross_w = wide(p) * sales_w + wide(v) * leftover_w;
    const long double profit_w = gross_w - wide(c) * Qw;
    const long double careful_profit = newsvendor_profit(p, c, v, sales_w, leftover_w);
    if (near_one ||
        !within_normal_range({zw * sdw, Qw, loss.shortage, shortage_w, sales_w, leftover_w,
                              wide(p) * sales_w, wide(v) * leftover_w, gross_w, wide(c) * Qw,
                              profit_w}) ||
        shortage_w * CANCELLATION < std::fabs(muw) ||
        leftover_w * CANCELLATION < std::max(std::fabs(Qw), std::fabs(sales_w)))
        return finish({
            {"Q", narrow(Qw)},
            {"critical_ratio", cr},
            {"z", z},
            {"expected_sales", narrow(sales_w)},
            {"expected_leftover", narrow(leftover_w)},
            {"expected_shortage", narrow(shortage_w)},
            {"expected_profit", narrow(careful_profit)},
        });

    const Val Q = mu + (z * sd);
    const Val L = normal_loss(z);
    const Val sales = mu - (sd * L);
    const Val leftover = Q - sales;
    return finish({
        {"Q", Q},
        {"critical_ratio", cr},
        {"z", z},
        {"expected_sales", sales},
        {"expected_leftover", leftover},
        {"expected_shortage", mu - sales},
        {"expected_profit", checked_against(((p * sales) + (v * leftover)) - (c * Q), careful_profit)},
    });
}

}  // namespace ie::procedures
