/*
 * Lists both iterables completely before pairing anything, so a failure in either one is returned
 * before any tuple exists.
 */
#include "pybuiltins/zip_builtin.h"

#include <algorithm>
#include <vector>

#include "py/iteration.h"
#include "py/list_value.h"
#include "py/tuple_value.h"

namespace ko::pybuiltins {

py::RuntimeResult builtin_zip(const py::RuntimeValue& first, const py::RuntimeValue& second) {
    auto items0 = py::value_iter(first);
    if (!items0) return std::unexpected(std::move(items0.error()));
    auto items1 = py::value_iter(second);
    if (!items1) return std::unexpected(std::move(items1.error()));
    const std::size_t n = std::min(items0->size(), items1->size());
    std::vector<py::RuntimeValue> pairs;
    pairs.reserve(n);
    // Items can be moved out because both lists are local and each index is visited once. Sizes 3
    // and 5 give three pairs.
    for (std::size_t j = 0; j < n; ++j)
        pairs.push_back(py::new_tuple_value({std::move((*items0)[j]), std::move((*items1)[j])}));
    return py::new_list_value(std::move(pairs));
}

}  // namespace ko::pybuiltins
