// Table rows of the queue tests: a body's expected output dict from its output
// names, written once per body, and each row's values in the same order.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "py/dict_value.h"
#include "py/value.h"
#include "support/value_builders.h"

namespace ie::procedures::testing {

// {names[0]: values[0], ...}: the names of a body's outputs, in dict order.
inline ko::py::RuntimeValue outputs(std::initializer_list<const char*> names,
                                    std::initializer_list<ko::py::RuntimeValue> values) {
    std::vector<ko::py::DictEntry> entries;
    const ko::py::RuntimeValue* value = values.begin();
    for (const char* name : names)
        entries.push_back({ko::py::testing::S(name), *value++});
    return ko::py::new_dict_value(std::move(entries));
}

}  // namespace ie::procedures::testing
