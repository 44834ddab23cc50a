// Method calls on the sizes the procedures meet: dict.get on a record of 32
// str keys (what the result wrappers do for every optional input), str.split
// of a 1 KB text (on white space and on a separator), and a list built by 1000
// appends. Each goes through invoke_method, name dispatch included.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "pymethods/invoke_method.h"

namespace {

using namespace ko;
using py::RuntimeValue;

// 32 entries "input_00" .. "input_31" -> i; one get per key in turn, so the
// scan length averages 16 comparisons.
void BM_DictGet32StrKeys(benchmark::State& state) {
    std::vector<py::DictEntry> entries;
    std::vector<std::vector<RuntimeValue>> args;
    for (int i = 0; i < 32; ++i) {
        const std::string key = "input_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        entries.push_back({py::new_str_value(key), py::int_value(i)});
        args.push_back({py::new_str_value(key), py::none_value()});
    }
    const RuntimeValue dict = py::new_dict_value(std::move(entries));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pymethods::invoke_method(dict, "get", args[i]));
        i = (i + 1) % args.size();
    }
}
BENCHMARK(BM_DictGet32StrKeys);

// About 1 KB of words and numbers separated by spaces and commas.
std::string kilobyte_text() {
    std::string text;
    while (text.size() < 1000)
        text += "demand 1200, lead 3.5 ,holding 0.25 ";
    return text;
}

void BM_StrSplitWhiteSpace1KB(benchmark::State& state) {
    const RuntimeValue text = py::new_str_value(kilobyte_text());
    for (auto _ : state)
        benchmark::DoNotOptimize(pymethods::invoke_method(text, "split", {}));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(py::str_bytes(text).size()));
}
BENCHMARK(BM_StrSplitWhiteSpace1KB);

void BM_StrSplitComma1KB(benchmark::State& state) {
    const RuntimeValue text = py::new_str_value(kilobyte_text());
    const std::vector<RuntimeValue> args = {py::new_str_value(",")};
    for (auto _ : state)
        benchmark::DoNotOptimize(pymethods::invoke_method(text, "split", args));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(py::str_bytes(text).size()));
}
BENCHMARK(BM_StrSplitComma1KB);

// A new list and 1000 appends of ints; the time is for all 1000.
void BM_ListAppend1000(benchmark::State& state) {
    for (auto _ : state) {
        const RuntimeValue list = py::new_list_value({});
        for (int i = 0; i < 1000; ++i) {
            const RuntimeValue item = py::int_value(i);
            benchmark::DoNotOptimize(pymethods::invoke_method(list, "append", {&item, 1}));
        }
    }
}
BENCHMARK(BM_ListAppend1000);

}  // namespace
