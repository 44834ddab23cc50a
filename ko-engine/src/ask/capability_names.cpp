#include "ask/capability_names.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <optional>
#include <span>
#include <string_view>

#include "ask/distinction_checks.h"
#include "ask/number_words.h"
#include "ask/terms.h"
#include "ask/word_classes.h"
#include "unicode/case_mapping.h"

namespace ko::ask {

namespace {

// Marks that only separate or enclose a name; "/" and "-" are part of one.
bool is_punctuation(const QuestionToken& token) {
    return token.kind == TokenKind::Symbol && token.text.size() == 1 &&
           std::string_view(",.;:?!()[]\"'").find(token.text[0]) != std::string_view::npos;
}

// A token as names are compared: words by their term, so "queues" is "queue".
std::optional<std::string> compared(const QuestionToken& token) {
    if (is_punctuation(token)) return std::nullopt;
    if (token.kind == TokenKind::Word) return normalize_term(token.lower);
    return token.lower;
}

std::vector<std::string> compared_tokens(const QuestionTokens& tokens, std::size_t first,
                                         std::size_t end) {
    std::vector<std::string> out;
    for (std::size_t k = first; k < end; ++k)
        if (std::optional<std::string> c = compared(tokens[k])) out.push_back(std::move(*c));
    return out;
}

// Whether a text is one glyph: a letter, or digits.
bool is_glyph(std::string_view text) {
    if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'z') return true;
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The glyphs a token writes a notation with: each letter of a word of
// letters and digits and each run of its digits ("mm1k": m, m, 1, k), or a
// whole number written with digits; none for any other token. Single glyphs
// joined by hyphens ("m-m") are each a glyph; glyphs joined by a hyphen to a
// word ("MM1-queue", "m-m-1-queue") are those before it.
std::vector<std::string> token_glyphs(const QuestionToken& token, bool& hyphened) {
    hyphened = false;
    std::string_view text = token.lower;
    if (token.kind == TokenKind::Word) {
        if (const std::size_t hyphen = text.find('-'); hyphen != std::string_view::npos) {
            std::vector<std::string> pieces = split_texts(token.lower, '-');
            const auto word = std::ranges::find_if_not(pieces, is_glyph);
            hyphened = word != pieces.end();
            if (word != pieces.begin()) {
                pieces.erase(word, pieces.end());
                return pieces;
            }
            text = text.substr(0, hyphen);
        }
    } else if (token.kind != TokenKind::Number) {
        return {};
    }
    std::vector<std::string> glyphs;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'a' && c <= 'z')) return {};
        if (token.kind == TokenKind::Number && !digit) return {};
        const bool after_digit = k > 0 && text[k - 1] >= '0' && text[k - 1] <= '9';
        if (digit && after_digit)
            glyphs.back() += c;
        else
            glyphs.emplace_back(1, c);
    }
    return glyphs;
}

// Whether a token ends, or begins, in a single glyph of its own ("1", "K",
// "M-M", "K-queue").
bool ends_in_glyph(const QuestionToken& token) {
    const std::size_t hyphen = token.lower.rfind('-');
    return (token.kind == TokenKind::Word || token.kind == TokenKind::Number) &&
           is_glyph(hyphen == std::string::npos ? token.lower : token.lower.substr(hyphen + 1));
}
bool begins_in_glyph(const QuestionToken& token) {
    return (token.kind == TokenKind::Word || token.kind == TokenKind::Number) &&
           is_glyph(token.lower.substr(0, token.lower.find('-')));
}

// One glyph as written in the question, with the token that writes it.
struct WrittenGlyph {
    std::string text;
    std::size_t token = 0;
};

// The glyphs written from token `at` on, in tokens glued together or joined
// by "/" with or without spaces ("M/M/1", "MM1", "M / M / 1") or by hyphens
// ("M-M-1"), as far as they go; `last` is the last token. Empty where `at`
// writes no glyph.
std::vector<WrittenGlyph> written_glyphs(const QuestionTokens& tokens, std::size_t at,
                                         std::size_t& last) {
    std::vector<WrittenGlyph> written;
    bool hyphened = false;
    char joint = 0;  // one notation is joined one way: "/" or "-"
    for (std::size_t k = at;;) {
        const std::vector<std::string> glyphs = token_glyphs(tokens[k], hyphened);
        if (glyphs.empty()) break;
        if (glyphs.size() > 1 && tokens[k].lower.find('-') != std::string::npos) joint = '-';
        for (const std::string& glyph : glyphs)
            written.push_back({glyph, k});
        last = k;
        if (hyphened) break;
        bool next_hyphened = false;
        // A hyphen joins single glyphs only ("M-M-1"), not a word ("M/M/1-queue").
        const auto joins = [&](const QuestionToken& mark) {
            if (mark.text == "/") return joint != '-';
            return mark.text == "-" && joint != '/' && !mark.spaced && !tokens[k + 2].spaced &&
                   ends_in_glyph(tokens[k]) && begins_in_glyph(tokens[k + 2]);
        };
        if (k + 2 < tokens.size() && joins(tokens[k + 1]) &&
            !token_glyphs(tokens[k + 2], next_hyphened).empty()) {
            joint = tokens[k + 1].text[0];
            k += 2;
        } else if (k + 1 < tokens.size() && !tokens[k + 1].spaced &&
                   !token_glyphs(tokens[k + 1], next_hyphened).empty())
            k += 1;
        else
            break;
    }
    return written;
}

// The input a letter of a notation stands for: the one whole-number input
// whose meaning writes the letter as a word ("number of servers c").
std::string input_of_letter(const pack::ProcedureSpec& spec, std::string_view letter) {
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') return {};
    std::string found;
    for (const pack::InputSpec& input : spec.inputs) {
        if (input.type != "integer") continue;
        const QuestionTokens meaning = tokenize_question(input.meaning);
        if (std::ranges::none_of(meaning, [&](const QuestionToken& t) {
                return t.kind == TokenKind::Word && t.lower == letter;
            }))
            continue;
        if (!found.empty()) return {};
        found = input.symbol;
    }
    return found;
}

// The notation a text writes as one glued run with a digit or a "/"
// ("M/M/1", "M/M/c", "mm1k"), compared by its glyphs.
void add_notations(std::vector<CapabilityName>& names, const pack::ProcedureSpec& spec,
                   std::string_view text) {
    const QuestionTokens tokens = tokenize_question(text);
    for (std::size_t first = 0; first < tokens.size();) {
        std::size_t last = first;
        while (last + 1 < tokens.size() && !tokens[last + 1].spaced)
            ++last;
        const auto run = std::span(tokens).subspan(first, last - first + 1);
        const bool notation = std::ranges::any_of(run, [](const QuestionToken& t) {
            return t.text == "/" ||
                   std::ranges::any_of(t.lower, [](char c) { return c >= '0' && c <= '9'; });
        });
        CapabilityName name;
        name.key = spec.key;
        bool glyphs_only = true;
        for (const QuestionToken& token : run) {
            if (std::optional<std::string> c = compared(token))
                name.tokens.push_back(std::move(*c));
            if (token.text == "/") continue;
            bool hyphened = false;
            const std::vector<std::string> glyphs = token_glyphs(token, hyphened);
            glyphs_only = glyphs_only && !glyphs.empty() && !hyphened;
            name.glyphs.insert(name.glyphs.end(), glyphs.begin(), glyphs.end());
        }
        for (const std::string& glyph : name.glyphs)
            name.fills.push_back(input_of_letter(spec, glyph));
        if (notation && glyphs_only && name.glyphs.size() > 1) names.push_back(std::move(name));
        first = last + 1;
    }
}

// A letter of a notation no input's meaning writes stands for the input
// another notation of the capability has at its place, the rest alike
// ("s" of "M/M/s" for the "c" of "M/M/c").
void align_letters(std::vector<CapabilityName>& names) {
    for (CapabilityName& name : names)
        for (std::size_t g = 0; g < name.glyphs.size(); ++g) {
            if (!name.fills[g].empty() || name.glyphs[g][0] < 'a') continue;
            for (const CapabilityName& other : names) {
                if (other.glyphs.size() != name.glyphs.size() || other.fills[g].empty()) continue;
                bool alike = true;
                for (std::size_t h = 0; h < name.glyphs.size() && alike; ++h)
                    alike = h == g || other.glyphs[h] == name.glyphs[h];
                if (alike) name.fills[g] = other.fills[g];
            }
        }
}

CapabilityName plain_name(std::vector<std::string> tokens, const std::string& key) {
    CapabilityName name;
    name.tokens = std::move(tokens);
    name.key = key;
    return name;
}

// The writings of one procedure's name: whole, without a parenthesis that
// only gives its abbreviation, that abbreviation ("EOQ", "SPT") and any
// keyword the name writes in capitals ("DPMO"), and its notations.
std::vector<CapabilityName> names_of(const pack::ProcedureSpec& spec) {
    std::vector<CapabilityName> names;
    const QuestionTokens tokens = tokenize_question(spec.name.view());
    names.push_back(plain_name(compared_tokens(tokens, 0, tokens.size()), spec.key));

    const auto open = std::ranges::find(tokens, std::string("("), &QuestionToken::text);
    if (open != tokens.end() && open + 2 < tokens.end() && (open + 2)->text == ")" &&
        (open + 1)->kind == TokenKind::Word && is_capital_form((open + 1)->text)) {
        const auto at = static_cast<std::size_t>(open - tokens.begin());
        std::vector<std::string> shorter = compared_tokens(tokens, 0, at);
        for (std::string& t : compared_tokens(tokens, at + 3, tokens.size()))
            shorter.push_back(std::move(t));
        names.push_back(plain_name(std::move(shorter), spec.key));
    }
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind != TokenKind::Word || !is_capital_form(tokens[t].text)) continue;
        const bool enclosed = t > 0 && t + 1 < tokens.size() && tokens[t - 1].text == "(" &&
                              tokens[t + 1].text == ")";
        if (enclosed || std::ranges::find(spec.keywords, tokens[t].lower) != spec.keywords.end())
            names.push_back(plain_name({normalize_term(tokens[t].lower)}, spec.key));
    }

    add_notations(names, spec, spec.name.view());
    for (const std::string& keyword : spec.keywords)
        add_notations(names, spec, keyword);
    align_letters(names);
    std::erase_if(names, [](const CapabilityName& n) { return n.tokens.empty(); });
    return names;
}

// Whether a name may begin at token `at`: not glued to a token that would
// make it part of a longer writing ("M/M/1" of "M/M/1/K"). A hyphen before a
// word only joins the name to a word of its own ("M/M/1-queue").
bool is_joining_hyphen(const QuestionTokens& tokens, std::size_t at) {
    return at + 1 < tokens.size() && tokens[at].text == "-" &&
           tokens[at + 1].kind == TokenKind::Word;
}
bool starts_apart(const QuestionTokens& tokens, std::size_t at) {
    return at == 0 || tokens[at].spaced || is_punctuation(tokens[at - 1]) ||
           (tokens[at - 1].text == "-" && tokens[at].kind == TokenKind::Word);
}
bool ends_apart(const QuestionTokens& tokens, std::size_t last) {
    return last + 1 >= tokens.size() || tokens[last + 1].spaced ||
           is_punctuation(tokens[last + 1]) || is_joining_hyphen(tokens, last + 1);
}

// A keyword written right before its value ("safety stock = 20", "reorder
// point of 650", "SS 100") names that value, not a capability.
bool names_a_value(const QuestionTokens& tokens, std::size_t last) {
    std::size_t k = last + 1;
    // After "=" whatever is written is a value, read or not ("takt time = ln (10)").
    if (k < tokens.size() && tokens[k].text == "=") return true;
    if (k < tokens.size() && (tokens[k].text == ":" ||
                              tokens[k].lower == "is" || tokens[k].lower == "of" ||
                              tokens[k].lower == "was" || tokens[k].lower == "equals"))
        ++k;
    while (k < tokens.size() && (tokens[k].text == "$" || tokens[k].text == "-"))
        ++k;
    return k < tokens.size() && (tokens[k].kind == TokenKind::Number || tokens[k].text == "[");
}

// "by the RPW method", "using the SPT rule": initials naming the way a
// thing is worked out, by the noun after them, name the capability that
// works so.
bool names_way_of_working(const QuestionTokens& tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 6> WAYS = {"method", "rule", "heuristic",
                                                             "technique", "approach", "procedure"};
    return at + 1 < tokens.size() && tokens[at + 1].kind == TokenKind::Word && in_table(WAYS, tokens[at + 1].lower);
}

// Initials stand for a capability only as what the question is about: at
// the head of a sentence ("SS with ...?") or asked for ("What is the SS?"),
// never inside a phrase ("demand during LT").
bool is_subject(const QuestionTokens& tokens, std::size_t at) {
    std::size_t k = at;
    while (k > 0 && (tokens[k - 1].lower == "the" || tokens[k - 1].lower == "a" ||
                     tokens[k - 1].lower == "an"))
        --k;
    if (k == 0 || is_sentence_end(tokens[k - 1]) || tokens[k - 1].text == ":") return true;
    const std::string& before = tokens[k - 1].lower;
    return in_table(QUESTION_WORDS, before) || before == "is" || before == "for" ||
           names_way_of_working(tokens, at);
}

// Initials that open a noun phrase ("LT demand") qualify its noun; as a
// subject they stand alone or open a clause ("SS with ...", "SS?").
bool stands_alone(const QuestionTokens& tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 10> OPENERS = {
        "with", "for", "if", "when", "where", "given", "of", "is", "at", "and"};
    if (at + 1 >= tokens.size() || tokens[at + 1].kind != TokenKind::Word) return true;
    return std::ranges::find(OPENERS, tokens[at + 1].lower) != OPENERS.end() ||
           names_way_of_working(tokens, at);
}

// Initials that open a phrase of nothing but words of their capability's
// own name ("RPW line balancing:", "RPW balancing with ...") name it as the
// whole name would.
bool head_own_name(const QuestionTokens& tokens, std::size_t at, const CapabilityName& name) {
    std::size_t k = at + 1;
    for (; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k) {
        const std::optional<std::string> c = compared(tokens[k]);
        if (!c || std::ranges::find(name.name_words, *c) == name.name_words.end()) break;
    }
    return k > at + 1 && (k == tokens.size() || tokens[k].kind != TokenKind::Word ||
                          stands_alone(tokens, k - 1));
}

// Initials in small letters ("ss") are an abbreviation only where they open
// a clause of their own, asked about ("What is the ss?") or followed by
// what it is given ("ss with ...", "ss for ..."): elsewhere they are a word.
bool opens_in_small_letters(const QuestionTokens& tokens, std::size_t at) {
    static constexpr std::array<std::string_view, 6> OPENERS = {"with", "for",   "if",
                                                                "when", "where", "given"};
    const QuestionToken& token = tokens[at];
    if (token.kind != TokenKind::Word || token.text != token.lower || is_stop_word(token.lower))
        return false;
    if (at + 1 >= tokens.size()) return false;
    const QuestionToken& next = tokens[at + 1];
    return next.text == "?" || (next.kind == TokenKind::Word && in_table(OPENERS, next.lower));
}

// The name written from token `at`, or nothing.
std::optional<NamedCapability> written_at(const QuestionTokens& tokens, std::size_t at,
                                          const CapabilityName& name) {
    NamedCapability named;
    named.key = name.key;
    named.first = named.last = at;
    if (name.capitals) {
        if (!(is_capital_form(tokens[at].text) || opens_in_small_letters(tokens, at)) ||
            tokens[at].lower != name.tokens.front() || !ends_apart(tokens, at) ||
            names_a_value(tokens, at) || !is_subject(tokens, at) ||
            !(stands_alone(tokens, at) || head_own_name(tokens, at, name)))
            return std::nullopt;
        return named;
    }
    std::size_t k = at;
    for (std::size_t n = 0; n < name.tokens.size(); ++n, ++k) {
        while (n > 0 && k < tokens.size() &&
               (is_punctuation(tokens[k]) || (is_joining_hyphen(tokens, k) && !tokens[k].spaced)))
            ++k;
        if (k >= tokens.size()) return std::nullopt;
        const std::optional<std::string> c = compared(tokens[k]);
        if (!c || *c != name.tokens[n]) return std::nullopt;
    }
    named.last = k - 1;
    // A name that opens a bracket of its own ("... point (normal demand)")
    // is written through its closing one.
    std::ptrdiff_t open = 0;
    for (std::size_t t = at; t <= named.last; ++t)
        open += tokens[t].text == "(" ? 1 : tokens[t].text == ")" ? -1 : 0;
    if (open > 0 && named.last + 1 < tokens.size() && tokens[named.last + 1].text == ")")
        ++named.last;
    if (!ends_apart(tokens, named.last)) return std::nullopt;
    if (name.writing == NameWriting::Keyword && names_a_value(tokens, named.last))
        return std::nullopt;
    return named;
}

// The notation written as the glyphs `written` (through token `last`), or
// nothing: each glyph the notation's own, or a whole number where its
// letter stands for an input.
std::optional<NamedCapability> notation_written(const QuestionTokens& tokens,
                                                const std::vector<WrittenGlyph>& written,
                                                std::size_t last, const CapabilityName& name) {
    if (written.size() != name.glyphs.size() || !ends_apart(tokens, last)) return std::nullopt;
    NamedCapability named;
    named.key = name.key;
    named.first = written.front().token;
    named.last = last;
    for (std::size_t g = 0; g < written.size(); ++g) {
        const std::string& glyph = written[g].text;
        if (glyph == name.glyphs[g]) {
            if (!name.fills[g].empty()) named.letters.emplace_back(glyph, name.fills[g]);
            continue;
        }
        const bool count =
            glyph[0] != '0' && glyph.size() <= 6 && glyph[0] >= '0' && glyph[0] <= '9';
        if (name.fills[g].empty() || !count) return std::nullopt;
        named.fills.push_back({name.fills[g], written[g].token, std::stod(glyph)});
    }
    return named;
}

// Whether `inner` is written within `outer` in order, other tokens between.
bool written_within(const std::vector<std::string>& inner, const std::vector<std::string>& outer) {
    auto at = outer.begin();
    for (const std::string& token : inner) {
        at = std::find(at, outer.end(), token);
        if (at == outer.end()) return false;
        ++at;
    }
    return true;
}

// Whether `phrase` is written as one run within `text`.
bool written_as_run(const std::vector<std::string>& phrase, const std::vector<std::string>& text) {
    return !std::ranges::search(text, phrase).empty();
}

std::vector<std::string> compared_text(std::string_view text) {
    const QuestionTokens tokens = tokenize_question(text);
    return compared_tokens(tokens, 0, tokens.size());
}

// The words a keyword is made of, when every one is a plain word.
std::optional<std::vector<std::string>> plain_words(std::string_view keyword) {
    const QuestionTokens tokens = tokenize_question(keyword);
    std::vector<std::string> words;
    for (const QuestionToken& token : tokens) {
        if (token.kind != TokenKind::Word) return std::nullopt;
        words.push_back(token.lower);
    }
    return words;
}

// The writings a user types for a keyword beside the keyword itself: its
// first word written solid ("multiproduct" of "multi-product break-even")
// and, for the capability's first keyword, its initials ("SS").
std::vector<CapabilityName> written_forms(const pack::ProcedureSpec& spec) {
    std::vector<CapabilityName> forms;
    for (const std::string& keyword : spec.keywords) {
        const std::optional<std::vector<std::string>> words = plain_words(keyword);
        if (!words || words->size() < 2 || words->front().find('-') == std::string::npos)
            continue;
        std::string solid;
        for (char c : words->front())
            if (c != '-') solid += c;
        CapabilityName form = plain_name({normalize_term(solid)}, spec.key);
        form.writing = NameWriting::Keyword;
        forms.push_back(std::move(form));
    }
    if (spec.keywords.empty()) return forms;
    const std::optional<std::vector<std::string>> words = plain_words(spec.keywords.front());
    if (words && words->size() >= 2 &&
        std::ranges::all_of(*words, [](const std::string& w) {
            return std::ranges::all_of(w, [](char c) { return c >= 'a' && c <= 'z'; });
        })) {
        std::string initials;
        for (const std::string& w : *words) initials += w.front();
        CapabilityName form = plain_name({initials}, spec.key);
        form.writing = NameWriting::Keyword;
        form.capitals = true;
        const QuestionTokens name = tokenize_question(spec.name.view());
        form.name_words = compared_tokens(name, 0, name.size());
        forms.push_back(std::move(form));
    }
    return forms;
}

// The texts that describe a capability: its name and what its inputs and
// results mean. A keyword written in another capability's texts ("reorder
// point", a result of safety stock) is that one's quantity as much as this
// one's name, so it names neither.
std::vector<std::vector<std::string>> described_texts(const pack::ProcedureSpec& spec) {
    std::vector<std::vector<std::string>> texts{compared_text(spec.name.view())};
    for (const pack::InputSpec& input : spec.inputs) texts.push_back(compared_text(input.meaning));
    for (const pack::OutputSpec& output : spec.outputs)
        texts.push_back(compared_text(output.meaning.view()));
    return texts;
}

// The names of a capability's results as words ("learning rate").
std::vector<std::vector<std::string>> result_names(const pack::ProcedureSpec& spec) {
    std::vector<std::vector<std::string>> names;
    for (const pack::OutputSpec& output : spec.outputs) {
        std::vector<std::string> words;
        for (const std::string& word : split_texts(output.symbol, '_'))
            words.push_back(normalize_term(word));
        names.push_back(std::move(words));
    }
    return names;
}

// A keyword that only asks for a result another capability gives too
// ("estimate the learning rate"): the words before that result's name are
// none of the capability's own name, so it asks for the result and names
// no one capability. "EDD sequence" still names its own.
bool only_asks_for(const std::vector<std::string>& keyword, const std::vector<std::string>& own,
                   const std::vector<std::string>& result) {
    if (result.empty() || keyword.size() <= result.size() ||
        !std::equal(result.begin(), result.end(), keyword.end() - result.size()))
        return false;
    return std::none_of(keyword.begin(), keyword.end() - result.size(),
                        [&](const std::string& w) { return std::ranges::find(own, w) != own.end(); });
}

std::vector<std::string> input_symbols(const pack::ProcedureSpec& spec) {
    std::vector<std::string> symbols;
    for (const pack::InputSpec& input : spec.inputs) symbols.push_back(input.symbol);
    std::ranges::sort(symbols);
    return symbols;
}

// Whether one of the longer capability's name or keyword writings holds a
// writing of the shorter one's, other tokens between ("M/M/1/K queue" holds
// "M/M/1 queue"). `longer_words` is every token of the longer one's writings:
// a name with a token outside it cannot be held.
bool holds_name(const std::vector<std::vector<std::string>>& shorter_names,
                const std::vector<std::vector<std::string>>& longer_names,
                const std::unordered_set<std::string>& longer_words) {
    return std::ranges::any_of(shorter_names, [&](const std::vector<std::string>& name) {
        if (!std::ranges::all_of(name, [&](const std::string& t) { return longer_words.contains(t); }))
            return false;
        return std::ranges::any_of(longer_names, [&](const std::vector<std::string>& other) {
            return other.size() > name.size() && written_within(name, other);
        });
    });
}

// Whether the wider capability takes all of the other's inputs and more.
bool takes_more(const std::vector<std::string>& inputs, const std::vector<std::string>& wider) {
    return wider.size() > inputs.size() && !inputs.empty() && std::ranges::includes(wider, inputs);
}

// Words that set the name written after them aside, longest first where one
// writing begins another ("forget about" before "forget").
constexpr std::array<std::array<std::string_view, 3>, 18> ASIDE_MARKERS = {{
    {"as", "opposed", "to"}, {"instead", "of"}, {"rather", "than"}, {"compared", "with"},
    {"compared", "to"},      {"other", "than"}, {"apart", "from"},  {"forget", "about"},
    {"never", "mind"},       {"unlike"},        {"not"},            {"forget"},
    {"besides"},             {"except"},        {"excluding"},      {"without"},
    {"neither"},             {"nor"}}};

std::size_t marker_size(const std::array<std::string_view, 3>& marker) {
    return static_cast<std::size_t>(std::ranges::count_if(marker, [](std::string_view w) { return !w.empty(); }));
}

bool is_determiner(const QuestionToken& token) {
    return token.lower == "the" || token.lower == "a" || token.lower == "an" ||
           token.lower == "this" || token.lower == "that";
}

// Words that open a clause setting the name after them aside.
bool sets_aside(const QuestionTokens& tokens, std::size_t at, std::size_t& marker) {
    std::size_t k = at;
    while (k > 0 && (is_determiner(tokens[k - 1]) || tokens[k - 1].text == "("))
        --k;
    for (const auto& words : ASIDE_MARKERS) {
        const std::size_t size = marker_size(words);
        if (k < size) continue;
        bool written = true;
        for (std::size_t w = 0; w < size && written; ++w)
            written = tokens[k - size + w].lower == words[w];
        if (!written) continue;
        marker = k - size;
        return true;
    }
    return false;
}

// A name its own clause denies and says nothing more of ("The EOQ is not
// what I need", "The EPQ won't do"): a verb right after it, negated, and no
// value stated after. `start` is where that clause begins, `until` its last
// token.
bool denied(const QuestionTokens& tokens, const NamedCapability& name, std::size_t clause_end,
            std::size_t& start, std::size_t& until) {
    static constexpr std::array<std::string_view, 13> VERBS = {
        "is", "are", "was", "were", "does", "do", "did", "will", "would", "can", "could", "should", "has"};
    static constexpr std::array<std::string_view, 10> DENYING = {
        "isnt", "arent", "wasnt", "doesnt", "dont", "didnt", "wont", "wouldnt", "cant", "shouldnt"};
    std::size_t k = name.last + 1;
    if (k >= clause_end || tokens[k].kind != TokenKind::Word) return false;
    const std::string verb = without_apostrophes(tokens[k].lower);
    if (std::ranges::find(DENYING, verb) == DENYING.end()) {
        if (std::ranges::find(VERBS, verb) == VERBS.end() || k + 1 >= clause_end) return false;
        ++k;
        if (tokens[k].lower != "not" && tokens[k].lower != "never") return false;
    }
    start = name.first;
    while (start > 0 && is_determiner(tokens[start - 1]))
        --start;
    for (std::size_t t = k + 1; t < clause_end; ++t)
        if (tokens[t].kind == TokenKind::Number || tokens[t].kind == TokenKind::List) return false;
    until = clause_end - 1;
    return true;
}

// Whether the words of [from, end) are written earlier in the question right
// before a value ("takt time = 10", "takt time of 10", "takt time 10").
bool names_a_value_written_before(const QuestionTokens& tokens, std::size_t from, std::size_t end) {
    std::vector<std::string_view> phrase;
    for (std::size_t k = from; k < end; ++k)
        if (tokens[k].kind == TokenKind::Word) phrase.push_back(tokens[k].lower);
    if (phrase.empty()) return false;
    const auto opens_value = [&](std::size_t k) {
        if (k < tokens.size() && (tokens[k].text == "=" || tokens[k].text == ":" || tokens[k].text == "of" ||
                                  tokens[k].lower == "is"))
            ++k;
        return k < tokens.size() && tokens[k].kind == TokenKind::Number;
    };
    for (std::size_t at = 0; at + phrase.size() <= from; ++at) {
        std::size_t w = 0;
        while (w < phrase.size() && tokens[at + w].kind == TokenKind::Word && tokens[at + w].lower == phrase[w])
            ++w;
        if (w == phrase.size() && opens_value(at + w)) return true;
    }
    return false;
}

// Whether only joining words stand between two names ("the EOQ, the EPQ or
// the ROP"), and whether one of them is a conjunction.
bool joined(const QuestionTokens& tokens, std::size_t from, std::size_t to, bool& conjunction) {
    conjunction = false;
    for (std::size_t t = from; t < to; ++t) {
        const std::string& w = tokens[t].lower;
        if (w == "and" || w == "or" || w == "nor") {
            conjunction = true;
        } else if (!(tokens[t].text == "," || tokens[t].text == "/" || is_determiner(tokens[t]))) {
            return false;
        }
    }
    return true;
}

// The clause around token `at`: from after the sentence end before it to the
// next one.
std::pair<std::size_t, std::size_t> clause_of(const QuestionTokens& tokens, std::size_t at) {
    std::size_t first = at;
    while (first > 0 && !is_sentence_end(tokens[first - 1]))
        --first;
    std::size_t end = at;
    while (end < tokens.size() && !is_sentence_end(tokens[end]))
        ++end;
    return {first, end};
}

// The sentence ends of the question in order: the clause of every name is
// found among them, not by walking a long sentence again for each name.
std::vector<std::size_t> sentence_ends(const QuestionTokens& tokens) {
    std::vector<std::size_t> ends;
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (is_sentence_end(tokens[k])) ends.push_back(k);
    return ends;
}

// The clause around token `at`, as clause_of finds it, by the ends of `sentence_ends`.
std::pair<std::size_t, std::size_t> clause_among(const std::vector<std::size_t>& ends,
                                                 std::size_t size, std::size_t at) {
    const auto next = std::ranges::lower_bound(ends, at);
    return {next == ends.begin() ? 0 : *std::prev(next) + 1, next == ends.end() ? size : *next};
}

bool identifies_in_clause(const QuestionTokens& tokens, std::size_t at,
                          std::pair<std::size_t, std::size_t> clause);

}  // namespace

bool identifies_question(const QuestionTokens& tokens, std::size_t at) {
    return identifies_in_clause(tokens, at, clause_of(tokens, at));
}

namespace {

bool identifies_in_clause(const QuestionTokens& tokens, std::size_t at,
                          std::pair<std::size_t, std::size_t> clause) {
    static constexpr std::array<std::string_view, 7> OPENING = {"this", "it",    "that", "use",
                                                                "model", "apply", "solve"};
    // "This isn't an EPQ problem", "That EPQ model does not apply", "This is
    // like an EPQ problem": a clause denying the name, or only likening the
    // question to it, says it is not that capability. A denial after a comma
    // is of what follows it ("It is EPQ, not EOQ").
    static constexpr std::array<std::string_view, 17> DENYING = {
        "not",   "no",   "never", "nor",    "neither", "isnt", "arent", "wasnt", "doesnt",
        "dont",  "didnt", "wont", "cant",   "cannot",  "shouldnt", "like", "unlike"};
    const auto [first, end] = clause;
    if (first >= tokens.size() || tokens[first].kind != TokenKind::Word ||
        !in_table(OPENING, tokens[first].lower))
        return false;
    // "This is for our M/M/1 class", "It is from the EOQ chapter": a name
    // after a word saying what the question is for or from qualifies that
    // other thing, and says nothing of which capability the question is.
    static constexpr std::array<std::string_view, 5> FOR_OR_FROM = {"for", "from", "in", "at", "during"};
    const bool subject = tokens[first].lower == "this" || tokens[first].lower == "it" ||
                         tokens[first].lower == "that";
    for (std::size_t k = first; k < end; ++k) {
        if (k > at && (tokens[k].text == "," || tokens[k].lower == "but")) break;
        if (tokens[k].kind == TokenKind::Word && in_table(DENYING, without_apostrophes(tokens[k].lower)))
            return false;
        if (subject && k < at && tokens[k].kind == TokenKind::Word && in_table(FOR_OR_FROM, tokens[k].lower))
            return false;
    }
    return true;
}

// A clause that states a value or asks something; one that does neither and
// says more than the name only mentions it.
bool states_or_asks(const QuestionTokens& tokens, const NamedCapability& name,
                    std::pair<std::size_t, std::size_t> clause) {
    const auto [first, end] = clause;
    if (end < tokens.size() && tokens[end].text == "?") return true;
    bool more = false;
    for (std::size_t k = first; k < end; ++k) {
        if (k >= name.first && k <= name.last) continue;  // "1" of "M/M/1" states nothing
        const QuestionToken& token = tokens[k];
        if (writes_a_value(token)) return true;
        if (token.kind != TokenKind::Word) continue;
        if (in_table(QUESTION_WORDS, token.lower)) return true;
        if (!is_stop_word(normalize_term(token.lower))) more = true;
    }
    return !more;
}

// Whether the clause naming it says something of the name ("The EOQ is a
// topic of its own") rather than only calls it, as a heading does.
bool says_of_it(const QuestionTokens& tokens, const NamedCapability& name,
                std::pair<std::size_t, std::size_t> clause) {
    static constexpr std::array<std::string_view, 9> VERBS = {
        "is", "are", "was", "were", "has", "have", "had", "does", "do"};
    const auto [first, end] = clause;
    for (std::size_t k = first; k < end; ++k)
        if ((k < name.first || k > name.last) && tokens[k].kind == TokenKind::Word &&
            std::ranges::find(VERBS, tokens[k].lower) != VERBS.end())
            return true;
    return false;
}

// Whether the clause naming it tells what someone did with it ("I tried
// the EPQ first", "My colleague computed the EOQ") rather than heads the
// question: a person is its subject before the name, and wants nothing of
// it ("I need the EPQ" asks for it).
bool tells_what_someone_did(const QuestionTokens& tokens, const NamedCapability& name,
                            std::pair<std::size_t, std::size_t> clause) {
    static constexpr std::array<std::string_view, 13> SUBJECTS = {
        "i",    "we",    "you",    "they", "he",    "she",   "ive",
        "weve", "youve", "theyve", "im",   "youre", "theyre"};
    static constexpr std::array<std::string_view, 6> POSSESSIVES = {"my",    "our", "your",
                                                                    "their", "his", "her"};
    static constexpr std::array<std::string_view, 14> WISHES = {
        "need",     "needs",  "want",    "wants",  "like",    "wish",       "require",
        "requires", "prefer", "prefers", "rather", "looking", "interested", "help"};
    const auto [first, end] = clause;
    bool subject = first < name.first && tokens[first].kind == TokenKind::Word &&
                   in_table(POSSESSIVES, tokens[first].lower);
    for (std::size_t k = first; k < end; ++k) {
        if (tokens[k].kind != TokenKind::Word || (k >= name.first && k <= name.last)) continue;
        const std::string word = without_apostrophes(tokens[k].lower);
        if (in_table(WISHES, word)) return false;
        subject = subject || (k < name.first && in_table(SUBJECTS, word));
    }
    return subject;
}

}  // namespace

CapabilityNames capability_names(const pack::EnginePack& pack) {
    std::map<std::vector<std::string>, std::vector<CapabilityName>> owners;
    std::map<std::string, std::vector<std::vector<std::string>>> writings_of;  // all, for `longer`
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> described;
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> results;
    std::map<std::string, std::vector<std::string>> own_words;
    std::set<std::string> known_words;
    for (const pack::ProcedureSpec& spec : pack.procedures) {
        std::vector<CapabilityName> names = names_of(spec);
        for (const std::string& keyword : spec.keywords) {
            CapabilityName name = plain_name(compared_text(keyword), spec.key);
            name.writing = NameWriting::Keyword;
            if (!name.tokens.empty()) names.push_back(std::move(name));
        }
        std::vector<std::vector<std::string>>& all = writings_of[spec.key];
        all.push_back(compared_text(spec.name.view()));
        for (const CapabilityName& name : names) all.push_back(name.tokens);
        for (CapabilityName& form : written_forms(spec)) names.push_back(std::move(form));
        described.emplace_back(spec.key, described_texts(spec));
        results.emplace_back(spec.key, result_names(spec));
        own_words[spec.key] = compared_text(spec.name.view());
        for (const std::string& word : question_words(tokenize_question(spec.name.view())))
            known_words.insert(word);
        for (const std::string& keyword : spec.keywords)
            for (const std::string& word : question_words(tokenize_question(keyword)))
                known_words.insert(word);
        for (const pack::InputSpec& input : spec.inputs) {
            known_words.insert(input.symbol);
            for (const std::string& word : question_words(tokenize_question(input.meaning)))
                known_words.insert(word);
        }
        for (CapabilityName& name : names) {
            std::vector<CapabilityName>& same = owners[name.tokens];
            if (std::ranges::none_of(same, [&](const CapabilityName& n) { return n.key == spec.key; }))
                same.push_back(std::move(name));
        }
    }
    // Each keyword is compared only with the texts that write its first word
    // and the results its last word ends: the model holds thousands of each.
    std::unordered_map<std::string, std::vector<std::size_t>> described_with;
    for (std::size_t i = 0; i < described.size(); ++i)
        for (const std::vector<std::string>& text : described[i].second)
            for (const std::string& word : text)
                if (std::vector<std::size_t>& at = described_with[word]; at.empty() || at.back() != i)
                    at.push_back(i);
    std::unordered_map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> results_ending;
    for (std::size_t i = 0; i < results.size(); ++i)
        for (std::size_t r = 0; r < results[i].second.size(); ++r)
            if (!results[i].second[r].empty()) results_ending[results[i].second[r].back()].emplace_back(i, r);
    const auto described_elsewhere = [&](const CapabilityName& name) {
        const auto with = described_with.find(name.tokens.front());
        return with != described_with.end() && std::ranges::any_of(with->second, [&](std::size_t i) {
                   return described[i].first != name.key &&
                          std::ranges::any_of(described[i].second, [&](const std::vector<std::string>& text) {
                              return written_as_run(name.tokens, text);
                          });
               });
    };
    const auto asks_for_anothers_result = [&](const CapabilityName& name) {
        const auto ending = results_ending.find(name.tokens.back());
        return ending != results_ending.end() && std::ranges::any_of(ending->second, [&](const auto& at) {
                   return results[at.first].first != name.key &&
                          only_asks_for(name.tokens, own_words[name.key], results[at.first].second[at.second]);
               });
    };
    CapabilityNames names;
    const auto share = [&](CapabilityName& name) {
        if (name.capitals || name.writing != NameWriting::Keyword) return;
        name.key.clear();
        const std::string first = name.tokens.front();
        names.shared[first].push_back(std::move(name));
    };
    for (auto& [tokens, writings] : owners) {
        if (tokens.empty()) continue;
        CapabilityName& name = writings.front();
        if (writings.size() != 1) {
            share(name);
            continue;
        }
        if (name.capitals && known_words.contains(tokens.front())) continue;
        if (name.writing == NameWriting::Keyword && !name.capitals &&
            (described_elsewhere(name) || asks_for_anothers_result(name))) {
            share(name);
            continue;
        }
        if (!name.glyphs.empty()) {
            const std::string first = name.glyphs.front();
            names.notations[first].push_back(std::move(name));
            continue;
        }
        const std::string first = name.capitals ? normalize_term(tokens.front()) : tokens.front();
        names.writings[first].push_back(std::move(name));
    }
    std::unordered_map<std::string, std::vector<std::string>> symbols;
    std::unordered_map<std::string, std::unordered_set<std::string>> words_of;
    for (const pack::ProcedureSpec& spec : pack.procedures) {
        symbols[spec.key] = input_symbols(spec);
        for (const std::vector<std::string>& writing : writings_of[spec.key])
            words_of[spec.key].insert(writing.begin(), writing.end());
    }
    for (const pack::ProcedureSpec& shorter : pack.procedures) {
        for (const pack::ProcedureSpec& longer : pack.procedures) {
            if (longer.key == shorter.key) continue;
            const bool held =
                holds_name(writings_of[shorter.key], writings_of[longer.key], words_of[longer.key]);
            if (held) names.longer[shorter.key].push_back(longer.key);
            if (held || takes_more(symbols[shorter.key], symbols[longer.key]))
                names.wider[shorter.key].push_back(longer.key);
        }
    }
    return names;
}

namespace {

// Whether a notation may begin at this token: its first glyph (a letter, or
// a run of digits) opens one. Cheap where written_glyphs is not, and asked of
// every word.
bool may_open_notation(const CapabilityNames& names, const QuestionToken& token) {
    const std::string_view text = token.lower;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty()) return false;
    std::size_t glyph = 1;
    if (digit(text[0]))
        while (glyph < text.size() && digit(text[glyph]))
            ++glyph;
    return names.notations.contains(std::string(text.substr(0, glyph)));
}

}  // namespace

std::vector<NamedCapability> named_capabilities(const CapabilityNames& names,
                                                const QuestionTokens& tokens) {
    std::vector<NamedCapability> spans;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        if (!starts_apart(tokens, at)) continue;
        // A word right after a value is that value's own ("0.2 MMs", "5
        // EOQs"): written in one word, it names no capability.
        const bool value_word = at > 0 && tokens[at - 1].kind == TokenKind::Number &&
                                tokens[at].kind == TokenKind::Word;
        if (may_open_notation(names, tokens[at])) {
            std::size_t last = at;
            const std::vector<WrittenGlyph> written = written_glyphs(tokens, at, last);
            if (!written.empty() && !(value_word && last == at))
                if (const auto found = names.notations.find(written.front().text);
                    found != names.notations.end())
                    for (const CapabilityName& name : found->second) {
                        std::optional<NamedCapability> named =
                            notation_written(tokens, written, last, name);
                        // "M/M/c" and "M/M/s" write one notation two ways.
                        if (named && std::ranges::none_of(spans, [&](const NamedCapability& s) {
                                return s.key == named->key && s.first == named->first &&
                                       s.last == named->last;
                            }))
                            spans.push_back(std::move(*named));
                    }
        }
        const std::optional<std::string> c = compared(tokens[at]);
        if (!c) continue;
        for (const auto* map : {&names.writings, &names.shared}) {
            const auto found = map->find(*c);
            if (found == map->end()) continue;
            for (const CapabilityName& name : found->second)
                if (std::optional<NamedCapability> named = written_at(tokens, at, name);
                    named && !(value_word && named->last == at)) {
                    named->shared = map == &names.shared;
                    spans.push_back(std::move(*named));
                }
        }
    }
    // The longest name written wins over one it holds or overlaps; a name of
    // one capability over a keyword several share.
    const auto beaten = [&](const NamedCapability& s) {
        return std::ranges::any_of(spans, [&](const NamedCapability& o) {
            if (o.first > s.last || s.first > o.last) return false;
            if (o.shared != s.shared) return s.shared;
            const bool holds = o.first <= s.first && s.last <= o.last;
            return o.last - o.first > s.last - s.first || (holds && !s.fills.empty() && o.fills.empty());
        });
    };
    std::vector<NamedCapability> named;
    for (const NamedCapability& span : spans)
        if (!beaten(span)) named.push_back(span);
    const std::vector<std::size_t> ends = sentence_ends(tokens);
    const auto clause = [&](const NamedCapability& n) {
        return clause_among(ends, tokens.size(), n.first);
    };
    for (NamedCapability& n : named) {
        n.context = sets_aside(tokens, n.first, n.aside);
        if (!n.context) n.context = denied(tokens, n, clause(n).second, n.aside, n.until);
        // "The cycle service level isn't correct anymore.": a later sentence
        // denying that a value still holds denies no capability; the name is
        // that quantity's, as in a sentence telling it changed.
        // "learning curve rate = 0.8. Forget the learning curve rate.": a
        // name bidden dropped where the question wrote the same words before
        // a value drops that value; the capability is not what it sets aside.
        if (n.context &&
            (n.until != NamedCapability::NONE || names_a_value_written_before(tokens, n.first, clause(n).second)) &&
            sentence_changes_value(tokens, n.first)) {
            n.names_changed = true;
            n.aside = n.until = NamedCapability::NONE;
        }
    }
    // The names listed with one set aside ("Unlike the EOQ, the EPQ and the
    // ROP, ...") are set aside with it, up to the last one a conjunction
    // joins: "Unlike the EOQ, EPQ with ..." still asks the EPQ. A list ending
    // in a name its clause denies ("The EOQ and the EPQ are not what I need")
    // is denied whole.
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (!named[i].context || named[i].aside == NamedCapability::NONE) continue;
        bool conjunction = false;
        if (named[i].until != NamedCapability::NONE) {
            for (std::size_t j = i; j > 0 && !named[j - 1].context &&
                                    joined(tokens, named[j - 1].last + 1, named[j].first, conjunction);
                 --j) {
                named[j - 1].context = true;
                named[j - 1].until = named[i].until;
                std::size_t start = named[j - 1].first;
                while (start > 0 && is_determiner(tokens[start - 1]))
                    --start;
                named[j - 1].aside = start;
            }
            continue;
        }
        std::size_t listed = i;
        for (std::size_t j = i + 1; j < named.size() &&
                                    joined(tokens, named[j - 1].last + 1, named[j].first, conjunction);
             ++j)
            if (conjunction) listed = j;
        for (std::size_t j = i + 1; j <= listed; ++j) {
            named[j].context = true;
            named[j].aside = named[i].aside;
        }
    }
    // A name in a sentence that states no value and asks nothing only
    // mentions a capability, or the several a keyword is shared by.
    // Where no other name is a candidate, a sentence that only calls it is
    // the question's heading ("Inventory turnover with cost of" above its
    // lines); one that says something of it, or tells what someone did with
    // it, still mentions it in passing. A keyword several capabilities share
    // ("Johnson's rule") picks none of them, yet its clause stating values is
    // the question all the same, and mentioned in passing it is context as
    // any name is.
    std::vector<bool> only_mentioned(named.size());
    for (std::size_t i = 0; i < named.size(); ++i)
        only_mentioned[i] = !named[i].context &&
                            !states_or_asks(tokens, named[i], clause(named[i])) &&
                            !identifies_in_clause(tokens, named[i].first, clause(named[i]));
    bool other_candidate = false;
    for (std::size_t i = 0; i < named.size(); ++i)
        other_candidate = other_candidate || (!named[i].context && !only_mentioned[i]);
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (only_mentioned[i] && other_candidate && sentence_changes_value(tokens, named[i].first)) {
            named[i].context = true;
            named[i].names_changed = true;
            continue;
        }
        if (only_mentioned[i] &&
            (other_candidate || says_of_it(tokens, named[i], clause(named[i])) ||
             tells_what_someone_did(tokens, named[i], clause(named[i])))) {
            // A sentence about another capability than the one asked states
            // nothing and asks nothing: none of it is read. One writing the
            // asked one's name again ("Model M/M/c.") confirms the page, and
            // may still hold its choice ("priority rule fcfs").
            bool asked = false;
            for (std::size_t j = 0; j < named.size(); ++j)
                asked = asked || (j != i && !named[j].context && !only_mentioned[j] &&
                                  !named[j].shared && named[j].key == named[i].key);
            if (asked && !named[i].shared && !says_of_it(tokens, named[i], clause(named[i])) &&
                !tells_what_someone_did(tokens, named[i], clause(named[i])))
                continue;
            named[i].context = true;
            if (asked) continue;
            const auto [first, end] = clause(named[i]);
            named[i].aside = first;
            named[i].until = end - 1;
            named[i].mentioned = true;
        }
    }
    for (std::size_t i = named.size(); i-- > 0;)
        if (named[i].shared && !named[i].context)
            named.erase(named.begin() + static_cast<std::ptrdiff_t>(i));
    // Of two capabilities written, one that extends the other is the one meant.
    const auto extended = [&](const NamedCapability& n) {
        const auto found = names.longer.find(n.key);
        if (found == names.longer.end()) return false;
        return std::ranges::any_of(named, [&](const NamedCapability& o) {
            return !o.context && std::ranges::find(found->second, o.key) != found->second.end();
        });
    };
    std::vector<bool> gives_way(named.size());
    for (std::size_t i = 0; i < named.size(); ++i)
        gives_way[i] = !named[i].context && extended(named[i]);
    for (std::size_t i = 0; i < named.size(); ++i)
        if (gives_way[i]) named[i].context = named[i].gives_way = true;
    for (NamedCapability& n : named)
        if (n.context) {
            n.fills.clear();
            n.letters.clear();
        }
    return named;
}

std::vector<std::string> candidate_keys(const std::vector<NamedCapability>& named) {
    std::vector<std::string> keys;
    for (const NamedCapability& n : named)
        if (!n.context && std::ranges::find(keys, n.key) == keys.end()) keys.push_back(n.key);
    return keys;
}

bool writes_capability_name(const std::vector<std::string>& words,
                            const pack::ProcedureSpec& spec) {
    return writes_phrase(words, spec.name.view()) ||
           std::ranges::any_of(spec.keywords,
                               [&](const std::string& k) { return writes_phrase(words, k); });
}

std::vector<std::string> heading_words(const QuestionTokens& tokens) {
    constexpr std::size_t MAX_HEADING_WORDS = 4;
    std::size_t colon = 0;
    while (colon < tokens.size() && colon <= MAX_HEADING_WORDS && tokens[colon].kind == TokenKind::Word)
        ++colon;
    if (colon == 0 || colon > MAX_HEADING_WORDS || colon >= tokens.size() || tokens[colon].text != ":")
        return {};
    std::vector<std::string> words;
    for (std::size_t k = 0; k < colon; ++k)
        for (std::string& piece : phrase_words(tokens[k].lower))
            if (!is_stop_word(piece)) words.push_back(std::move(piece));
    return words;
}

bool heading_names(const QuestionTokens& tokens, const pack::ProcedureSpec& spec) {
    const std::vector<std::string> words = heading_words(tokens);
    if (words.empty()) return false;
    std::vector<std::string> naming = phrase_words(unicode::to_lower(spec.name.view()));
    for (const std::string& keyword : spec.keywords)
        std::ranges::copy(phrase_words(unicode::to_lower(keyword)), std::back_inserter(naming));
    return std::ranges::all_of(words, [&](const std::string& word) {
        return std::ranges::find(naming, word) != naming.end();
    });
}

}  // namespace ko::ask
