#include "ask/counted_servers.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ask/beside_number.h"
#include "ask/distinction_checks.h"
#include "ask/number_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

// Whether a word names those who serve ("teller", "clerks", "server").
bool names_server(const std::string& word) {
    const std::string term = normalize_term(word);
    return term == "server" || in_table(SERVING_WORDS, term);
}

}  // namespace

bool counts_servers(const pack::InputSpec& input) {
    const std::vector<std::string> meaning = phrase_words(unicode::to_lower(input.meaning));
    for (std::size_t i = 0; i + 2 < meaning.size(); ++i)
        if (meaning[i] == "number" && meaning[i + 1] == "of" && normalize_term(meaning[i + 2]) == "server")
            return true;
    return false;
}

bool question_writes_servers(const QuestionTokens& tokens) {
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const QuestionToken& token = tokens[t];
        if (token.kind != TokenKind::Word || !token.lower.ends_with('s')) continue;
        const std::string term = normalize_term(token.lower);
        if (term != token.lower && (term == "server" || in_table(SERVING_WORDS, term)) &&
            !(t > 0 && counts_others_than_servers(tokens, t - 1)))
            return true;
    }
    return false;
}

bool question_counts_servers(const QuestionTokens& tokens) {
    for (std::size_t t = 0; t + 1 < tokens.size(); ++t) {
        const QuestionToken& number = tokens[t];
        const QuestionToken& noun = tokens[t + 1];
        if (number.kind != TokenKind::Number || number.value < 1 || number.value != std::trunc(number.value) ||
            noun.kind != TokenKind::Word || !noun.spaced || !noun.lower.ends_with('s'))
            continue;
        const std::string term = normalize_term(noun.lower);
        if ((term == "server" || in_table(SERVING_WORDS, term)) && !counts_others_than_servers(tokens, t))
            return true;
    }
    return false;
}

bool each_of_servers(std::span<const QuestionToken> tokens, std::size_t at) {
    return at > 0 && tokens[at].kind == TokenKind::Word && tokens[at].lower == "each" &&
           tokens[at - 1].kind == TokenKind::Word && tokens[at - 1].lower.ends_with('s') &&
           names_server(tokens[at - 1].lower);
}

bool done_by_one_server(std::span<const QuestionToken> tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 8> ONE = {"each", "a", "an", "one", "the", "every", "single", "only"};
    // The verb and a word of ability before it ("can serve", "is able to").
    constexpr std::size_t MOST_VERB_WORDS = 3;
    for (std::size_t k = at, verb_words = 0; k > 1 && verb_words <= MOST_VERB_WORDS; --k, ++verb_words) {
        const QuestionToken& noun = tokens[k - 1];
        // "each of the 3 inspectors checks 10": one of the servers just
        // counted.
        if (noun.kind == TokenKind::Number && verb_words == 2 && k >= 4 && tokens[k - 2].lower == "the" &&
            tokens[k - 3].lower == "of" && tokens[k - 4].lower == "each")
            return tokens[k].lower.ends_with('s') && names_server(tokens[k].lower);
        if (noun.kind != TokenKind::Word) return false;
        // "arrive at a single teller at 2 per minute": a preposition where
        // the verb would stand says where things come, not what the server
        // does.
        if (verb_words == 0) {
            static constexpr std::array<std::string_view, 5> PLACES = {"at", "in", "on", "from", "by"};
            if (in_table(PLACES, noun.lower) &&
                !(noun.lower == "on" && tokens[k - 2].lower.starts_with("operate")))
                return false;
            continue;
        }
        // "each agent processes 14 an hour and is paid 89 an hour": a verb
        // joined to one server's clause is that server's too.
        if (verb_words <= 2 && (noun.lower == "and" || noun.lower == "but")) {
            constexpr std::size_t MOST_RATE_WORDS = 3;
            for (std::size_t j = k - 1; j > 0 && k - 1 - j <= MOST_RATE_WORDS; --j)
                if (tokens[j - 1].kind == TokenKind::Number) return done_by_one_server(tokens, j - 1);
            return false;
        }
        // "3 clerks, each handling 10", "the tellers each serve 8": each of
        // the servers just named.
        if (noun.lower == "each") {
            std::size_t j = k - 1;
            if (j > 0 && tokens[j - 1].text == ",") --j;
            return j > 0 && tokens[j - 1].kind == TokenKind::Word && tokens[j - 1].lower.ends_with('s') &&
                   names_server(tokens[j - 1].lower);
        }
        const std::string term = normalize_term(noun.lower);
        if (noun.lower.ends_with('s') || (term != "server" && !in_table(SERVING_WORDS, term))) continue;
        // "the dock crew unloads 4", "the check-in desk serves 30": words
        // saying what kind of server it is stand between "the" and its noun,
        // one server all the same.
        constexpr std::size_t MOST_KIND_WORDS = 4;
        std::size_t one = k - 2;
        for (std::size_t kind = 0; one > 0 && kind < MOST_KIND_WORDS && !in_table(ONE, tokens[one].lower); ++kind) {
            const QuestionToken& word = tokens[one];
            const bool hyphen = word.text == "-" && !word.spaced;
            if (!hyphen && (word.kind != TokenKind::Word || is_stop_word(word.lower) || word.lower.ends_with('s')))
                break;
            --one;
        }
        return tokens[one].kind == TokenKind::Word && in_table(ONE, tokens[one].lower);
    }
    return false;
}

namespace {

// "serves at a rate of 25", "can handle up to 6": words saying how the count
// is taken stand between a verb and the number it states.
constexpr std::array<std::string_view, 11> HOW_TAKEN = {
    "at", "a", "an", "of", "rate", "average", "mean", "about", "around", "up", "to"};

// The verbs of those who serve, whoever they are ("a machine that processes
// 10 per hour"): a closed set, for a server may do other things in a time
// too ("the teller earns 25 per hour", "walks", "types") that serve nobody.
// Words a number's hedge or place writes alike stay out ("close to 20",
// "a help desk", "the register").
constexpr std::array<std::string_view, 97> SERVING_VERBS = {
    "serve", "serves", "served", "repair", "repairs", "repaired", "process", "processes",
    "processed", "handle", "handles", "handled", "see", "sees", "fix", "fixes", "fixed", "service",
    "services", "serviced", "treat", "treats", "treated", "unloads", "unload", "unloaded", "check",
    "checks", "checked", "wash", "washes", "washed", "screen", "screens", "screened", "complete",
    "completes", "completed", "answer", "answers", "answered", "clear", "clears", "cleared",
    "closes", "closed", "deal", "deals", "dealt", "does", "do", "serving", "repairing",
    "processing", "handling", "seeing", "fixing", "servicing", "treating", "unloading", "checking",
    "washing", "screening", "completing", "answering", "clearing", "closing", "dealing", "examine",
    "examines", "examining", "attend", "attends", "assist", "assists", "cut", "cuts", "fill",
    "fills", "inspect", "inspects", "load", "loads", "scan", "scans", "clean", "cleans", "admit",
    "admits", "take", "takes", "finish", "finishes", "inspected", "operate", "operates",
    "operated"};

// The verbs of what comes to be served: customers arrive, machines fail, a
// dock receives trucks.
constexpr std::array<std::string_view, 11> ARRIVING_VERBS = {
    "arrive", "arrives", "arrived", "arriving", "fail", "fails", "failed", "failing",
    "receive", "receives", "received"};

// The word of the verb stating the number at `at`, empty where none does or
// where the writer does it ("we see 50 customers a day": what comes, not what
// a server does).
std::string_view verb_stating(std::span<const QuestionToken> tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 5> WRITER = {"we", "i", "you", "they", "our"};
    std::size_t k = at;
    while (k > 0 && at - k < HOW_TAKEN.size() && tokens[k - 1].kind == TokenKind::Word &&
           in_table(HOW_TAKEN, tokens[k - 1].lower))
        --k;
    // "the surgeon operates on 3 per hour": the verb takes what it serves
    // after "on".
    if (k >= 2 && tokens[k - 1].lower == "on" && tokens[k - 2].kind == TokenKind::Word &&
        tokens[k - 2].lower.starts_with("operate"))
        --k;
    if (k == 0 || tokens[k - 1].kind != TokenKind::Word) return {};
    if (k >= 2 && tokens[k - 2].kind == TokenKind::Word && in_table(WRITER, tokens[k - 2].lower)) return {};
    return tokens[k - 1].lower;
}

bool takes_rate_of(const pack::ProcedureSpec& spec, std::string_view what) {
    return std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
        const std::vector<std::string> terms = text_terms(input.meaning);
        for (std::size_t w = 0; w + 1 < terms.size(); ++w)
            if (terms[w] == what && terms[w + 1] == "rate") return true;
        return false;
    });
}

bool meaning_holds(const pack::InputSpec& input, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(text_terms(input.meaning), [&](const std::string& term) {
        return std::ranges::find(words, term) != words.end();
    });
}

// The name of those one of whom does the number at `at` ("the doctor sees
// 6": doctor; "each of the 2 tellers serves 15": teller), or none.
std::optional<std::string> serving_noun(std::span<const QuestionToken> tokens, std::size_t at) {
    if (!done_by_one_server(tokens, at)) return std::nullopt;
    constexpr std::size_t MOST_WORDS = 5;
    for (std::size_t k = at; k > 0 && at - k < MOST_WORDS && tokens[k - 1].kind == TokenKind::Word; --k)
        if (names_server(tokens[k - 1].lower)) return normalize_term(tokens[k - 1].lower);
    return std::nullopt;
}

// The plural name of those the number at `at` counts, where they are among
// those who may serve ("3 nurses", "3 teller windows": window), or none.
std::optional<std::string> counted_serving_noun(std::span<const QuestionToken> tokens, std::size_t at) {
    if (tokens[at].kind != TokenKind::Number) return std::nullopt;
    std::size_t head = at + 1;
    if (head + 1 < tokens.size() && tokens[head].kind == TokenKind::Word && !tokens[head].lower.ends_with('s') &&
        names_server(tokens[head].lower))
        ++head;
    if (head >= tokens.size() || tokens[head].kind != TokenKind::Word || !tokens[head].spaced ||
        !tokens[head].lower.ends_with('s') || normalize_term(tokens[head].lower) == tokens[head].lower ||
        !names_server(tokens[head].lower))
        return std::nullopt;
    return normalize_term(tokens[head].lower);
}

// Whether the number at `at` counts those who serve, a verb of theirs
// right after them.
bool counted_acting(std::span<const QuestionToken> tokens, std::size_t at) {
    // The noun right after the number, so that the word after it is the verb.
    if (at + 2 >= tokens.size() || tokens[at].value < 1 || tokens[at].value != std::trunc(tokens[at].value) ||
        !tokens[at + 1].lower.ends_with('s') || !counted_serving_noun(tokens, at))
        return false;
    // "4 tellers per shift", "2 servers in parallel": a word that joins the
    // noun to more of its name is no verb of theirs.
    static constexpr std::array<std::string_view, 10> JOINING = {"per", "of", "in", "at", "for",
                                                                 "and", "or", "with", "on", "to"};
    const QuestionToken& verb = tokens[at + 2];
    return verb.kind == TokenKind::Word && !in_table(JOINING, verb.lower);
}

}  // namespace

bool is_serving_verb(std::string_view word) { return in_table(SERVING_VERBS, word); }

bool stated_by_serving_verb(std::span<const QuestionToken> tokens, std::size_t at) {
    if (in_table(SERVING_VERBS, verb_stating(tokens, at))) return true;
    // "each clerk checks out 25", "an agent deals with 8", "a server who
    // serves 10": what one server does, its serving verb back towards its name.
    if (!done_by_one_server(tokens, at)) return false;
    for (std::size_t k = at; k > 0 && tokens[k - 1].kind == TokenKind::Word; --k) {
        if (in_table(SERVING_VERBS, tokens[k - 1].lower)) return true;
        if (names_server(tokens[k - 1].lower)) return false;
    }
    return false;
}

bool stated_by_arriving_verb(std::span<const QuestionToken> tokens, std::size_t at) {
    // "Cars arrive at a toll booth at 23 per hour": where they come may stand
    // between the verb and its rate, within the clause.
    constexpr std::size_t MOST_WORDS = 6;
    for (std::size_t k = at; k > 0 && at - k < MOST_WORDS && tokens[k - 1].kind == TokenKind::Word; --k) {
        if (in_table(ARRIVING_VERBS, tokens[k - 1].lower)) return true;
        if (in_table(SERVING_VERBS, tokens[k - 1].lower)) return false;
    }
    return false;
}

bool verb_of_queue_rate(std::span<const QuestionToken> tokens, std::size_t t, const pack::ProcedureSpec& spec) {
    std::size_t at = t + 1;
    while (at < tokens.size() && at - t <= HOW_TAKEN.size() && tokens[at].kind == TokenKind::Word &&
           in_table(HOW_TAKEN, tokens[at].lower))
        ++at;
    if (at >= tokens.size() || tokens[at].kind != TokenKind::Number || rate_unit_after(tokens, at).empty() ||
        verb_stating(tokens, at) != tokens[t].lower)
        return false;
    if (in_table(SERVING_VERBS, tokens[t].lower)) return takes_rate_of(spec, "service");
    return in_table(ARRIVING_VERBS, tokens[t].lower) && takes_rate_of(spec, "arrival");
}

bool names_queue_server(std::span<const QuestionToken> tokens, std::size_t t, const pack::ProcedureSpec& spec) {
    std::size_t verb = t + 1;
    if (verb < tokens.size() &&
        (tokens[verb].lower == "that" || tokens[verb].lower == "who" || tokens[verb].lower == "which"))
        ++verb;
    return tokens[t].kind == TokenKind::Word && verb < tokens.size() && is_serving_verb(tokens[verb].lower) &&
           verb_of_queue_rate(tokens, verb, spec);
}

namespace {

// How several servers do what they do as one: "together", "between them".
constexpr std::array<std::string_view, 6> TOGETHER = {"together", "combined",     "altogether",
                                                      "jointly",  "collectively", "overall"};

// How a whole is said to serve by its servers: "with 3 tellers", "using 3
// tellers".
constexpr std::array<std::string_view, 2> WITH = {"with", "using"};

}  // namespace

std::size_t together_words_at(std::span<const QuestionToken> tokens, std::size_t at) {
    if (at >= tokens.size() || tokens[at].kind != TokenKind::Word) return 0;
    const std::string& word = tokens[at].lower;
    if (in_table(TOGETHER, word)) return 1;
    if (at + 1 >= tokens.size() || tokens[at + 1].kind != TokenKind::Word) return 0;
    const std::string& next = tokens[at + 1].lower;
    if ((word == "between" || word == "among") && next == "them") return 2;
    if (word == "in" && (next == "total" || next == "all")) return 2;
    return 0;
}

bool together_before_serving(std::span<const QuestionToken> tokens, std::size_t at) {
    // "together can answer 40": what they are able to do is what they do.
    static constexpr std::array<std::string_view, 3> ABLE = {"can", "could", "will"};
    if (at >= tokens.size() || !in_table(TOGETHER, tokens[at].lower)) return false;
    std::size_t verb = at + 1;
    if (verb < tokens.size() && in_table(ABLE, tokens[verb].lower)) ++verb;
    return verb < tokens.size() && tokens[verb].kind == TokenKind::Word &&
           in_table(SERVING_VERBS, tokens[verb].lower);
}

std::optional<ServedTogether> served_together(std::span<const QuestionToken> tokens, std::size_t at) {
    constexpr std::size_t MOST_WORDS = 10;
    std::size_t k = at;
    while (k > 0 && at - k < HOW_TAKEN.size() && tokens[k - 1].kind == TokenKind::Word &&
           in_table(HOW_TAKEN, tokens[k - 1].lower))
        --k;
    if (k < 2 || tokens[k - 1].kind != TokenKind::Word || !in_table(SERVING_VERBS, tokens[k - 1].lower))
        return std::nullopt;
    const std::size_t verb = k - 1;
    bool together = false;
    std::optional<std::size_t> count;
    // The rest of the clause: "... between them", "... in total", "... with
    // 3 tellers".
    std::optional<std::size_t> with_count;
    for (std::size_t t = at + 1; t < tokens.size() && t - at <= MOST_WORDS; ++t) {
        const QuestionToken& token = tokens[t];
        if (token.kind == TokenKind::Symbol && (is_sentence_end(token) || is_context_break(token))) break;
        if (token.kind != TokenKind::Word) continue;
        if (token.lower == "each" || token.lower == "apiece") return std::nullopt;
        if (together_words_at(tokens, t) > 0) together = true;
        if (in_table(WITH, token.lower) && t + 1 < tokens.size() && tokens[t + 1].kind == TokenKind::Number &&
            counted_serving_noun(tokens, t + 1))
            with_count = t + 1;
    }
    // Its subject: the servers counted ("the 3 tellers together") or a whole
    // that holds them ("the bank", "the bank, with 3 tellers,").
    const auto with_servers = [&](std::size_t t) {
        return tokens[t].kind == TokenKind::Word && in_table(WITH, tokens[t].lower) && t + 1 < tokens.size() &&
               tokens[t + 1].kind == TokenKind::Number && counted_serving_noun(tokens, t + 1);
    };
    bool servers = false;
    std::optional<std::size_t> whole;
    std::size_t subject_end = verb;
    for (std::size_t t = verb; t-- > 0 && verb - t <= MOST_WORDS;) {
        const QuestionToken& token = tokens[t];
        if (token.kind == TokenKind::Number) {
            if (counted_serving_noun(tokens, t)) count = t;
            // "Together, the 3 tellers serve 24": the word saying how they
            // serve may open the clause.
            std::size_t k = t;
            while (k > 0 && (tokens[k - 1].text == "," || tokens[k - 1].lower == "the")) --k;
            if (k > 0 && in_table(TOGETHER, tokens[k - 1].lower)) together = true;
            break;
        }
        if (token.kind != TokenKind::Word) {
            // ", with 3 tellers," between the whole and its verb.
            if (token.text != "," || servers || whole || t + 1 != subject_end) break;
            std::size_t open = t;
            while (open > 0 && t - open < MOST_WORDS && tokens[open - 1].text != ",") {
                if (with_servers(open - 1)) with_count = open;
                --open;
            }
            if (open == 0 || tokens[open - 1].text != ",") break;
            t = open - 1;
            subject_end = t;
            continue;
        }
        if (token.lower == "each" || token.lower == "every") return std::nullopt;
        if (in_table(TOGETHER, token.lower)) {
            together = true;
            continue;
        }
        if (is_stop_word(token.lower)) {
            if (servers || whole) break;
            continue;
        }
        if (servers || whole) continue;
        const bool several = token.lower.ends_with('s') && normalize_term(token.lower) != token.lower;
        if (names_server(token.lower) && several) {
            servers = true;
        } else if (names_server(token.lower) && token.written.empty()) {
            // One server's rate is no total: "the teller serves 24".
            return std::nullopt;
        } else if (!several && t + 1 == subject_end) {
            whole = t;
        } else {
            return std::nullopt;
        }
    }
    if (servers && together) return ServedTogether{count};
    // "With 3 tellers, the bank serves 24": the servers it has, told in the
    // sentence before it.
    for (std::size_t t = whole.value_or(0); whole && !with_count && t-- > 0 && *whole - t <= MOST_WORDS;) {
        if (is_sentence_end(tokens[t]) || tokens[t].text == ";") break;
        if (with_servers(t)) with_count = t + 1;
    }
    if (whole && with_count) return ServedTogether{with_count};
    return std::nullopt;
}

bool rate_of_one_server(const pack::InputSpec& input) { return meaning_holds(input, {"service"}); }

bool rate_of_what_arrives(const pack::InputSpec& input) {
    return meaning_holds(input, {"demand", "arrival", "failure"});
}

bool rate_of_what_is_done(const pack::InputSpec& input) {
    return meaning_holds(input, {"demand", "service"});
}

namespace {

// The word read as one of those who serve, as the reader knows a teller to
// be, where the story names it so: its number kept, its writing as typed.
// No word of a capability's own name ("server" of "server cost") is put
// in, so the pages the question's own words call stay the ones ranked.
void write_as_server(QuestionToken& token) {
    if (token.written.empty()) token.written = token.text;
    const bool several = token.lower.ends_with('s') && normalize_term(token.lower) != token.lower;
    token.text = token.lower = several ? "tellers" : "teller";
}

// The noun whose serving verb at `verb` states a rate ("each lane screens
// 120 per hour": lane; "the surgeon operates on 3", "a clerk who serves
// 25"), where the reader does not know it as a server, or none.
std::optional<std::string> story_server_at(std::span<const QuestionToken> tokens, std::size_t verb) {
    // "the 3 tellers together serve 24": how they serve, no one who serves.
    static constexpr std::array<std::string_view, 12> BETWEEN = {
        "each", "can", "could", "who", "that", "which", "will", "also", "together", "jointly", "collectively",
        "altogether"};
    std::size_t at = verb + 1;
    if (at < tokens.size() && tokens[verb].lower.starts_with("operate") && tokens[at].lower == "on") ++at;
    while (at < tokens.size() && at - verb <= HOW_TAKEN.size() && tokens[at].kind == TokenKind::Word &&
           in_table(HOW_TAKEN, tokens[at].lower))
        ++at;
    if (at >= tokens.size() || tokens[at].kind != TokenKind::Number || rate_unit_after(tokens, at).empty() ||
        verb_stating(tokens, at) != tokens[verb].lower)
        return std::nullopt;
    // "the office handles 8 per hour with 2 clerks": a whole its servers
    // work in, no server.
    if (served_together(tokens, at)) return std::nullopt;
    std::size_t k = verb;
    while (k > 0 && tokens[k - 1].kind == TokenKind::Word && in_table(BETWEEN, tokens[k - 1].lower))
        --k;
    if (k == 0 || tokens[k - 1].kind != TokenKind::Word) return std::nullopt;
    const QuestionToken& noun = tokens[k - 1];
    // "it washes 8", "we serve 50": a pronoun names nobody the story counts.
    static constexpr std::array<std::string_view, 9> PRONOUNS = {"it", "they", "we", "i", "you",
                                                                 "he", "she", "them", "this"};
    if (in_table(PRONOUNS, noun.lower) || is_stop_word(noun.lower) || is_number_word(noun) ||
        names_server(noun.lower) || !time_basis(noun.lower).empty())
        return std::nullopt;
    return normalize_term(noun.lower);
}

}  // namespace

QuestionTokens with_story_servers_named(QuestionTokens tokens, const std::vector<std::string>& vocabulary) {
    bool arriving = false;
    std::optional<std::string> server;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word) continue;
        if (in_table(ARRIVING_VERBS, tokens[t].lower)) arriving = true;
        if (!server && in_table(SERVING_VERBS, tokens[t].lower)) server = story_server_at(tokens, t);
    }
    if (!arriving || !server || std::ranges::binary_search(vocabulary, *server)) return tokens;
    // Those that come are never those who serve ("cars arrive ... the wash
    // washes 8 cars").
    for (std::size_t t = 0; t < tokens.size(); ++t)
        if (tokens[t].kind == TokenKind::Number && stated_by_arriving_verb(tokens, t))
            for (std::size_t k = t; k > 0 && t - k < 8 && tokens[k - 1].kind == TokenKind::Word; --k)
                if (normalize_term(tokens[k - 1].lower) == *server) return tokens;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word || normalize_term(tokens[t].lower) != *server) continue;
        // "3 security lanes": a word naming what kind they are, between their
        // count and them, goes with them.
        if (t >= 2 && tokens[t - 1].kind == TokenKind::Word && tokens[t - 2].kind == TokenKind::Number &&
            tokens[t].lower.ends_with('s') && !tokens[t - 1].lower.ends_with('s') &&
            !is_stop_word(tokens[t - 1].lower) && time_basis(tokens[t - 1].lower).empty())
            write_as_server(tokens[t - 1]);
        write_as_server(tokens[t]);
    }
    return tokens;
}

QuestionTokens with_servers_counted_in_words(QuestionTokens tokens) {
    static constexpr std::array<std::string_view, 20> COUNTS = {
        "one",     "two",     "three",     "four",     "five",     "six",      "seven",
        "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen", "fourteen",
        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    for (std::size_t t = 0; t + 1 < tokens.size(); ++t) {
        QuestionToken& count = tokens[t];
        const QuestionToken& noun = tokens[t + 1];
        // "1 teller who serves 25" says there is one server, as "one teller"
        // does: no value of its own to place.
        if (count.kind == TokenKind::Number && count.value == 1.0 && count.lower == "1" &&
            noun.kind == TokenKind::Word && noun.spaced && normalize_term(noun.lower) == noun.lower &&
            names_server(noun.lower) && !(t > 0 && tokens[t - 1].kind == TokenKind::Symbol &&
                                          !tokens[t].spaced)) {
            count.written = count.written.empty() ? count.text : count.written;
            count.text = count.lower = "one";
            count.value = std::numeric_limits<double>::quiet_NaN();
            count.kind = TokenKind::Word;
            continue;
        }
        const auto at = std::ranges::find(COUNTS, count.lower);
        if (count.kind != TokenKind::Word || at == COUNTS.end() || noun.kind != TokenKind::Word ||
            !noun.spaced || !noun.lower.ends_with('s') || normalize_term(noun.lower) == noun.lower ||
            !names_server(noun.lower))
            continue;
        // "twenty-two tellers", "forty two clerks": a count of more words is
        // left as it is written.
        if (t > 0 && (tokens[t - 1].text == "-" || is_number_word(tokens[t - 1]))) continue;
        const double value = static_cast<double>(at - COUNTS.begin() + 1);
        count.written = count.written.empty() ? count.text : count.written;
        count.text = count.lower = std::to_string(static_cast<int>(value));
        count.value = value;
        count.kind = TokenKind::Number;
    }
    return tokens;
}

bool counts_servers_acting(std::span<const QuestionToken> tokens, std::size_t at) {
    return counted_acting(tokens, at) && !counts_others_than_servers(tokens, at);
}

bool counts_others_than_servers(std::span<const QuestionToken> tokens, std::size_t at) {
    const std::optional<std::string> counted = counted_serving_noun(tokens, at);
    if (!counted) return false;
    // Only where the story says who serves, and says it of another noun:
    // "3 nurses ... each nurse sees 2" counts those who serve; "3 teller
    // windows; 2 tellers are on duty" counts windows beside them.
    bool another_serves = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != TokenKind::Number || k == at) continue;
        std::optional<std::string> noun = serving_noun(tokens, k);
        if (!noun && counted_acting(tokens, k)) noun = counted_serving_noun(tokens, k);
        if (!noun) continue;
        if (*noun == *counted) return false;
        another_serves = true;
    }
    return another_serves;
}

bool places_servers(const Reading& reading, const pack::ProcedureSpec& spec) {
    return std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
        return counts_servers(input) &&
               std::ranges::any_of(reading.inputs,
                                   [&](const coerce::GivenInput& given) { return given.name == input.symbol; });
    });
}

std::size_t amounts_paid(const QuestionTokens& tokens) {
    std::size_t paid = 0;
    for (std::size_t t = 0; t < tokens.size(); ++t)
        if (tokens[t].kind == TokenKind::Number && written_as_money(tokens, t, t)) ++paid;
    return paid;
}

bool reads_counted_servers(const Reading& reading, const pack::ProcedureSpec& spec, bool counted,
                           std::size_t paid) {
    const bool takes_money = std::ranges::any_of(
        spec.inputs, [](const pack::InputSpec& input) { return names_money(input.meaning); });
    const std::uint64_t left = takes_money ? 0 : paid;
    if (reading.unread > left || reading.needs.size() > (counted ? 0 : 1)) return false;
    return std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
        if (!input.required || !counts_servers(input)) return false;
        if (!counted) return reading.needs.size() == 1 && reading.needs.front() == input.symbol;
        return std::ranges::any_of(reading.inputs, [&](const coerce::GivenInput& given) {
            return given.name == input.symbol;
        });
    });
}

}  // namespace ko::ask
