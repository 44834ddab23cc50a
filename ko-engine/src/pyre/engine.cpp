#include "pyre/engine.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>

namespace ko::pyre::detail {

struct EngineCode {
    pcre2_code* code;
};

void EngineCodeFree::operator()(const EngineCode* code) const noexcept {
    if (code == nullptr) return;
    pcre2_code_free(code->code);
    delete code;
}

namespace {

constexpr std::uint32_t COMPILE_OPTIONS = PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C;

// Compile and match settings shared by every thread: both contexts are only
// read once built, which the engine allows from any number of threads.
struct EngineContexts {
    pcre2_compile_context* compile;
    pcre2_match_context* match;

    EngineContexts()
        : compile(pcre2_compile_context_create(nullptr)),
          match(pcre2_match_context_create(nullptr)) {
        pcre2_set_newline(compile, PCRE2_NEWLINE_LF);
        pcre2_set_match_limit(match, ENGINE_MATCH_LIMIT);
        pcre2_set_heap_limit(match, ENGINE_HEAP_LIMIT_KIB);
    }
    EngineContexts(const EngineContexts&) = delete;
    EngineContexts& operator=(const EngineContexts&) = delete;
};

// Built on first use and never freed: detached compute workers may still
// compile and search while the process runs its static destructors at exit.
const EngineContexts& contexts() {
    static const EngineContexts* const instance = new EngineContexts;
    return *instance;
}

std::string error_text(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (length < 0) return "unknown engine error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

std::expected<EngineCodePtr, std::string> engine_compile(std::string_view text) {
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                     COMPILE_OPTIONS, &error, &error_offset, contexts().compile);
    if (code == nullptr) return std::unexpected(error_text(error));
    return EngineCodePtr(new EngineCode{code});
}

std::size_t engine_group_count(const EngineCode& code) {
    std::uint32_t count = 0;
    pcre2_pattern_info(code.code, PCRE2_INFO_CAPTURECOUNT, &count);
    return count;
}

std::vector<NamedGroup> engine_named_groups(const EngineCode& code) {
    std::uint32_t count = 0;
    std::uint32_t entry_size = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code.code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code.code, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
    pcre2_pattern_info(code.code, PCRE2_INFO_NAMETABLE, &table);
    std::vector<NamedGroup> groups;
    groups.reserve(count);
    // Each entry: the group number in two bytes, most significant first, then
    // the name, zero-terminated and padded to the entry size. The table is
    // sorted by name; callers want group-number order.
    for (std::uint32_t k = 0; k < count; ++k) {
        const PCRE2_SPTR entry = table + static_cast<std::size_t>(k) * entry_size;
        const std::size_t number = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        groups.push_back({std::string(reinterpret_cast<const char*>(entry + 2)), number});
    }
    std::sort(groups.begin(), groups.end(),
              [](const NamedGroup& a, const NamedGroup& b) { return a.number < b.number; });
    return groups;
}

struct EngineSearch::Block {
    pcre2_match_data* data;
};

EngineSearch::EngineSearch(const EngineCode& code, std::string_view subject)
    : code_(code),
      subject_(subject),
      block_(new Block{pcre2_match_data_create_from_pattern(code.code, nullptr)}) {}

EngineSearch::~EngineSearch() {
    pcre2_match_data_free(block_->data);
}

std::expected<std::optional<MatchRecord>, std::string> EngineSearch::find(std::size_t from) {
    // The subject was validated as a whole by the caller; checking it again
    // on every search would make a scan over all matches quadratic.
    const int rc =
        pcre2_match(code_.code, reinterpret_cast<PCRE2_SPTR>(subject_.data()), subject_.size(),
                    from, PCRE2_NO_UTF_CHECK, block_->data, contexts().match);
    if (rc == PCRE2_ERROR_NOMATCH) return std::optional<MatchRecord>{};
    if (rc < 0) return std::unexpected(error_text(rc));

    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(block_->data);
    const std::size_t pairs = pcre2_get_ovector_count(block_->data);
    MatchRecord record;
    record.groups.resize(pairs);
    // rc is one more than the highest group that took part; pairs past it are
    // unused, and a group inside that range may still be unset.
    for (std::size_t g = 0; g < pairs && g < static_cast<std::size_t>(rc); ++g) {
        if (ovector[2 * g] == PCRE2_UNSET) continue;
        record.groups[g] = Span{ovector[2 * g], ovector[2 * g + 1]};
    }
    // \K inside a look-around could report a match that ends before it starts
    // or starts before `from`; the engine refuses that construct by default,
    // and this guard keeps every later slice of the subject in range.
    const Span whole = record.whole();
    if (whole.start < from || whole.start > whole.end || whole.end > subject_.size()) {
        return std::unexpected(std::string("match span out of order"));
    }
    return std::optional<MatchRecord>(std::move(record));
}

}  // namespace ko::pyre::detail
