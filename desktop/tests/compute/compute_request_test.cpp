// A form's inputs typed for an explanation: what a template reads of them.
#include "compute/compute_request.h"

#include <gtest/gtest.h>

#include <string>

#include "json/writer.h"

namespace korvel::desktop {
namespace {

// Defaults give a unitless number field, so a row of the table needs to give the name, the text
// and the type.
FormInput input(std::string name, std::string value, std::string type = "number",
                std::string default_unit = "", std::string unit = "") {
    FormInput made;
    made.name = std::move(name);
    made.input_type = std::move(type);
    made.default_unit = std::move(default_unit);
    made.value = std::move(value);
    made.unit = std::move(unit);
    return made;
}

// The declared type decides how the typed text is read: "TRUE" becomes a JSON true for a boolean
// but stays quoted text for a number. Text that does not read as its type is kept as it was typed;
// "1e999" is beyond a double, so it stays a string too.
TEST(TypedValue, NumbersBooleansAndTexts) {
    const struct {
        const char* value;
        const char* type;
        const char* json;
    } rows[] = {
        {"007", "integer", "7"},         {"+007", "number", "7"},
        {"-000", "number", "-0"},        {"-12", "number", "-12"},
        {"TRUE", "boolean", "true"},     {"fAlSe", "boolean", "false"},
        {"TRUE", "number", R"("TRUE")"}, {"yes", "boolean", R"("yes")"},
        {"2.5", "number", "2.5"},        {"+2.50", "number", "2.5"},
        {".5", "number", "0.5"},         {"-.5", "number", "-0.5"},
        {"1e3", "number", "1000"},       {"1e999", "number", R"("1e999")"},
        {"e5", "number", R"("e5")"},     {"1-2", "number", R"("1-2")"},
        {"--5", "number", R"("--5")"},   {"+", "number", R"("+")"},
        {"nan", "number", R"("nan")"},   {"[1, 2]", "vector", R"("[1, 2]")"},
        {"FIFO", "choice", R"("FIFO")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const FormInput form_input = input("x", row.value, row.type);
        // The struct holds a pointer to the form input, so that input needs a name and must
        // outlive it.
        const SentInput sent{&form_input, row.value, ""};
        // Comparing the written JSON tells the number 7 from the string "7", and -0 from 0, which
        // a numeric comparison would not.
        EXPECT_EQ(ko::json::write_compact(typed_value(sent)), row.json);
    }
}

}  // namespace
}  // namespace korvel::desktop
