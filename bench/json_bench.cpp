// Reading and compact writing of a ~100 KB document, ours against RapidJSON's
// own DOM on the same text (the baseline: what the SAX reader costs without our
// tree, and what a writer costs without escaping choices).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "json/reader.h"
#include "json/writer.h"

namespace {

// An array of records shaped like the engine's documents: short keys, small
// integers and decimals, texts with a few escapes and non-ASCII characters.
std::string make_document() {
    std::string text = "[";
    for (int i = 0; text.size() < 100 * 1024; ++i) {
        if (i > 0) text += ',';
        text += R"({"key":"ie_capability_)" + std::to_string(i) + R"(","name":"Caf\u00e9 line )" +
                std::to_string(i) + "\u00e9" + R"(","values":[)" + std::to_string(i) + ",-0,1.50," +
                std::to_string(i * 37 % 1000) + ".25,1e-7]," +
                R"("flags":{"required":true,"vector":false,"unit":null},)" +
                R"("note":"a \"quoted\" word\nand a second line"})";
    }
    text += "]";
    return text;
}

const std::string& document() {
    static const std::string text = make_document();
    return text;
}

void BM_ParseKo(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseKo);

void BM_ParseRapidJsonDom(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag>(
            text.data(), text.size());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseRapidJsonDom);

void BM_WriteCompactKo(benchmark::State& state) {
    const ko::json::Value value = *ko::json::parse(document());
    std::size_t size = 0;
    for (auto _ : state) {
        std::string out = ko::json::write_compact(value);
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteCompactKo);

void BM_WriteCompactKoAscii(benchmark::State& state) {
    const ko::json::Value value = *ko::json::parse(document());
    std::size_t size = 0;
    for (auto _ : state) {
        std::string out = ko::json::write_compact(value, ko::json::Charset::Ascii);
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteCompactKoAscii);

void BM_WriteRapidJson(benchmark::State& state) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseNumbersAsStringsFlag>(document().data(), document().size());
    std::size_t size = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        doc.Accept(writer);
        size = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteRapidJson);

// The fallback pass for numbers beyond the double range: the same document
// with one such number at its end costs a second reading.
void BM_ParseKoWithHugeNumber(benchmark::State& state) {
    std::string text = document();
    text.insert(text.size() - 1, ",1e400");
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseKoWithHugeNumber);

}  // namespace
