// Case mapping and code point counting of 1 KB texts, each beside a baseline on
// the same input: ASCII lower-casing against a plain byte loop, counting against
// a loop that counts the bytes that are not continuation bytes (exact for valid
// UTF-8 only, which is why the real count decodes).
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>

#include "unicode/case_mapping.h"
#include "unicode/utf8.h"

namespace {

// Appends whole copies only and stops before passing the size, so a multi-byte character is never
// cut. The piece must not be empty, or the text would never grow and the loop never end; a piece
// longer than the size gives an empty text.
std::string repeat_to_size(std::string_view piece, std::size_t size) {
    std::string text;
    while (text.size() + piece.size() <= size)
        text += piece;
    return text;
}

// Built on the first call and shared afterwards. The piece is 59 bytes, so 17 copies fit and the
// text is 1003 bytes long.
const std::string& ascii_text() {
    static const std::string text =
        repeat_to_size("Economic Order Quantity with Demand = 1200 UNITS per year. ", 1024);
    return text;
}

// Each piece is 50 bytes, 23 two-byte letters and 4 spaces, so 20 copies make 1000 bytes but only
// 540 code points. Three of its words end in a capital sigma, whose lower-case form depends on its
// place in the word.
const std::string& greek_text() {
    static const std::string text = repeat_to_size("ΟΔΟΣ ΚΑΙ ΣΤΑΘΜΟΣ ΠΑΡΑΓΩΓΗΣ ", 1024);
    return text;
}

void BM_ToLowerAscii1K(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::unicode::to_lower(ascii_text()));
    state.SetBytesProcessed(state.iterations() * ascii_text().size());
}
BENCHMARK(BM_ToLowerAscii1K);

void BM_ByteLoopTolowerAscii1K(benchmark::State& state) {
    for (auto _ : state) {
        // The copy is made inside the timed loop, so each pass starts from the capitals again and
        // pays for a new string.
        std::string out(ascii_text());
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * ascii_text().size());
}
BENCHMARK(BM_ByteLoopTolowerAscii1K);

void BM_ToLowerGreek1K(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::unicode::to_lower(greek_text()));
    state.SetBytesProcessed(state.iterations() * greek_text().size());
}
BENCHMARK(BM_ToLowerGreek1K);

void BM_ToUpperGreek1K(benchmark::State& state) {
    // The lower-case input is prepared before timing, and the throughput below counts its bytes
    // rather than those of the capitals.
    const std::string lower = ko::unicode::to_lower(greek_text());
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::unicode::to_upper(lower));
    state.SetBytesProcessed(state.iterations() * lower.size());
}
BENCHMARK(BM_ToUpperGreek1K);

void BM_CountCodePointsAscii1K(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::unicode::count_code_points(ascii_text()));
    state.SetBytesProcessed(state.iterations() * ascii_text().size());
}
BENCHMARK(BM_CountCodePointsAscii1K);

void BM_CountCodePointsGreek1K(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::unicode::count_code_points(greek_text()));
    state.SetBytesProcessed(state.iterations() * greek_text().size());
}
BENCHMARK(BM_CountCodePointsGreek1K);

// The mask keeps a byte's top two bits, which are 10 in a continuation byte. The letter Ο is CE
// 9F: CE gives C0 and counts, 9F gives 80 and does not.
std::size_t count_lead_bytes(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void BM_CountLeadBytesGreek1K(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(count_lead_bytes(greek_text()));
    state.SetBytesProcessed(state.iterations() * greek_text().size());
}
BENCHMARK(BM_CountLeadBytesGreek1K);

}  // namespace
