/*
 * Sends a form to the engine as JSON text, times the answer and reads it into a view, then turns
 * the figures of the same request into images. The request text links the two steps: run_compute
 * returns it beside the view, and run_figures takes it back unchanged.
 */
#include "compute/compute_bridge.h"

#include <algorithm>
#include <chrono>

#include "compute/compute_request.h"
#include "figures/figure_requests.h"
#include "json/reader.h"

namespace korvel::desktop {
namespace {

using ko::json::Value;

// A value that is no object, a missing key and a member that is no string all give an empty text.
// The result is a copy, so it outlives the parsed document.
std::string text_of(const Value& object, std::string_view key) {
    const ko::json::Object* members = object.as_object();
    const Value* value = members ? members->find(key) : nullptr;
    return value && value->as_string() ? *value->as_string() : std::string();
}

}  // namespace

ComputeRun run_compute(const CarriedModel& model, const ComputeForm& form) {
    const ko::pack::EnginePack& pack = model.engine_pack();
    ComputeRun run;
    run.request_text = compute_request_text(form, sent_inputs(form));

    // From the parse of the request to its result written: building the
    // request and reading the answer back are the page's own work.
    const auto start = std::chrono::steady_clock::now();
    const std::string result_text = ko::figures::answer_request(pack, run.request_text);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;

    run.view = read_result_view(result_text, form, pack_data(model.model_id));
    run.view.elapsed_ms = std::max(elapsed.count(), 0.0);
    return run;
}

std::vector<FigureImage> run_figures(const ko::pack::EnginePack& (*engine_pack)(),
                                     std::string_view request, bool dark, float scale) {
    // The pack arrives as a function and is fetched here, on the thread that draws the figures.
    const ko::pack::EnginePack& pack = engine_pack();
    const auto figures = ko::json::parse(ko::figures::figures_for_request(pack, request));
    std::vector<FigureImage> images;
    // An answer that does not parse or is not an array ends like one without figures.
    if (!figures || !figures->as_array()) return images;
    for (const Value& figure : *figures->as_array()) {
        FigureImage image;
        image.slug = text_of(figure, "slug");
        image.title = text_of(figure, "title");
        image.caption = text_of(figure, "caption");
        image.svg = text_of(figure, "svg");
        // When rasterising fails, only the pixels stay null; the figure is still listed with its
        // texts and its SVG.
        if (auto pixels = rasterize_figure(image.svg, dark, scale))
            image.pixels = std::make_shared<const FigurePixels>(std::move(*pixels));
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace korvel::desktop
