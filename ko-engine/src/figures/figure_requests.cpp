/*
 * Answers two kinds of request text with compact JSON: one computes a capability, the other draws
 * its figures. The two meet only in the answer cache, where answer_request stores its result and
 * step cost and figures_for_request looks them up. A compute request therefore has to come first
 * for the lookup to hit; otherwise `cached` stays empty and the build starts without an answer.
 */
#include "figures/figure_requests.h"

#include "engine/compute_result_json.h"
#include "engine/figure_request_key.h"
#include "engine/native_solve.h"
#include "engine/request_inputs.h"
#include "figures/answer_cache.h"
#include "json/reader.h"
#include "json/writer.h"
#include "py/step_budget.h"

namespace ko::figures {

std::string answer_request(const pack::EnginePack& model, std::string_view request) {
    auto parsed = json::parse(request);
    if (!parsed) {
        json::Object refusal;
        refusal.insert("outcome", json::Value::string("UNRECOGNIZED_FORMAT"));
        refusal.insert("message", json::Value::string("not a JSON request: " + parsed.error()));
        return json::write_compact(json::Value::object(std::move(refusal)));
    }
    // Valid JSON that is no object, such as [1], gives null here: every member then reads as
    // absent, and the computation still runs, with an empty key, no target and no inputs.
    const json::Object* object = parsed->as_object();
    auto member = [object](std::string_view key) -> const json::Value* {
        return object ? object->find(key) : nullptr;
    };
    const json::Value* key = member("key");
    const json::Value* target = member("target");
    const json::Value* inputs = member("inputs");
    // A target that is not a string counts as no target, while an empty string is still passed on
    // as one.
    std::optional<std::string> target_text;
    if (target && target->as_string()) target_text = *target->as_string();
    const std::vector<coerce::GivenInput> given =
        inputs ? engine::read_request_inputs(*inputs) : std::vector<coerce::GivenInput>{};

    // The counter is a running total, so the cost is a difference: 5000 before and 12000 after
    // store 7000 steps.
    const std::uint64_t before = py::step_counter();
    engine::ComputeResult result = engine::compute_capability(
        model, key && key->as_string() ? *key->as_string() : std::string_view(), given,
        target_text);
    store_answer(result, engine::figure_request_key(*parsed), py::step_counter() - before);
    return engine::write_compute_result(result);
}

std::string figures_for_request(const pack::EnginePack& model, std::string_view request,
                                const FigureOptions& options) {
    auto parsed = json::parse(request);
    if (!parsed) return "[]";
    engine::FigureRequest read = engine::read_figure_request(*parsed);
    std::optional<CachedAnswer> cached;
    if (options.use_cache) cached = look_up_answer(read.cache_key);
    // A FigureRunner keeps a view of its key and a reference to its target, so `read` must outlive
    // the build.
    const std::vector<Figure> figures =
        build_figures(model, read.key, read.inputs, read.target, read.budget, read.ms,
                      std::move(cached), options.hooks);
    // With no figures this also writes "[]", so a caller cannot tell that from unparsable text.
    json::Array items;
    for (const Figure& figure : figures) {
        json::Object item;
        item.insert("slug", json::Value::string(figure.slug));
        item.insert("title", json::Value::string(figure.title));
        item.insert("svg", json::Value::string(figure.svg));
        item.insert("caption", json::Value::string(figure.caption));
        items.push_back(json::Value::object(std::move(item)));
    }
    return json::write_compact(json::Value::array(std::move(items)));
}

}  // namespace ko::figures
