#include "ask/capability_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "ask/distinction_checks.h"
#include "ask/terms.h"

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

// The input a letter of a notation stands for: the one whole-number input
// whose meaning writes the letter as a word ("number of servers c").
std::string input_of_letter(const pack::ProcedureSpec& spec, const QuestionToken& letter) {
    if (letter.kind != TokenKind::Word || letter.lower.size() != 1) return {};
    std::string found;
    for (const pack::InputSpec& input : spec.inputs) {
        if (input.type != "integer") continue;
        const QuestionTokens meaning = tokenize_question(input.meaning);
        if (std::ranges::none_of(meaning, [&](const QuestionToken& t) {
                return t.kind == TokenKind::Word && t.lower == letter.lower;
            }))
            continue;
        if (!found.empty()) return {};
        found = input.symbol;
    }
    return found;
}

// The notations of a text: glued runs with a digit or a "/" ("M/M/1", "M/M/c").
void add_notations(std::vector<CapabilityName>& names, const pack::ProcedureSpec& spec,
                   std::string_view text) {
    const QuestionTokens tokens = tokenize_question(text);
    for (std::size_t first = 0; first < tokens.size();) {
        std::size_t last = first;
        while (last + 1 < tokens.size() && !tokens[last + 1].spaced)
            ++last;
        const auto run = std::span(tokens).subspan(first, last - first + 1);
        const bool notation = std::ranges::any_of(run, [](const QuestionToken& t) {
            return t.kind == TokenKind::Number || t.text == "/";
        });
        CapabilityName name{{}, {}, spec.key};
        for (const QuestionToken& token : run)
            if (std::optional<std::string> c = compared(token)) {
                name.tokens.push_back(std::move(*c));
                name.fills.push_back(input_of_letter(spec, token));
            }
        if (notation && name.tokens.size() > 1) names.push_back(std::move(name));
        first = last + 1;
    }
}

CapabilityName plain_name(std::vector<std::string> tokens, const std::string& key) {
    std::vector<std::string> fills(tokens.size());
    return {std::move(tokens), std::move(fills), key};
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
    std::erase_if(names, [](const CapabilityName& n) { return n.tokens.empty(); });
    return names;
}

// A word a longer name adds that tells it apart: not a mark, a letter of a
// notation ("k" of "M/M/1/K") or a stop word.
bool is_added_word(const std::string& word) {
    return word.size() >= 3 && std::isalpha(static_cast<unsigned char>(word[0])) &&
           !is_stop_word(word);
}

// Whether a name may begin at token `at`, and end at token `last`: not glued
// to a token that would make it part of a longer writing ("M/M/1" of "M/M/1/K").
bool starts_apart(const QuestionTokens& tokens, std::size_t at) {
    return at == 0 || tokens[at].spaced || is_punctuation(tokens[at - 1]);
}
bool ends_apart(const QuestionTokens& tokens, std::size_t last) {
    return last + 1 >= tokens.size() || tokens[last + 1].spaced || is_punctuation(tokens[last + 1]);
}

bool is_count(const QuestionToken& token) {
    return token.kind == TokenKind::Number && token.value >= 1.0 && token.value <= 1e6 &&
           token.value == static_cast<double>(static_cast<long>(token.value));
}

// The name written from token `at`, or nothing.
std::optional<NamedCapability> written_at(const QuestionTokens& tokens, std::size_t at,
                                          const CapabilityName& name) {
    NamedCapability named{name.key, at, at, {}};
    std::size_t k = at;
    for (std::size_t n = 0; n < name.tokens.size(); ++n, ++k) {
        while (n > 0 && k < tokens.size() && is_punctuation(tokens[k]))
            ++k;
        if (k >= tokens.size()) return std::nullopt;
        const std::optional<std::string> c = compared(tokens[k]);
        if (!name.fills[n].empty() && is_count(tokens[k]))
            named.fills.emplace_back(name.fills[n], k);
        else if (!c || *c != name.tokens[n])
            return std::nullopt;
    }
    named.last = k - 1;
    if (!ends_apart(tokens, named.last)) return std::nullopt;
    return named;
}

}  // namespace

CapabilityNames capability_names(const pack::EnginePack& pack) {
    std::map<std::vector<std::string>, std::vector<CapabilityName>> owners;
    std::map<std::string, std::vector<std::string>> whole;  // key -> its name's tokens
    for (const pack::ProcedureSpec& spec : pack.procedures) {
        const QuestionTokens tokens = tokenize_question(spec.name.view());
        whole[spec.key] = compared_tokens(tokens, 0, tokens.size());
        for (CapabilityName& name : names_of(spec)) {
            std::vector<CapabilityName>& same = owners[name.tokens];
            if (std::ranges::none_of(same, [&](const CapabilityName& n) { return n.key == spec.key; }))
                same.push_back(std::move(name));
        }
    }
    CapabilityNames names;
    for (auto& [tokens, writings] : owners) {
        if (writings.size() != 1) continue;
        CapabilityName& name = writings.front();
        const std::vector<std::string>& own = whole[name.key];
        for (const auto& [key, other] : whole) {
            if (key == name.key || std::ranges::search(other, tokens).empty()) continue;
            std::vector<std::string> added;
            for (const std::string& word : other)
                if (is_added_word(word) && std::ranges::find(own, word) == own.end() &&
                    std::ranges::find(tokens, word) == tokens.end())
                    added.push_back(word);
            if (!added.empty()) name.longer.emplace_back(key, std::move(added));
        }
        names[tokens.front()].push_back(std::move(name));
    }
    return names;
}

std::vector<NamedCapability> named_capabilities(const CapabilityNames& names,
                                                const QuestionTokens& tokens) {
    std::vector<NamedCapability> spans;
    std::vector<const CapabilityName*> names_at;  // the name of each span
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        if (!starts_apart(tokens, at)) continue;
        const std::optional<std::string> c = compared(tokens[at]);
        if (!c) continue;
        const auto found = names.find(*c);
        if (found == names.end()) continue;
        for (const CapabilityName& name : found->second)
            if (std::optional<NamedCapability> named = written_at(tokens, at, name)) {
                spans.push_back(std::move(*named));
                names_at.push_back(&name);
            }
    }
    const auto beaten = [&](const NamedCapability& s) {
        return std::ranges::any_of(spans, [&](const NamedCapability& o) {
            if (o.first > s.first || s.last > o.last) return false;
            return o.last - o.first > s.last - s.first || (!s.fills.empty() && o.fills.empty());
        });
    };
    std::vector<std::string> words;
    for (const QuestionToken& token : tokens)
        if (std::optional<std::string> c = compared(token)) words.push_back(std::move(*c));
    const auto written = [&](const std::string& word) {
        return std::ranges::find(words, word) != words.end();
    };
    std::vector<NamedCapability> named;
    const auto add = [&](NamedCapability n) {
        if (std::ranges::none_of(named, [&](const NamedCapability& o) { return o.key == n.key; }))
            named.push_back(std::move(n));
    };
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (beaten(spans[i])) continue;
        bool pieces = false;
        for (const auto& [key, added] : names_at[i]->longer)
            if (std::ranges::any_of(added, written)) {
                add({key, spans[i].first, spans[i].last, {}});
                pieces = true;
            }
        if (!pieces) add(spans[i]);
    }
    return named;
}

}  // namespace ko::ask
