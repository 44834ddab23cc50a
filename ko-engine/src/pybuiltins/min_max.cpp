/*
 * Scans the candidates once from left to right, tracking the best by pointer and copying only the
 * winner into the result.
 */
#include "pybuiltins/min_max.h"

#include <vector>

#include "py/comparison.h"
#include "py/iteration.h"

namespace ko::pybuiltins {

py::RuntimeResult builtin_min_max(std::span<const py::RuntimeValue> args, bool want_max) {
    std::vector<py::RuntimeValue> listed;
    // This is a view, not a copy: it refers to the caller's arguments or to listed, so listed must
    // stay unchanged while best points into it.
    std::span<const py::RuntimeValue> candidates = args;
    if (args.size() == 1) {
        auto items = py::value_iter(args[0]);
        if (!items) return std::unexpected(std::move(items.error()));
        listed = std::move(*items);
        candidates = listed;
    }
    // One message for both: the runtime's max() words its empty case as min() does.
    if (candidates.empty())
        return py::raise(py::ExceptionKind::Value, "min() arg is an empty sequence");

    const py::RuntimeValue* best = &candidates[0];
    for (const py::RuntimeValue& c : candidates.subspan(1)) {
        // Swapping the operands keeps both directions strict: for 3 and 3.0 neither is less, so
        // the first stays.
        const auto better = want_max ? py::value_lt(*best, c) : py::value_lt(c, *best);
        if (!better) return std::unexpected(better.error());
        if (*better) best = &c;
    }
    return *best;
}

}  // namespace ko::pybuiltins
