// Helpers of the method tests: a method call on an argument list and tables of
// calls checked by the result's repr text or by exception kind and exact
// message. Value builders and result checks shared with other folders come
// from support/.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "py/exception.h"
#include "py/value.h"
#include "pyfmt/value_text.h"
#include "pymethods/invoke_method.h"
#include "support/repr_checks.h"
#include "support/value_builders.h"

namespace ko::pymethods::testing {

using py::ExceptionKind;
using py::RuntimeResult;
using py::RuntimeValue;

// receiver.name(*args)
inline RuntimeResult call(const RuntimeValue& receiver, std::string_view name,
                          std::vector<RuntimeValue> args = {}) {
    return invoke_method(receiver, name, args);
}

inline std::string repr(const RuntimeValue& v) {
    return pyfmt::value_repr(v);
}

// One call and its expected outcome: a repr, or an exception kind and message.
struct Row {
    RuntimeValue receiver;
    const char* name;
    std::vector<RuntimeValue> args;
    const char* want;  // the repr of the result, or the exact message of a failure
    bool ok = true;
    ExceptionKind kind = ExceptionKind::Other;
};

inline Row ok(RuntimeValue receiver, const char* name, std::vector<RuntimeValue> args,
              const char* want) {
    return Row{std::move(receiver), name, std::move(args), want, true, ExceptionKind::Other};
}
inline Row err(RuntimeValue receiver, const char* name, std::vector<RuntimeValue> args,
               ExceptionKind kind, const char* message) {
    return Row{std::move(receiver), name, std::move(args), message, false, kind};
}

// Runs each row on its own receiver, traced by the receiver's repr and the name.
inline void check_rows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(repr(row.receiver) + "." + row.name + " with " +
                     std::to_string(row.args.size()) + " argument(s)");
        const RuntimeResult got = invoke_method(row.receiver, row.name, row.args);
        if (row.ok) {
            EXPECT_TRUE(py::testing::gives(got, row.want));
        } else {
            EXPECT_TRUE(py::testing::fails_with(got, row.kind, row.want));
        }
    }
}

}  // namespace ko::pymethods::testing
