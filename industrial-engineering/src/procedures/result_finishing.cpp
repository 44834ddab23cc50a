#include "procedures/result_finishing.h"

#include <cmath>
#include <string>

#include "procedures/interned_str.h"
#include "procedures/output_digits.h"
#include "py/arithmetic.h"
#include "py/borrow.h"
#include "py/comparison.h"
#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/step_budget.h"
#include "py/str_value.h"
#include "py/tuple_value.h"
#include "pybuiltins/float_builtin.h"
#include "pyfmt/format_value.h"
#include "pymath/math_module.h"
#include "pymethods/invoke_method.h"

namespace ie::procedures {

namespace py = ko::py;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

// x + 0.0 through the runtime's "+" (one step): the sum also turns -0.0 into 0.0.
RuntimeResult plus_zero(double x) {
    return py::value_add(py::float_value(x), py::float_value(0.0));
}

// A finite, non-zero float read back from its ".12g" text (on a float neither
// the format nor the reading can fail), plus 0.0.
RuntimeResult finish_float(double x) {
    return plus_zero(round_to_output_digits(x));
}

RuntimeResult normalise_items(const std::vector<RuntimeValue>& items) {
    std::vector<RuntimeValue> out;
    out.reserve(items.size());
    for (const RuntimeValue& item : items) {
        RuntimeResult n = normalise_output(item);
        if (!n) return n;
        out.push_back(std::move(*n));
    }
    return py::new_list_value(std::move(out));
}

}  // namespace

RuntimeResult normalise_output(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Bool:
        case Kind::Str:
        case Kind::None:
        case Kind::Int:
        case Kind::BigInt:
            return v;
        case Kind::List:
            return normalise_items(py::list_items(v));
        case Kind::Tuple:
            return normalise_items(py::tuple_box(v).items);
        case Kind::Float: {
            const double x = v.as_float();
            if (!std::isfinite(x)) return v;
            if (x == 0.0) return py::float_value(0.0);
            return finish_float(x);
        }
        default:
            break;
    }
    // The kinds no body outputs (complex, Fraction, mpf, dict ...) take the
    // general road, with the runtime's own failures.
    RuntimeResult finite = ko::pymath::invoke_math("isfinite", v);
    if (!finite) return finite;
    if (!finite->as_bool()) return v;
    if (py::value_eq(v, py::float_value(0.0))) return py::float_value(0.0);
    py::Result<std::string> text = ko::pyfmt::format_value(v, ".12g");
    if (!text) return std::unexpected(std::move(text.error()));
    RuntimeResult back = ko::pybuiltins::builtin_float(py::new_str_value(*text));
    if (!back) return back;
    return py::value_add(*back, py::float_value(0.0));
}

RuntimeResult finish_result(const RuntimeValue& result) {
    if (!result.is(Kind::Dict)) {
        // items() of anything else fails; a value that has items() but is no
        // dict does not exist among the runtime's kinds.
        RuntimeResult items = ko::pymethods::invoke_method(result, "items", {});
        if (!items) return items;
        return py::raise(py::ExceptionKind::Value, "unpack");
    }
    std::vector<py::DictEntry> entries;
    {
        py::DictBox& box = py::dict_box(result);
        py::ReadBorrow borrow(box);
        entries = box.entries;
    }
    std::vector<py::DictEntry> finished;
    finished.reserve(entries.size());
    for (py::DictEntry& entry : entries) {
        RuntimeResult w = normalise_output(entry.value);
        if (!w) return w;
        finished.push_back({std::move(entry.key), std::move(*w)});
    }
    return py::new_dict_value(std::move(finished));
}

std::vector<RuntimeValue> range_list(std::int64_t step, std::int64_t start, std::int64_t stop) {
    std::vector<RuntimeValue> out;
    out.reserve(4);
    if (step == 0) return out;
    // Distances in unsigned arithmetic, so no value near the ends of the
    // 64-bit range overflows.
    const bool up = step > 0;
    const std::uint64_t stride =
        up ? static_cast<std::uint64_t>(step) : 0 - static_cast<std::uint64_t>(step);
    for (std::int64_t i = start; up ? i < stop : i > stop;) {
        out.push_back(py::int_value(i));
        const std::uint64_t left =
            up ? static_cast<std::uint64_t>(stop) - static_cast<std::uint64_t>(i)
               : static_cast<std::uint64_t>(i) - static_cast<std::uint64_t>(stop);
        if (left <= stride) break;
        i = static_cast<std::int64_t>(static_cast<std::uint64_t>(i) +
                                      static_cast<std::uint64_t>(step));
    }
    return out;
}

RuntimeResult finish(std::initializer_list<OutputEntry> outputs) {
    for (const OutputEntry& output : outputs)
        if (output.second && !*output.second) return output.second->result();
    std::vector<py::DictEntry> finished;
    finished.reserve(outputs.size());
    for (const OutputEntry& output : outputs) {
        if (!output.second) continue;
        const RuntimeValue& v = output.second->value();
        // A finite, non-zero float, what nearly every output is: normalise_output's
        // road for it without the detour through a result.
        if (v.is(Kind::Float) && std::isfinite(v.as_float()) && v.as_float() != 0.0) {
            if (!py::charge_step()) return py::work_limit_error();  // + 0.0
            finished.emplace_back(interned_str(output.first),
                                  py::float_value(round_to_output_digits(v.as_float()) + 0.0));
            continue;
        }
        RuntimeResult w = normalise_output(v);
        if (!w) return w;
        finished.emplace_back(interned_str(output.first), std::move(*w));
    }
    return py::new_dict_value(std::move(finished));
}

}  // namespace ie::procedures
