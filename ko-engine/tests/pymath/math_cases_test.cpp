// Every one-argument maths function by name on float values, against the rows
// of data/math_cases.txt (written once from CPython, see make_math_cases.py):
// the name lookup, the kind of each result (float, bool, exact int) and the
// exception each refusal becomes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pymath/math_module.h"
#include "support/value_builders.h"

namespace ko::pymath {
namespace {

using namespace ko::py::testing;
using py::RuntimeValue;
using EK = py::ExceptionKind;

struct Case {
    std::string id;
    std::string function;
    double argument;
    Expect want;
};

// "<float repr>", "int <decimal>", "bool True|False", "ValueError <message>"
// or "OverflowError".
Expect expected_result(const std::string& text) {
    std::istringstream words(text);
    std::string head;
    words >> head;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    if (head == "int") return ok(BIG(rest.c_str()));
    if (head == "bool") return ok(B(rest == "True"));
    if (head == "ValueError") return err(EK::Value, rest);
    if (head == "OverflowError") return err(EK::Overflow);
    return ok(F(std::strtod(head.c_str(), nullptr)));
}

std::vector<Case> read_cases() {
    std::vector<Case> cases;
    std::ifstream in(std::string(KO_TEST_DATA_DIR) + "/math_cases.txt");
    EXPECT_TRUE(in.good()) << "missing test data math_cases.txt";
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t arrow = line.find(" -> ");
        std::istringstream words(line.substr(0, arrow));
        Case c;
        std::string argument;
        words >> c.id >> c.function >> argument;
        c.argument = std::strtod(argument.c_str(), nullptr);
        c.want = expected_result(line.substr(arrow + 4));
        cases.push_back(std::move(c));
    }
    return cases;
}

TEST(InvokeMathOracle, EveryFunctionMatchesPythonOnFloats) {
    const std::vector<Case> cases = read_cases();
    ASSERT_GT(cases.size(), 500U);
    std::set<std::string> names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        names.insert(c.function);
        EXPECT_TRUE(matches(invoke_math(c.function, F(c.argument)), c.want));
    }
    EXPECT_EQ(names.size(), 32U) << "every function of the module has rows";
}

}  // namespace
}  // namespace ko::pymath
