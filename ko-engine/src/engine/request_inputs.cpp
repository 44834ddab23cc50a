/*
 * Turns the JSON of a request into plain inputs and limits. read_figure_request looks up each
 * member by its key, and a missing or malformed one leaves its field empty instead of failing the
 * request. Inputs go through read_request_inputs, which takes an object or an array of pairs and
 * stops at the caller's limit.
 */
#include "engine/request_inputs.h"

#include <charconv>
#include <cmath>

#include "engine/figure_request_key.h"

namespace ko::engine {

namespace {

// A malformed element still yields an entry, so the inputs after it keep their positions.
coerce::GivenInput pair_input(const json::Value& pair) {
    const json::Array* items = pair.as_array();
    if (!items) return {{}, coerce::json_to_input(json::Value())};
    const std::string* name = items->empty() ? nullptr : items->front().as_string();
    return {name ? *name : std::string(),
            coerce::json_to_input(items->size() > 1 ? (*items)[1] : json::Value())};
}

std::optional<std::uint64_t> read_budget(const json::Value* value) {
    const json::Number* number = value ? value->as_number() : nullptr;
    if (!number) return std::nullopt;
    const std::string& text = number->text();
    // Refuses "1e3", "2.0" and "-1" before parsing; from_chars then refuses what exceeds 64 bits,
    // such as 18446744073709551616.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::uint64_t budget = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), budget);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return budget;
}

std::optional<double> read_ms(const json::Value* value) {
    const json::Number* number = value ? value->as_number() : nullptr;
    if (!number) return std::nullopt;
    const double ms = number->to_double();
    // Zero and negative times read as absent, not as a limit that has already run out.
    if (!std::isfinite(ms) || !(ms > 0.0)) return std::nullopt;
    return ms;
}

}  // namespace

std::vector<coerce::GivenInput> read_request_inputs(const json::Value& inputs, std::size_t limit) {
    std::vector<coerce::GivenInput> given;
    if (const json::Object* object = inputs.as_object()) {
        for (const json::Member& member : *object) {
            if (given.size() >= limit) break;
            given.push_back({member.key, coerce::json_to_input(member.value)});
        }
    } else if (const json::Array* pairs = inputs.as_array()) {
        for (const json::Value& pair : *pairs) {
            if (given.size() >= limit) break;
            given.push_back(pair_input(pair));
        }
    }
    return given;
}

FigureRequest read_figure_request(const json::Value& request) {
    const json::Object* object = request.as_object();
    // For a request that is no object each lookup gives null, so the fields keep their defaults
    // and only the cache key is computed.
    auto member = [object](std::string_view key) -> const json::Value* {
        return object ? object->find(key) : nullptr;
    };
    FigureRequest read;
    if (const json::Value* key = member("key"); key && key->as_string()) read.key = *key->as_string();
    if (const json::Value* inputs = member("inputs"))
        read.inputs = read_request_inputs(*inputs, MAX_FIGURE_INPUTS);
    if (const json::Value* target = member("target"); target && target->as_string())
        read.target = *target->as_string();
    read.budget = read_budget(member("budget"));
    read.ms = read_ms(member("ms"));
    // Made from the whole request, not from the inputs as cut off at the limit above.
    read.cache_key = figure_request_key(request);
    return read;
}

}  // namespace ko::engine
