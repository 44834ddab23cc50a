/*
 * Turns raw runtime values into the checked forms a procedure body computes with, or into the
 * exception that ends the body. The scalar, list and matrix validators build on check_finite;
 * check_whole does its own finiteness test because it must return an int. Two sorts of failure
 * share the RuntimeResult channel: Value refusals worded here, and exceptions from runtime calls,
 * such as a step the budget refuses, which are passed on unchanged. InputChecks wraps the
 * validators through run, which stores the first failure in first_, so the order of a body's calls
 * decides which failure is reported.
 */
#include "procedures/validators.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "py/big_int_value.h"
#include "py/comparison.h"
#include "py/conversions.h"
#include "py/list_value.h"
#include "py/step_budget.h"
#include "py/tuple_value.h"
#include "pybuiltins/int_builtin.h"
#include "pyfmt/format_value.h"
#include "pymath/math_module.h"

namespace ie::procedures {

namespace py = ko::py;
using py::ExceptionKind;
using py::Kind;

namespace {

std::unexpected<py::RuntimeException> refuse(std::string message) {
    return py::raise(ExceptionKind::Value, std::move(message));
}

// Needed because a string_view and a std::string have no common operator+ before C++26.
std::string concat(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}

// int, big int or float; a bool is not a number here.
bool is_number(const RuntimeValue& x) {
    return x.is(Kind::Int) || x.is(Kind::BigInt) || x.is(Kind::Float);
}

// The maths module's isfinite of a number: only a big int beyond the double
// range can fail (Overflow), so the other kinds are answered directly.
py::Result<bool> number_is_finite(const RuntimeValue& x) {
    if (x.is(Kind::Float)) return std::isfinite(x.as_float());
    if (x.is(Kind::Int)) return true;
    RuntimeResult r = ko::pymath::invoke_math("isfinite", x);
    if (!r) return std::unexpected(std::move(r.error()));
    return r->as_bool();
}

// Whether float(x) == int(x) holds exactly for a finite number x: a fraction
// makes them differ, and so does an integer that no double holds exactly.
bool float_equals_int(const RuntimeValue& x) {
    // 3.0 equals its truncation and passes; 2.5 truncates to 2.0 and does not. An infinity would
    // equal its own truncation, which is why the caller must test finiteness first.
    if (x.is(Kind::Float)) return x.as_float() == std::trunc(x.as_float());
    if (x.is(Kind::Int)) {
        const std::int64_t i = x.as_int();
        // The round trip through double shows any rounding: 9007199254740993 becomes
        // 9007199254740992.0, and casting back gives a different int. The range test must come
        // before that cast, since converting 2^63 to int64 is undefined behaviour, and ints close
        // to the maximum do round up to 2^63.
        const double d = static_cast<double>(i);
        // 2^63 itself is past the int range, so no int equals it.
        return d < 9223372036854775808.0 && static_cast<std::int64_t>(d) == i;
    }
    // GMP's cmp takes the double at its exact value, so a big int passes only when the conversion
    // rounded nothing away. A failed conversion counts as not equal.
    const mpz_class& n = py::big_int_of(x);
    const py::Result<double> d = py::value_to_float(x);
    return d && cmp(n, *d) == 0;
}

// The items of a list or tuple (copies), or nothing for any other kind.
std::optional<std::vector<RuntimeValue>> sequence_items(const RuntimeValue& v) {
    if (v.is(Kind::List)) return py::list_items(v);
    if (v.is(Kind::Tuple)) return py::tuple_box(v).items;
    return std::nullopt;
}

// The runtime's a <= b on two ints (one step).
py::Result<bool> int_le(std::int64_t a, std::int64_t b) {
    // Goes through the runtime's comparison rather than a plain C++ one so that the step is
    // charged; the result can therefore be an exception as well as false.
    return py::value_le(py::int_value(a), py::int_value(b));
}

// The elements of one row through check_finite, as a new list of floats.
RuntimeResult finite_row(std::string_view name, const std::vector<RuntimeValue>& row) {
    // The name passed down is the whole matrix's, so a bad cell is reported under the input's name
    // without its row or position. The first bad cell ends the row.
    std::vector<RuntimeValue> out;
    out.reserve(row.size());
    for (const RuntimeValue& v : row) {
        RuntimeResult f = check_finite(name, v);
        if (!f) return f;
        out.push_back(std::move(*f));
    }
    return py::new_list_value(std::move(out));
}

}  // namespace

RuntimeResult require(const RuntimeValue& cond, std::string_view message) {
    if (!py::value_truth(cond)) return refuse(std::string(message));
    return py::none_value();
}

RuntimeResult check_finite(std::string_view name, const RuntimeValue& x) {
    // The common case first: a float passes as itself or is refused.
    if (x.is(Kind::Float)) {
        if (std::isfinite(x.as_float())) return x;
        return refuse(concat(name, " must be a finite number"));
    }
    // Kinds that are not numbers, bools included, skip the finiteness test and get the same
    // message as a NaN or an infinity. An exception from the test itself is returned as it is, not
    // reworded as a refusal.
    bool ok = is_number(x);
    if (ok) {
        py::Result<bool> finite = number_is_finite(x);
        if (!finite) return std::unexpected(std::move(finite.error()));
        ok = *finite;
    }
    if (!ok) return refuse(concat(name, " must be a finite number"));
    if (x.is(Kind::Float)) return x;
    // Gives an int as a double, so 3 becomes 3.0. An int too long for a double's 53 bits is
    // rounded here without a refusal; check_whole is the validator that rejects such values.
    py::Result<double> f = py::value_to_float(x);
    if (!f) return std::unexpected(std::move(f.error()));
    return py::float_value(*f);
}

// Finiteness comes first, so a NaN is refused as not finite and never reaches the comparison. Both
// 0.0 and -0.0 fail the strict test.
RuntimeResult check_positive(std::string_view name, const RuntimeValue& x) {
    RuntimeResult f = check_finite(name, x);
    if (!f) return f;
    // f is a float, which 0.0 orders exactly as the int 0 does (one step either way).
    py::Result<bool> positive = py::value_lt(py::float_value(0.0), *f);
    if (!positive) return std::unexpected(std::move(positive.error()));
    if (!*positive) return refuse(concat(name, " must be positive"));
    return f;
}

// Since 0.0 <= -0.0 holds, a negative zero passes and is returned with its sign.
RuntimeResult check_nonnegative(std::string_view name, const RuntimeValue& x) {
    RuntimeResult f = check_finite(name, x);
    if (!f) return f;
    py::Result<bool> nonneg = py::value_le(py::float_value(0.0), *f);  // as in check_positive
    if (!nonneg) return std::unexpected(std::move(nonneg.error()));
    if (!*nonneg) return refuse(concat(name, " must not be negative"));
    return f;
}

RuntimeResult check_whole(std::string_view name, const RuntimeValue& x, std::int64_t lo,
                          std::optional<std::int64_t> hi) {
    bool ok = is_number(x);
    if (ok) {
        py::Result<bool> finite = number_is_finite(x);
        if (!finite) return std::unexpected(std::move(finite.error()));
        ok = *finite && float_equals_int(x);
    }
    if (!ok) return refuse(concat(name, " must be a whole number"));
    // The exactness test above has already refused fractions, so this conversion drops nothing:
    // 3.0 becomes 3. The bounds are then compared with the resulting int, not with the original
    // value.
    RuntimeResult n = ko::pybuiltins::builtin_int(x);
    if (!n) return n;
    py::Result<bool> above = py::value_le(py::int_value(lo), *n);
    if (!above) return std::unexpected(std::move(above.error()));
    if (!*above) return refuse(concat(name, " must be at least " + std::to_string(lo)));
    // Without an upper bound the second comparison is skipped, and its step is not charged.
    if (hi) {
        py::Result<bool> below = py::value_le(*n, py::int_value(*hi));
        if (!below) return std::unexpected(std::move(below.error()));
        if (!*below) return refuse(concat(name, " must be at most " + std::to_string(*hi)));
    }
    return n;
}

RuntimeResult check_fraction(std::string_view name, const RuntimeValue& x, double lo, double hi) {
    RuntimeResult f = check_finite(name, x);
    if (!f) return f;
    py::Result<bool> ok = py::value_lt(py::float_value(lo), *f);
    if (!ok) return std::unexpected(std::move(ok.error()));
    // The upper bound is compared only when the lower one holds, so a value at or below lo costs
    // one step and any other finite value two. With bounds 0 and 1, 0.95 passes, while 0 and 1
    // themselves are refused.
    if (*ok) {
        ok = py::value_lt(*f, py::float_value(hi));
        if (!ok) return std::unexpected(std::move(ok.error()));
    }
    if (*ok) return f;
    // format(bound, "g") cannot fail for a float.
    std::string message(name);
    message += " must lie strictly between ";
    message += ko::pyfmt::format_value(py::float_value(lo), "g").value_or("");
    message += " and ";
    message += ko::pyfmt::format_value(py::float_value(hi), "g").value_or("");
    message += " (write 95% or 0.95)";
    return refuse(std::move(message));
}

RuntimeResult check_list(std::string_view name, const RuntimeValue& xs, std::int64_t min_count,
                         std::optional<std::int64_t> max_count, bool positive, bool nonneg) {
    // Anything but a list or tuple leaves items empty and enough false, so it gets the same
    // message as a list that is too short, without a step. Past that refusal items is known to
    // hold a value.
    std::optional<std::vector<RuntimeValue>> items = sequence_items(xs);
    bool enough = false;
    if (items) {
        py::Result<bool> le = int_le(min_count, static_cast<std::int64_t>(items->size()));
        if (!le) return std::unexpected(std::move(le.error()));
        enough = *le;
    }
    if (!enough)
        return refuse(concat(name, " needs at least " + std::to_string(min_count) + " values"));
    if (max_count) {
        py::Result<bool> le = int_le(static_cast<std::int64_t>(items->size()), *max_count);
        if (!le) return std::unexpected(std::move(le.error()));
        if (!*le)
            return refuse(concat(name, " takes at most " + std::to_string(*max_count) + " values"));
    }
    // Finiteness is tested for the whole list before any sign, so with positive set, [-1, nan] is
    // refused for the NaN, not for the -1. Three values with a maximum and positive set cost five
    // steps: two for the counts and one per value.
    std::vector<RuntimeValue> vals;
    vals.reserve(items->size());
    for (const RuntimeValue& v : *items) {
        RuntimeResult f = check_finite(name, v);
        if (!f) return f;
        vals.push_back(std::move(*f));
    }
    for (const RuntimeValue& v : vals) {
        if (positive) {
            py::Result<bool> gt = py::value_lt(py::int_value(0), v);
            if (!gt) return std::unexpected(std::move(gt.error()));
            if (!*gt) return refuse("every value of " + std::string(name) + " must be positive");
        }
        if (nonneg) {
            py::Result<bool> ge = py::value_le(py::int_value(0), v);
            if (!ge) return std::unexpected(std::move(ge.error()));
            if (!*ge) return refuse("no value of " + std::string(name) + " may be negative");
        }
    }
    return py::new_list_value(std::move(vals));
}

RuntimeResult check_matrix(std::string_view name, const RuntimeValue& x, std::int64_t min_rows,
                           std::optional<std::int64_t> columns, std::int64_t min_columns,
                           std::optional<std::int64_t> max_columns) {
    // Every caller asks for at least one row: the column count is read from
    // the first row without another test.
    if (min_rows < 1) throw std::logic_error("check_matrix needs min_rows >= 1");
    std::optional<std::vector<RuntimeValue>> rows = sequence_items(x);
    bool enough = false;
    if (rows) {
        py::Result<bool> le = int_le(min_rows, static_cast<std::int64_t>(rows->size()));
        if (!le) return std::unexpected(std::move(le.error()));
        enough = *le;
    }
    if (!enough)
        return refuse(concat(name, " needs at least " + std::to_string(min_rows) + " rows"));

    std::vector<RuntimeValue> m;
    m.reserve(rows->size());
    // Cells are checked before the shape, so a ragged matrix holding a NaN is refused for the NaN.
    // A row that is not a list or tuple is refused when the loop reaches it, after the cells of
    // earlier rows.
    for (const RuntimeValue& row : *rows) {
        std::optional<std::vector<RuntimeValue>> cells = sequence_items(row);
        if (!cells) return refuse(concat(name, " must be a matrix (a list of rows)"));
        RuntimeResult r = finite_row(name, *cells);
        if (!r) return r;
        m.push_back(std::move(*r));
    }

    // front() is valid because at least min_rows rows passed, and min_rows is at least 1.
    const std::size_t n = py::list_box(m.front()).items.size();
    for (const RuntimeValue& row : m)
        if (py::list_box(row).items.size() != n)
            return refuse(concat(name, " must be rectangular (rows of equal length)"));
    const auto count = static_cast<std::int64_t>(n);
    // The equal-length and exact-column tests are plain C++ comparisons and charge nothing; the
    // column bounds below go through int_le and do. The bounds still apply when columns is given,
    // so the two must agree.
    if (columns && count != *columns)
        return refuse(concat(name, " must have " + std::to_string(*columns) + " columns"));
    py::Result<bool> fits = int_le(min_columns, count);
    if (!fits) return std::unexpected(std::move(fits.error()));
    if (*fits && max_columns) {
        fits = int_le(count, *max_columns);
        if (!fits) return std::unexpected(std::move(fits.error()));
    }
    if (!*fits) return refuse(concat(name, " has the wrong number of columns"));
    return py::new_list_value(std::move(m));
}

// A failed input becomes the first failure just as a refusal does, so an exception from earlier
// arithmetic is kept and later checks return it.
template <class Check>
Val InputChecks::run(const Val& x, Check check) {
    if (first_) return std::unexpected(*first_);
    if (!x) {
        first_ = x.error();
        return x;
    }
    RuntimeResult r = check(x.value());
    if (!r) first_ = r.error();
    return r;
}

Val InputChecks::finite(std::string_view name, const Val& x) {
    return run(x, [&](const RuntimeValue& v) { return check_finite(name, v); });
}

// Called when the inline road's step is refused. Storing the exception before returning false
// matters: positive and nonnegative then fall through to their general versions, where run returns
// it at once instead of checking the value again.
bool InputChecks::refuse_for_work_limit() {
    first_ = py::work_limit_error().error();
    return false;
}

// Reached by ints, zeros, negatives, non-finite floats and failed inputs. The inline test charges
// nothing before turning these away, so the comparison's step is charged once, here.
Val InputChecks::positive_general(std::string_view name, const Val& x) {
    return run(x, [&](const RuntimeValue& v) { return check_positive(name, v); });
}

Val InputChecks::nonnegative_general(std::string_view name, const Val& x) {
    return run(x, [&](const RuntimeValue& v) { return check_nonnegative(name, v); });
}

Val InputChecks::whole(std::string_view name, const Val& x, std::int64_t lo,
                       std::optional<std::int64_t> hi) {
    return run(x, [&](const RuntimeValue& v) { return check_whole(name, v, lo, hi); });
}

Val InputChecks::fraction(std::string_view name, const Val& x, double lo, double hi) {
    return run(x, [&](const RuntimeValue& v) { return check_fraction(name, v, lo, hi); });
}

Val InputChecks::list(std::string_view name, const Val& xs, std::int64_t min_count,
                      std::optional<std::int64_t> max_count, bool positive, bool nonneg) {
    return run(xs, [&](const RuntimeValue& v) {
        return check_list(name, v, min_count, max_count, positive, nonneg);
    });
}

Val InputChecks::matrix(std::string_view name, const Val& x, std::int64_t min_rows,
                        std::optional<std::int64_t> columns, std::int64_t min_columns,
                        std::optional<std::int64_t> max_columns) {
    return run(x, [&](const RuntimeValue& v) {
        return check_matrix(name, v, min_rows, columns, min_columns, max_columns);
    });
}

// The qualified name is needed because this member hides the free function require. A condition
// that is itself a failed value also gives false, and failure() then returns its own exception
// rather than message.
bool InputChecks::require(const Val& cond, std::string_view message) {
    const Val r = run(cond, [&](const RuntimeValue& v) { return procedures::require(v, message); });
    return r.ok();
}

}  // namespace ie::procedures
