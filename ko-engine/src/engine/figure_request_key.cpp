/*
 * Looks up the three members and writes them in a fixed array order, so the order of the request's
 * own top-level members does not change the text.
 */
#include "engine/figure_request_key.h"

#include "json/writer.h"

namespace ko::engine {

std::string figure_request_key(const json::Value& request) {
    const json::Object* object = request.as_object();
    auto member = [object](std::string_view key) {
        const json::Value* value = object ? object->find(key) : nullptr;
        return value ? *value : json::Value();
    };
    return json::write_compact(
        json::Value::array({member("key"), member("inputs"), member("target")}));
}

}  // namespace ko::engine
