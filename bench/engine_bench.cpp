// The model engine's own cost: compute_capability around a procedure slot that
// does nothing (reading, checking and result building per call), the JSON
// line of a result, and loading a model data document.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/compute_result_json.h"
#include "engine/native_solve.h"
#include "engine/procedure_outcome.h"
#include "expr/expr_reader.h"
#include "pack/pack_loader.h"
#include "pack/procedure_plan.h"

namespace {

using ko::coerce::GivenInput;
using ko::coerce::GivenValue;

// Ignores the capability key and the inputs and returns constants, so the time measured around it
// is the engine's. The constants are the answer for demand 1200, S 50 and H 2: Q = sqrt(2 * 1200 *
// 50 / 2) = sqrt(60000) = 244.949, and orders = 1200 / 244.949 = 4.899. Their names match the
// outputs that eoq_pack declares.
ko::engine::ProcedureOutcome trivial_slot(std::string_view, const ko::engine::NamedInputs&) {
    return ko::engine::ProcedureOutcome{
        ko::engine::Computed{{{"Q", ko::json::Value::from_double(244.94897427831782)},
                              {"orders", ko::json::Value::from_double(4.898979485566356)}},
                             0.0}};
}

// A document shaped like the carried model: 51 kinds, 94 procedures with a few
// inputs and outputs each and their texts, 317 labels, 456 forms.
std::string make_document() {
    std::string text =
        R"({"model": "bench", "distribution": "bench", "version": "1.0.0", "kinds": {)";
    for (int k = 0; k < 51; ++k) {
        // JSON allows no comma after a last item, so each loop in this function writes the
        // separator before every item except the first.
        if (k > 0) text += ", ";
        text +=
            "\"kind_" + std::to_string(k) +
            R"(": {"difference": false, "dim": ["0", "1", "-1", "0", "0", "0", "0", "0"], "unit": "m/s"})";
    }
    text += R"(}, "relations": [], "procedures": [)";
    for (int p = 0; p < 94; ++p) {
        if (p > 0) text += ", ";
        std::string key = "ie_capability_" + std::to_string(p);
        text +=
            R"({"assumptions": ["constant demand", "no shortages"], "conditions": [], "equations": [], )";
        text += R"("inputs": [)";
        // Three inputs and four outputs per procedure make 282 inputs and 376 outputs over the 94
        // procedures. The structured example and the forms further down refer to these symbols, x0
        // to x2.
        for (int i = 0; i < 3; ++i) {
            if (i > 0) text += ", ";
            text += R"({"kind": "number", "meaning": "the input number )" + std::to_string(i) +
                    R"(", "required": true, "symbol": "x)" + std::to_string(i) +
                    R"(", "type": "number"})";
        }
        text += R"(], "key": ")" + key + R"(", "keywords": ["alpha", "beta", "gamma"], )";
        // The method text contains a closing parenthesis followed by a quote, which would end a
        // plain raw string early; the j delimiter keeps it inside the literal. The structured
        // example below needs it for the same reason.
        text += R"j("method": "Q = sqrt(2DS/H)", "name": "Capability )j" + std::to_string(p) +
                R"(", "native": true, )";
        text += R"("outputs": [)";
        for (int o = 0; o < 4; ++o) {
            if (o > 0) text += ", ";
            text += R"({"expr": null, "kind": "number", "meaning": "the output )" +
                    std::to_string(o) + R"(", "symbol": "y)" + std::to_string(o) + R"("})";
        }
        // The primary output is named by its symbol, so y0 has to stay among the symbols written
        // by the loop above.
        text += R"(], "primary": "y0", "questions": ["q1 with x0 = 1.", "q2", "q3", "q4", "q5"], )";
        text += R"j("structured_example": "solve(')j" + key + R"j(', x0=1, x1=2, x2=3)", )j";
        text += R"("templates": ["q1 with x0 = 1."], "topic": "inventory / EOQ"})";
    }
    text += R"(], "labels": {)";
    for (int l = 0; l < 317; ++l) {
        if (l > 0) text += ", ";
        text += "\"phrase number " + std::to_string(l) + R"(": ["length", "plain"])";
    }
    text += R"(}, "terms": {"context": []}, "forms": [)";
    for (int f = 0; f < 456; ++f) {
        if (f > 0) text += ", ";
        text += R"({"outcome": "SOLVED", "q": "question )" + std::to_string(f) +
                R"(", "inputs": {"x0": 1.0, "x1": "[1, 2, 3]"}, "checks": []})";
    }
    text += R"(], "skipped": []})";
    return text;
}

ko::pack::EnginePack eoq_pack() {
    ko::pack::EnginePack pack;
    ko::pack::ProcedureSpec spec;
    spec.key = "ie_eoq";
    spec.name = "Economic order quantity";
    spec.method = "Q = sqrt(2DS/H)";
    spec.primary = "Q";
    for (const char* symbol : {"demand", "S", "H"}) {
        ko::pack::InputSpec input;
        input.symbol = symbol;
        input.kind = "number";
        input.type = "number";
        input.meaning = "an input";
        spec.inputs.push_back(input);
    }
    spec.outputs = {{"Q", "number", "order quantity", std::nullopt},
                    {"orders", "number", "orders per year", std::nullopt}};
    spec.assumptions = {"constant demand", "no shortages"};
    // Inputs, outputs and this flag are set before the planning step, which works from the spec as
    // it stands at that moment; a field changed afterwards would not reach the plan.
    spec.native = true;
    // Planned as the loader plans every procedure, so requests take the road
    // they take on a loaded pack.
    spec.plan =
        std::make_shared<const ko::pack::ProcedurePlan>(ko::pack::plan_procedure(spec, pack.kinds));
    // The capability is found by a linear scan: put it behind 93 others.
    for (int i = 0; i < 93; ++i) {
        // The fillers carry only a key, and none equals ie_eoq, so they lengthen the search
        // without ever matching.
        ko::pack::ProcedureSpec other;
        other.key = "ie_other_" + std::to_string(i);
        pack.procedures.push_back(other);
    }
    // Pushed last, the real procedure is at index 93 of 94, the same number of procedures as in
    // make_document. The copy shares the plan through its shared_ptr.
    pack.procedures.push_back(spec);
    pack.native = &trivial_slot;
    return pack;
}

void BM_ComputeCapabilityTrivialSlot(benchmark::State& state) {
    ko::pack::EnginePack pack = eoq_pack();
    std::vector<GivenInput> inputs = {{"demand", GivenValue::integer(1200)},
                                      {"S", GivenValue::integer(50)},
                                      {"H", GivenValue::real(2.0)}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ko::engine::compute_capability(pack, "ie_eoq", inputs, std::nullopt));
}
BENCHMARK(BM_ComputeCapabilityTrivialSlot);

void BM_ComputeCapabilityTextInputs(benchmark::State& state) {
    ko::pack::EnginePack pack = eoq_pack();
    // A number grouped with a space, a plain one and a fraction give three ways of writing a
    // value. H is 1/2 here instead of 2, yet the slot returns the same constants, so its values do
    // not follow these inputs.
    std::vector<GivenInput> inputs = {{"demand", GivenValue::text("1 200")},
                                      {"S", GivenValue::text("50")},
                                      {"H", GivenValue::text("1/2")}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ko::engine::compute_capability(pack, "ie_eoq", inputs, std::nullopt));
}
BENCHMARK(BM_ComputeCapabilityTextInputs);

void BM_ComputeCapabilityNeedsInput(benchmark::State& state) {
    ko::pack::EnginePack pack = eoq_pack();
    // Only S is given; demand and H, which eoq_pack also declares, are absent from the request.
    std::vector<GivenInput> inputs = {{"S", GivenValue::integer(50)}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ko::engine::compute_capability(pack, "ie_eoq", inputs, std::nullopt));
}
BENCHMARK(BM_ComputeCapabilityNeedsInput);

void BM_WriteComputeResult(benchmark::State& state) {
    ko::pack::EnginePack pack = eoq_pack();
    std::vector<GivenInput> inputs = {{"demand", GivenValue::integer(1200)},
                                      {"S", GivenValue::integer(50)},
                                      {"H", GivenValue::real(2.0)}};
    // Computed once ahead of the loop, so only the writing of the result is timed.
    ko::engine::ComputeResult result =
        ko::engine::compute_capability(pack, "ie_eoq", inputs, std::nullopt);
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::engine::write_compute_result(result));
}
BENCHMARK(BM_WriteComputeResult);

void BM_LoadPackFixture(benchmark::State& state) {
    const std::string document = make_document();
    // One load before timing shows that the document is accepted; otherwise the loop would time
    // failed loads.
    if (!ko::pack::load_pack(document, &ko::expr::expr_from_json)) {
        state.SkipWithError("the fixture document does not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pack::load_pack(document, &ko::expr::expr_from_json));
    // The iteration count is complete only after the loop; multiplied by the document size it
    // gives the total bytes read, from which the library reports a rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_LoadPackFixture)->Unit(benchmark::kMillisecond);

// The model data the build generates, when KO_MODEL_DATA_JSON names it.
void BM_LoadPackCarried(benchmark::State& state) {
    const char* path = std::getenv("KO_MODEL_DATA_JSON");
    if (!path) {
        state.SkipWithError("KO_MODEL_DATA_JSON is not set");
        return;
    }
    // Binary mode keeps the bytes as stored, so the document size used for the throughput is the
    // file's own. Reading ahead of the loop keeps disk access out of the timing. If the file
    // cannot be opened, the document stays empty and goes to the load check below.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string document = text.str();
    if (!ko::pack::load_pack(document, &ko::expr::expr_from_json)) {
        state.SkipWithError("the document does not load");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pack::load_pack(document, &ko::expr::expr_from_json));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_LoadPackCarried)->Unit(benchmark::kMillisecond);

}  // namespace
