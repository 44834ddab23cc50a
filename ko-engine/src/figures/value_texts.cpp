#include "figures/value_texts.h"

#include <fmt/format.h>

#include <cmath>

#include "pyfmt/float_repr.h"
#include "pyfmt/format_sig.h"

namespace ko::figures {

std::optional<std::string> given_value_text(const coerce::GivenValue& value) {
    if (const std::string* text = value.as_text()) return *text;
    if (const std::int64_t* integer = value.as_int()) return std::to_string(*integer);
    if (const double* real = value.as_float()) return pyfmt::float_repr(*real);
    const json::Value* json_value = value.as_json();
    if (!json_value) return std::nullopt;
    if (auto flag = json_value->as_bool()) return *flag ? "true" : "false";
    if (const std::string* text = json_value->as_string()) return *text;
    return std::nullopt;
}

std::optional<double> finite_number(const json::Value& value) {
    const json::Number* number = value.as_number();
    if (!number) return std::nullopt;
    double x = number->to_double();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<std::pair<double, double>> read_complex(const json::Value& value) {
    if (auto x = finite_number(value)) return std::pair{*x, 0.0};
    const json::Object* object = value.as_object();
    if (!object) return std::nullopt;
    const json::Value* re = object->find("re");
    const json::Value* im = object->find("im");
    if (!re || !im) return std::nullopt;
    auto re_value = finite_number(*re);
    auto im_value = finite_number(*im);
    if (!re_value || !im_value) return std::nullopt;
    return std::pair{*re_value, *im_value};
}

std::string complex_text(double re, double im) {
    if (im == 0.0) return pyfmt::format_sig(re, 4);
    return pyfmt::format_sig(re, 4) + (im < 0.0 ? " - " : " + ") +
           pyfmt::format_sig(std::fabs(im), 4) + "i";
}

std::string joined(std::span<const std::string> texts, std::string_view separator) {
    return fmt::format("{}", fmt::join(texts, separator));
}

}  // namespace ko::figures
