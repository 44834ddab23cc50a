// The question reader as the window runs it: on the GUI thread, inside the
// frame that submits the question, so one question must fit well within a
// frame. Targets: every documented question p99 <= 1 ms (a solved one includes
// its computation, which runs the body twice), a question of 2000 characters
// <= 5 ms, the one-off index build <= 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "ask/ask_question.h"
#include "ask/reader_index.h"
#include "json/value.h"
#include "lib/engine_pack.h"

namespace {

std::vector<std::string> documented_questions(const ko::pack::EnginePack& pack) {
    std::vector<std::string> questions;
    for (const ko::json::Value& form : pack.forms)
        if (const ko::json::Object* members = form.as_object())
            if (const ko::json::Value* q = members->find("q"))
                if (const std::string* text = q->as_string()) questions.push_back(*text);
    return questions;
}

// Each iteration asks every documented question once; the counters give the
// slowest percentile of single questions over all iterations.
void BM_AskDocumentedQuestions(benchmark::State& state) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    const std::vector<std::string> questions = documented_questions(pack);
    (void)ko::ask::ask_question(pack, questions.front());  // the index is built once, before
    std::vector<double> seconds;
    for (auto _ : state) {
        for (const std::string& question : questions) {
            const auto start = std::chrono::steady_clock::now();
            ko::json::Value answer = ko::ask::ask_question(pack, question);
            const auto stop = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(answer);
            seconds.push_back(std::chrono::duration<double>(stop - start).count());
        }
    }
    std::ranges::sort(seconds);
    const auto at = [&](double share) {
        return seconds[std::min(seconds.size() - 1,
                                static_cast<std::size_t>(share * seconds.size()))];
    };
    state.counters["questions"] = static_cast<double>(questions.size());
    state.counters["p50_ms"] = at(0.50) * 1e3;
    state.counters["p99_ms"] = at(0.99) * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
}
BENCHMARK(BM_AskDocumentedQuestions)->Unit(benchmark::kMillisecond);

// A question of 2000 characters: the opening, then the filler repeated.
std::string long_question(std::string question, std::string_view filler) {
    while (question.size() < 1999)
        question += filler;
    question.resize(1999);
    return question + "?";
}

// The longest question read: 2000 characters of words and stated values, in
// fewer than the 400 tokens that would refuse it unread.
void ask_long_question(benchmark::State& state, const std::string& question) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    const ko::json::Value first = ko::ask::ask_question(pack, question);
    const std::string* message = first.as_object()->find("message")->as_string();
    if (message && *message == "The question is too long to read.") {
        state.SkipWithError("the question has 400 tokens or more");
        return;
    }
    for (auto _ : state) {
        ko::json::Value answer = ko::ask::ask_question(pack, question);
        benchmark::DoNotOptimize(answer);
    }
}

void BM_AskLongestQuestion(benchmark::State& state) {
    ask_long_question(
        state,
        long_question("What is the economic order quantity with annual demand = 2400, "
                      "ordering cost = 50",
                      ", with the replenishment ordering cost of 50 dollars per purchase order"));
}
BENCHMARK(BM_AskLongestQuestion)->Unit(benchmark::kMillisecond);

// As long, opening as a documented wording, its numbers written in groups and
// with signs beside them: every form is walked and every number's writing read.
void BM_AskLongestQuestionOfWrittenNumbers(benchmark::State& state) {
    ask_long_question(
        state, long_question("Economic order quantity with annual demand = 1,200, ordering cost = "
                             "$100, carrying cost = 6",
                             ", whenever the replenishment department considers 1,200,000 "
                             "procurements at 25% reasonable"));
}
BENCHMARK(BM_AskLongestQuestionOfWrittenNumbers)->Unit(benchmark::kMillisecond);

// What the first question pays once: the reader index of the carried model.
void BM_ReaderIndexBuild(benchmark::State& state) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    for (auto _ : state) {
        ko::ask::ReaderIndex index = ko::ask::build_reader_index(pack);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_ReaderIndexBuild)->Unit(benchmark::kMillisecond);

}  // namespace
