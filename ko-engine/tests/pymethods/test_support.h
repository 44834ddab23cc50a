// Shared helpers of the method tests: short value builders, a method call on
// an argument list, and checks of results by their repr text or by exception
// kind and exact message.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "py/big_int_value.h"
#include "py/dict_value.h"
#include "py/exception.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "py/tuple_value.h"
#include "py/value.h"
#include "pyfmt/value_text.h"
#include "pymethods/invoke_method.h"

namespace ko::pymethods::testing {

using py::ExceptionKind;
using py::RuntimeResult;
using py::RuntimeValue;

inline RuntimeValue N() {
    return py::none_value();
}
inline RuntimeValue B(bool b) {
    return py::bool_value(b);
}
inline RuntimeValue I(std::int64_t i) {
    return py::int_value(i);
}
inline RuntimeValue F(double f) {
    return py::float_value(f);
}
inline RuntimeValue S(std::string_view text) {
    return py::new_str_value(text);
}
// 2^70: a big int.
inline RuntimeValue BIG() {
    return py::int_value_from_big(mpz_class(1) << 70);
}
inline RuntimeValue L(std::initializer_list<RuntimeValue> items) {
    return py::new_list_value(std::vector<RuntimeValue>(items));
}
inline RuntimeValue T(std::initializer_list<RuntimeValue> items) {
    return py::new_tuple_value(std::vector<RuntimeValue>(items));
}
inline RuntimeValue D(std::initializer_list<std::pair<RuntimeValue, RuntimeValue>> entries) {
    std::vector<py::DictEntry> made;
    for (const auto& [key, value] : entries)
        made.push_back(py::DictEntry{key, value});
    return py::new_dict_value(std::move(made));
}
// A set of the given pairwise unequal items, in order.
inline RuntimeValue SET(std::initializer_list<RuntimeValue> items) {
    auto* box = new py::ListBox;
    box->items = std::vector<RuntimeValue>(items);
    return RuntimeValue::adopt_box(py::Kind::Set, box);
}

// receiver.name(*args)
inline RuntimeResult call(const RuntimeValue& receiver, std::string_view name,
                          std::vector<RuntimeValue> args = {}) {
    return invoke_method(receiver, name, args);
}

inline std::string repr(const RuntimeValue& v) {
    return pyfmt::value_repr(v);
}

// A successful result whose repr is `want`.
inline ::testing::AssertionResult gives(const RuntimeResult& got, std::string_view want) {
    if (!got)
        return ::testing::AssertionFailure() << "failed with " << exception_debug_text(got.error());
    const std::string text = pyfmt::value_repr(*got);
    if (text != want) return ::testing::AssertionFailure() << "gave " << text;
    return ::testing::AssertionSuccess();
}

// A failure of exactly this kind and message.
inline ::testing::AssertionResult fails(const RuntimeResult& got, ExceptionKind kind,
                                        std::string_view message = {}) {
    if (got) return ::testing::AssertionFailure() << "gave " << pyfmt::value_repr(*got);
    const py::RuntimeException want{kind, std::string(message)};
    if (got.error() != want)
        return ::testing::AssertionFailure() << "failed with " << exception_debug_text(got.error())
                                             << ", expected " << exception_debug_text(want);
    return ::testing::AssertionSuccess();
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
            EXPECT_TRUE(gives(got, row.want));
        } else {
            EXPECT_TRUE(fails(got, row.kind, row.want));
        }
    }
}

}  // namespace ko::pymethods::testing
