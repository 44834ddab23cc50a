#include "ask/result_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ask/input_whole_names.h"
#include "ask/neighbour_words.h"
#include "ask/question_tokens.h"
#include "ask/text_memo.h"
#include "ask/word_classes.h"
#include "ask/written_numbers.h"
#include "unicode/case_mapping.h"
#include "unicode/trim.h"

namespace ko::ask {

namespace {

// The words of a name that say what it is, as terms: no function word.
TermSet name_terms(const std::vector<std::string>& words) {
    TermSet terms;
    // "lead-time demand" is named as "lead time demand" is written; "C_s"
    // is one symbol.
    for (const std::string& word : words)
        for (const std::string& piece : split_texts(word, '-'))
            if (!piece.empty() && !is_stop_word(piece) && !is_value_neutral(piece))
                insert_term(terms, normalize_term(piece));
    return terms;
}

// "control limit in MADs (default 4)": the things counted, written in the
// plural right after "in" in the meaning's name, that the name before it
// does not write.
TermSet counted_in(std::string_view meaning) {
    const std::string lower = unicode::to_lower(meaning.substr(0, meaning.find_first_of("(:;,")));
    const std::vector<std::string> words = phrase_words(lower);
    const auto in = std::ranges::find(words, "in");
    if (in == words.end() || in + 1 == words.end()) return {};
    const std::string& unit = *(in + 1);
    if (is_stop_word(unit) || is_value_neutral(unit) || normalize_term(unit) == unit) return {};
    TermSet measure;
    insert_term(measure, normalize_term(unit));
    for (const std::string& term : name_terms({words.begin(), in}))
        measure.erase(term);
    return measure;
}

// "annual ordering cost DS/Q*": a description goes on into the formula it
// computes by, which is no part of the result's name; the name ends before
// the first piece written with a sign of arithmetic.
std::string_view before_formula(std::string_view meaning) {
    std::size_t piece = 0;
    while (piece < meaning.size()) {
        const std::size_t end = std::min(meaning.find(' ', piece), meaning.size());
        if (meaning.substr(piece, end - piece).find_first_of("/*+^=") != std::string_view::npos)
            return meaning.substr(0, piece);
        piece = end + 1;
    }
    return meaning;
}

// A model text's tokens, lower-cased: the openings, written names and
// numbered names of every input and result are read from the same few
// hundred texts, each tokenized once.
const QuestionTokens& text_tokens(std::string_view text) {
    thread_local pack::TextMap<QuestionTokens> table;
    return remembered(table, text, [](std::string_view t) { return tokenize_question(unicode::to_lower(t)); });
}

// The words a meaning opens with, before its first function word or mark,
// as terms: "forecast" of "forecast for period 1".
TermSet meaning_opening(std::string_view meaning) {
    std::vector<std::string> opening;
    for (const QuestionToken& token : text_tokens(meaning)) {
        if (token.kind != TokenKind::Word || is_stop_word(token.lower)) break;
        opening.push_back(token.lower);
    }
    return name_terms(opening);
}

bool is_article(std::string_view word) { return word == "the" || word == "a" || word == "an"; }

// The whole names a result's meaning writes, as written_names holds them:
// its words up to its formula ("d L" of "demand during the lead time d L",
// a lone letter no function word is) or a mark, ended before each function
// word that goes on.
std::vector<std::vector<std::string>> written_result_names(std::string_view meaning) {
    std::vector<std::vector<std::string>> names;
    std::vector<std::string> words;
    std::size_t saying = 0;
    bool joined = false;
    // Its opening alone ("standard deviation" of "standard deviation of the
    // EWMA") is a name meaning_names gives and the openings of the inputs'
    // meanings are weighed against; cut short, the name goes on past a
    // function word at least.
    const auto end_here = [&] {
        while (!words.empty() && is_stop_word(words.back()))
            words.pop_back();
        if (saying >= 2 && (names.empty() || names.back() != words) && (joined || names.empty()))
            names.push_back(words);
    };
    for (const QuestionToken& token : text_tokens(before_formula(meaning))) {
        if (token.kind != TokenKind::Word) break;
        for (std::string& word : phrase_words(token.lower)) {
            const bool function_word = is_stop_word(word) || is_value_neutral(word);
            if (!function_word && word.size() == 1) {
                end_here();
                return names;
            }
            if (function_word && !is_article(word) && !words.empty() && !is_stop_word(words.back())) {
                if (joined) end_here();
                joined = true;
            }
            if (!function_word) ++saying;
            words.push_back(std::move(word));
        }
    }
    end_here();
    return names;
}

// "forecast for period 1", "forecasts for periods 1, ..., n + 1": the name a
// meaning writes right before the number that counts its periods, joined by
// a function word, as terms; empty where the meaning writes none so.
TermSet numbered_name(std::string_view meaning) {
    std::vector<std::string> words;
    bool joined = false;
    for (const QuestionToken& token : text_tokens(meaning)) {
        if (token.kind == TokenKind::Number) return joined ? name_terms(words) : TermSet{};
        if (token.kind != TokenKind::Word) return {};
        for (std::string& word : phrase_words(token.lower)) {
            joined = joined || (is_stop_word(word) && !is_article(word) && !words.empty());
            words.push_back(std::move(word));
        }
    }
    return {};
}

}  // namespace

TermSet name_right_before(const QuestionTokens& tokens, std::size_t first) {
    static constexpr std::array<std::string_view, 8> STATING = {"=",   ":",    "is", "are",
                                                                "was", "were", "of", "being"};
    constexpr std::size_t MOST_WORDS = 6;
    std::size_t k = first;
    // Words an "=" or ":" closes are a name, verbs and all ("units sold = 52").
    const bool closed_name = k > 0 && (tokens[k - 1].text == "=" || tokens[k - 1].text == ":");
    if (k > 0 && std::ranges::find(STATING, tokens[k - 1].lower) != STATING.end()) --k;
    std::vector<std::string> words;
    for (; k > 0 && words.size() < MOST_WORDS; --k) {
        const QuestionToken& token = tokens[k - 1];
        if (token.kind != TokenKind::Word || is_stop_word(token.lower) ||
            (!closed_name && is_value_stating_verb(token.lower)))
            break;
        for (std::string& piece : phrase_words(token.lower))
            words.push_back(std::move(piece));
    }
    return name_terms(words);
}

ResultNames capability_result_names(const pack::ProcedureSpec& spec,
                                    const std::vector<SlotPhrase>& slot_phrases) {
    // The names an input goes by, in their words' order: its symbol and the
    // names its documented questions write; and the opening of its meaning
    // before what qualifies it ("reliability" of "reliability of each
    // component").
    std::vector<std::vector<std::string>> input_names;
    std::vector<TermSet> openings;
    for (const pack::InputSpec& input : spec.inputs) {
        input_names.push_back(split_texts(unicode::to_lower(input.symbol), '_'));
        openings.push_back(meaning_opening(input.meaning));
    }
    for (const SlotPhrase& phrase : slot_phrases)
        input_names.push_back(phrase.words);
    // A name of two words or more that opens a longer one ("service level"
    // of "service level target") is that one written short; one word is no
    // name of a longer one it opens ("server" of "server cost"). The terms
    // of every opening are taken once: each result's every name is weighed
    // against them.
    std::vector<std::vector<TermSet>> name_openings;
    for (const std::vector<std::string>& name : input_names) {
        std::vector<TermSet>& by_length = name_openings.emplace_back();
        for (std::size_t words = 1; words <= name.size(); ++words)
            by_length.push_back(name_terms({name.begin(), name.begin() + static_cast<std::ptrdiff_t>(words)}));
    }
    const auto an_input_name = [&](const TermSet& whole) {
        return std::ranges::any_of(name_openings, [&](const std::vector<TermSet>& by_length) {
            if (by_length.empty()) return whole.empty();
            const std::size_t words = std::min(whole.size(), by_length.size());
            if (words == 0) return false;
            return (whole.size() >= 2 || words == by_length.size()) && by_length[words - 1] == whole;
        });
    };
    ResultNames names;
    for (const pack::OutputSpec& output : spec.outputs) {
        // A result solved for from the others ("L = lambda W") is an input too.
        if (std::ranges::find(spec.inputs, output.symbol, &pack::InputSpec::symbol) !=
            spec.inputs.end())
            continue;
        // A result meant only as the letter an input's meaning gives that
        // input ("lambda" beside "constant failure rate lambda") hands the
        // input back, and whatever it is called names that input.
        if (const std::string meant = unicode::to_lower(unicode::trim_white_space(output.meaning.view()));
            !meant.empty() && meant.find(' ') == std::string::npos &&
            std::ranges::any_of(spec.inputs, [&](const pack::InputSpec& input) {
                const std::vector<std::string> words = split_texts(unicode::to_lower(input.meaning), ' ');
                return std::ranges::find(words, meant) != words.end();
            }))
            continue;
        const TermSet symbol = name_terms(split_texts(unicode::to_lower(output.symbol), '_'));
        // "forecast" opens the meaning of the first period's forecast given
        // ("forecast for period 1") and is no name of it, which the model
        // calls the initial forecast; a result called so by its symbol and
        // its meaning alike ("forecast for the next period") is named by it.
        const bool called_so_alike = symbol == meaning_opening(output.meaning.view());
        const auto add = [&](TermSet terms) {
            if (terms.empty()) return;
            names.own_only.push_back(
                !an_input_name(terms) &&
                ((called_so_alike && terms == symbol) || std::ranges::find(openings, terms) == openings.end()));
            names.results.push_back(std::move(terms));
        };
        add(symbol);
        for (const std::vector<std::string>& name : meaning_names(before_formula(output.meaning.view())))
            add(name_terms(name));
        for (std::vector<std::string>& name : written_result_names(output.meaning.view())) {
            const TermSet terms = name_terms(name);
            if (std::ranges::any_of(name, [](const std::string& word) {
                    return is_stop_word(word) && !is_article(word);
                }))
                names.joined_names.push_back(terms);
            // "annual holding cost" opens the holding rate's meaning too: the
            // input's name as well, it is read as the input's.
            else if (an_input_name(terms) || std::ranges::find(openings, terms) != openings.end())
                continue;
            names.written_names.push_back(std::move(name));
        }
    }
    std::vector<TermSet> numbered_results;
    for (const pack::OutputSpec& output : spec.outputs)
        if (TermSet numbered = numbered_name(output.meaning.view()); !numbered.empty())
            numbered_results.push_back(std::move(numbered));
    for (const pack::InputSpec& input : spec.inputs) {
        const TermSet numbered = numbered_name(input.meaning);
        names.first_period.push_back(!numbered.empty() &&
                                     std::ranges::find(numbered_results, numbered) != numbered_results.end());
        names.measures.push_back(counted_in(input.meaning));
        std::vector<TermSet>& written = names.input_written.emplace_back();
        for (const std::vector<std::string>& name : written_result_names(input.meaning))
            written.push_back(name_terms(name));
    }
    return names;
}

bool names_own_result(const TermSet& written, const TermSet& own, const ResultNames& results,
                      const InputNames& names) {
    const auto holds = [](const TermSet& in, const TermSet& whole) {
        return std::ranges::all_of(whole, [&](const std::string& term) { return in.contains(term); });
    };
    // "holding cost per year": every word of it names an input too, yet
    // written whole and alone it is the annual holding cost's name, longer
    // than any the holding cost goes by.
    const auto a_result_name = [&](std::size_t r) {
        const TermSet& whole = results.results[r];
        return holds(written, whole) &&
               (std::ranges::any_of(whole, [&](const std::string& term) { return !names.known.contains(term); }) ||
                (results.own_only[r] && whole.size() == written.size()));
    };
    std::size_t result = 0;
    bool said_right_before = false;
    for (std::size_t r = 0; r < results.results.size(); ++r)
        if (results.results[r].size() >= result && a_result_name(r)) {
            const bool own_holds = holds(own, results.results[r]);
            said_right_before = results.results[r].size() == result ? said_right_before || own_holds : own_holds;
            result = results.results[r].size();
        }
    if (result == 0) return false;
    // "cycle service level of reorder point 120": the result is named
    // before the "of", the input right before the value. An input's name as
    // long as the result's reads two ways and is left unread all the same.
    return std::ranges::none_of(names.inputs, [&](const ValueName& input) {
        return whole_name_written(written, input) > result ||
               (!said_right_before && writes_whole_name(own, input));
    });
}

namespace {

// The words an "=", ":" or verb of being closes before the value at
// `first`, last first, back to a mark or a number, articles left out: "the"
// is written or not in either. Empty where no such mark closes them.
std::vector<std::string> closed_words_before(const QuestionTokens& tokens, std::size_t first) {
    static constexpr std::array<std::string_view, 6> CLOSING = {"=", ":", "is", "are", "was", "were"};
    constexpr std::size_t MOST_WORDS = 12;
    std::size_t k = first;
    while (k > 0 && is_currency_sign(tokens[k - 1]))
        --k;
    if (k == 0 || std::ranges::find(CLOSING, tokens[k - 1].lower) == CLOSING.end()) return {};
    --k;
    std::vector<std::string> before;
    for (; k > 0 && tokens[k - 1].kind == TokenKind::Word && before.size() < MOST_WORDS; --k) {
        std::vector<std::string> pieces = phrase_words(tokens[k - 1].lower);
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            if (!is_article(*piece)) before.push_back(std::move(*piece));
    }
    return before;
}

// Of `before` (as closed_words_before gives it), the whole name read back
// through the function words that join a name, an owner's "'s" left off,
// as terms.
TermSet joined_terms(std::vector<std::string> before) {
    static constexpr std::array<std::string_view, 10> JOINING = {"of",   "per", "in",    "during", "over",
                                                                "between", "from", "for", "every", "each"};
    std::vector<std::string> whole;
    for (std::string& word : before) {
        if (word.ends_with("'s")) {
            word.resize(word.size() - 2);
        } else if (is_stop_word(word) || is_value_neutral(word)) {
            if (std::ranges::find(JOINING, word) == JOINING.end()) break;
            continue;
        }
        whole.push_back(std::move(word));
    }
    return name_terms(whole);
}

}  // namespace

TermSet joined_name_before(const QuestionTokens& tokens, std::size_t first) {
    return joined_terms(closed_words_before(tokens, first));
}

SortedName sorted_name(const TermSet& terms) {
    SortedName name(terms.begin(), terms.end());
    std::ranges::sort(name);
    return name;
}

void add_quantity_names(QuantityNames& names, const pack::OutputSpec& output) {
    for (const std::vector<std::string>& name : written_result_names(output.meaning.view()))
        if (const TermSet terms = name_terms(name); terms.size() >= 2)
            names[sorted_name(terms)].push_back(output.symbol);
}

std::optional<std::size_t> input_written_whole(const TermSet& joined, const ResultNames& results) {
    if (joined.size() < 2) return std::nullopt;
    std::optional<std::size_t> named;
    for (std::size_t i = 0; i < results.input_written.size(); ++i)
        if (std::ranges::find(results.input_written[i], joined) != results.input_written[i].end()) {
            if (named) return std::nullopt;
            named = i;
        }
    return named;
}

bool names_no_own_input(const QuestionTokens& tokens, std::size_t first, const QuantityNames& quantities,
                        const InputNames& names, const pack::ProcedureSpec& spec) {
    const std::vector<std::string> before = closed_words_before(tokens, first);
    const TermSet joined = joined_terms(before);
    if (joined.size() < 2) return false;
    const auto quantity = quantities.find(sorted_name(joined));
    if (quantity == quantities.end()) return false;
    if (std::ranges::any_of(quantity->second, [&](const std::string& symbol) {
            return std::ranges::find(spec.inputs, symbol, &pack::InputSpec::symbol) != spec.inputs.end();
        }))
        return false;
    // "economic order quantity = 300" beside an order quantity: the words
    // right before the mark write an input's whole name of two words or
    // more, and those before them only say which one it is.
    const auto ends_with_whole = [&](const ValueName& input) {
        return std::ranges::any_of(input.wholes, [&](const TermSet& whole) {
            if (whole.size() < 2 || whole.size() >= before.size()) return false;
            TermSet last;
            for (std::size_t w = 0; w < whole.size(); ++w)
                if (!is_stop_word(before[w])) insert_term(last, normalize_term(before[w]));
            return last == whole;
        });
    };
    return std::ranges::none_of(names.inputs, [&](const ValueName& input) {
        return ends_with_whole(input) || std::ranges::all_of(joined, [&](const std::string& term) {
            return input.name.contains(term) || input.per.contains(term) || input.base.contains(term);
        });
    });
}

bool closes_result_name(const QuestionTokens& tokens, std::size_t first, const ResultNames& results,
                        const InputNames& names, bool one_period) {
    std::vector<std::string> before = closed_words_before(tokens, first);
    if (before.empty()) return false;
    const TermSet written = written_name_terms(tokens, first);
    const auto longest_input = [&](const TermSet& name) {
        std::size_t most = 0;
        for (const ValueName& input : names.inputs)
            most = std::max(most, whole_name_written(name, input));
        return most;
    };
    for (const std::vector<std::string>& name : results.written_names) {
        std::vector<std::string_view> words;
        for (const std::string& word : name)
            if (!is_article(word)) words.push_back(word);
        if (words.size() > before.size() || !std::equal(words.rbegin(), words.rend(), before.begin()))
            continue;
        TermSet span = name_terms(name);
        const std::size_t long_as = span.size();
        span.insert(written.begin(), written.end());
        if (longest_input(span) < long_as) return true;
    }
    // Written in other words ("the forecast for the last period" beside
    // "forecasts for periods 1, ..., n + 1"), the whole name, read back
    // through the function words that join a name, holds a result's name
    // joined so, and one as long as any input's it holds: read two ways,
    // it is not read as the input ("forecast for period 1" is named so too).
    // A name written whole as an input's is that input's.
    const TermSet whole_terms = joined_terms(std::move(before));
    const auto an_input_writes = [&](const TermSet& joined) {
        for (std::size_t i = 0; i < results.input_written.size(); ++i)
            if (first_of_results(results, i) &&
                std::ranges::find(results.input_written[i], joined) != results.input_written[i].end())
                return true;
        return false;
    };
    std::size_t result = 0;
    for (const TermSet& joined : results.joined_names)
        if (joined.size() > result && !(one_period && an_input_writes(joined)) &&
            std::ranges::all_of(joined, [&](const std::string& term) { return whole_terms.contains(term); }))
            result = joined.size();
    return result >= 2 && longest_input(whole_terms) <= result &&
           std::ranges::none_of(names.inputs, [&](const ValueName& input) {
               return std::ranges::find(input.wholes, whole_terms) != input.wholes.end();
           });
}

bool first_of_results(const ResultNames& results, std::size_t i) {
    return i < results.first_period.size() && results.first_period[i];
}

bool names_only_measure(const TermSet& written, const ResultNames& results, std::size_t i) {
    return i < results.measures.size() && !written.empty() && !results.measures[i].empty() &&
           std::ranges::all_of(written, [&](const std::string& term) {
               return results.measures[i].contains(term);
           });
}

}  // namespace ko::ask
