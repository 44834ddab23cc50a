// Moore-Hodgson: which jobs are set aside, in which order they are listed, and
// the float running total that decides a job late.
#include "procedures/scheduling/moore_hodgson.h"

#include <gtest/gtest.h>

#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// The sequence is passed on its own instead of being joined from the two lists, so each row states
// the full order itself: the on-time jobs first, then the late ones.
RuntimeValue outcome(std::int64_t number_late, RuntimeValue late, RuntimeValue on_time,
                     RuntimeValue sequence) {
    return D({{S("number_late"), I(number_late)},
              {S("late_jobs"), std::move(late)},
              {S("on_time_jobs"), std::move(on_time)},
              {S("sequence"), std::move(sequence)}});
}

// Jobs are taken by due date, and whenever the running total passes the due date just added, the
// longest job so far is set aside. In the fourth row the order is 3, 1, 2, 4: job 3 goes at 6 > 5,
// job 1 at 9 > 8, yet the list reads 1, 3. The last two rows fail on a plain double total: 0.1 +
// 0.2 lands just above 0.3, and 1.1 - 0.7 just above 0.4.
TEST(MooreHodgson, Examples) {
    const struct {
        const char* what;
        RuntimeValue p;
        RuntimeValue d;
        RuntimeValue want;
    } rows[] = {
        {"job 4 ends exactly on its due date and stays",
         L({F(4.0), F(3.0), F(2.0), F(5.0), F(6.0)}), L({F(5.0), F(6.0), F(8.0), F(10.0), F(12.0)}),
         outcome(2, L({I(1), I(5)}), L({I(2), I(3), I(4)}), L({I(2), I(3), I(4), I(1), I(5)}))},
        {"jobs 2 and 5 set aside", L({F(2.0), F(6.0), F(3.0), F(4.0), F(5.0), F(1.0)}),
         L({F(3.0), F(8.0), F(9.0), F(10.0), F(12.0), F(14.0)}),
         outcome(2, L({I(2), I(5)}), L({I(1), I(3), I(4), I(6)}),
                 L({I(1), I(3), I(4), I(6), I(2), I(5)}))},
        {"equal longest times: the lower job number goes", L({F(3.0), F(3.0), F(3.0)}),
         L({F(3.0), F(4.0), F(5.0)}),
         outcome(2, L({I(1), I(2)}), L({I(3)}), L({I(3), I(1), I(2)}))},
        {"late jobs listed ascending, not as set aside", L({F(5.0), F(1.0), F(6.0), F(3.0)}),
         L({F(6.0), F(7.0), F(5.0), F(8.0)}),
         outcome(2, L({I(1), I(3)}), L({I(2), I(4)}), L({I(2), I(4), I(1), I(3)}))},
        {"no late job", L({F(2.0), F(2.0)}), L({F(2.0), F(4.0)}),
         outcome(0, L({}), L({I(1), I(2)}), L({I(1), I(2)}))},
        {"one job that cannot be on time", L({F(5.0)}), L({F(3.0)}),
         outcome(1, L({I(1)}), L({}), L({I(1)}))},
        {"typed 0.1 + 0.2 is 0.3: job 2 ends on its due date", L({F(0.1), F(0.2), F(0.3)}),
         L({F(0.1), F(0.3), F(0.6)}),
         outcome(0, L({}), L({I(1), I(2), I(3)}), L({I(1), I(2), I(3)}))},
        {"the typed total lowered and raised: 1.1 - 0.7 + 0.4 is 0.8, on time",
         L({F(0.4), F(0.7), F(0.4)}), L({F(0.5), F(0.5), F(0.8)}),
         outcome(1, L({I(2)}), L({I(1), I(3)}), L({I(1), I(3), I(2)}))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_moore_hodgson(row.p, row.d), ok(row.want)));
    }
}

// Zero counts as not positive, so a job of no length is refused and not scheduled.
TEST(MooreHodgson, JobChecks) {
    EXPECT_TRUE(
        matches(ie_moore_hodgson(L({F(4.0), F(3.0), F(0.0)}), L({F(5.0), F(6.0), F(8.0)})),
                err(ExceptionKind::Value, "every value of processing_times must be positive")));
    // An empty list is refused by its own minimum length, not by the mismatch with the one
    // processing time.
    EXPECT_TRUE(matches(ie_moore_hodgson(L({F(4.0)}), L({})),
                        err(ExceptionKind::Value, "due_dates needs at least 1 values")));
}

}  // namespace
}  // namespace ie::procedures
