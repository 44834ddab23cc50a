/*
 * Parses a Python-style expression by recursive descent over a token list that ends in an End
 * token. Names, number literals, signs, the operators + - * / and **, and plain calls of a name
 * become structured nodes. Other syntax is still checked, but collapses into an opaque node that
 * carries a size added up from its parts. The methods run from the loosest binding to the
 * tightest, each leaving the cursor on the first token it did not use. Failure is an empty result
 * passed straight up, with no backtracking, so the cursor means nothing afterwards.
 */
#include "symparse/expr_parser.h"

#include <algorithm>
#include <utility>

#include "symparse/number_literal.h"

namespace ko::symparse {
namespace {

// The operators of the six binary levels, loosest first.
const std::vector<std::string_view>& level_operators(int level) {
    // The position in this table is the precedence, level 1 being "|". parse_binary_level has the
    // last level, 6, written into it, so a new row means changing both.
    static const std::vector<std::string_view> LEVELS[] = {
        {"|"}, {"^"}, {"&"}, {"<<", ">>"}, {"+", "-"}, {"*", "/", "//", "%", "@"}};
    return LEVELS[level - 1];
}

// These four keep their structure in a binary node; the rest of the table's operators, such as
// "//" and "%", turn opaque.
bool is_arithmetic(std::string_view op) {
    return op == "+" || op == "-" || op == "*" || op == "/";
}

std::uint64_t size_of(const ParseNode& node) {
    return parse_node_size(node);
}

}  // namespace

bool is_keyword(std::string_view word) {
    return std::find(EXPR_KEYWORDS.begin(), EXPR_KEYWORDS.end(), word) != EXPR_KEYWORDS.end();
}

ParseResult parse_expression(const TokenList& tokens) {
    // The closing End token is a precondition of the parser: parse_call looks one token past a
    // name, and End guarantees that there is one.
    if (tokens.empty() || tokens.back().kind != TokenKind::End) return std::nullopt;
    return ExprParser(tokens).parse_expression();
}

// The cursor moves on a match and stays put otherwise, so callers can try one operator after
// another.
bool ExprParser::take_op(std::string_view op) {
    if (!at_op(op)) return false;
    consume();
    return true;
}

ParseResult ExprParser::parse_expression() {
    if (next().kind == TokenKind::End) return std::nullopt;
    ParseResult first = parse_named_expr();
    if (!first) return std::nullopt;
    ParseResult result = std::move(first);
    // A comma at the top level makes a bare tuple, whose size is that of its elements plus 2.
    if (at_op(",")) {
        std::uint64_t elements = size_of(*result);
        while (take_op(",")) {
            // A trailing comma is allowed, so "a," is a tuple of one element.
            if (next().kind == TokenKind::End) break;
            ParseResult element = parse_named_expr();
            if (!element) return std::nullopt;
            elements += size_of(*element);
        }
        result = ParseNode::make_opaque(elements + 2);
    }
    // Leftover tokens mean the input was not one expression: "a b" stops after a and fails here.
    if (next().kind != TokenKind::End) return std::nullopt;
    return result;
}

ParseResult ExprParser::parse_named_expr() {
    if (take_op("*")) {
        ParseResult starred = parse_or_expr();
        if (!starred) return std::nullopt;
        return ParseNode::make_opaque(size_of(*starred) + 2);
    }
    ParseResult target = parse_test();
    // Without ":=" the target is handed back as it came, an empty result included.
    if (!target || !take_op(":=")) return target;
    ParseResult value = parse_test();
    if (!value) return std::nullopt;
    return ParseNode::make_opaque(size_of(*target) + size_of(*value) + 1);
}

ParseResult ExprParser::parse_test() {
    if (at_ident("lambda")) return parse_lambda();
    ParseResult a = parse_or_test();
    // Most expressions have no "if" and pass through here with their node unchanged.
    if (!a || !at_ident("if")) return a;
    consume();
    ParseResult condition = parse_or_test();
    if (!condition || !at_ident("else")) return std::nullopt;
    consume();
    // The else branch is a full test, so "a if b else c if d else e" nests to the right.
    ParseResult b = parse_test();
    if (!b) return std::nullopt;
    return ParseNode::make_opaque(size_of(*a) + size_of(*condition) + size_of(*b) + 1);
}

ParseResult ExprParser::parse_lambda() {
    consume();  // lambda
    std::uint64_t parameters = 0;
    // Parameters are counted, not parsed: "lambda x, y: x" counts 2 and gets the size of its body
    // plus 2*2 + 2.
    for (;;) {
        const ExprToken& t = next();
        if (t.kind == TokenKind::Ident && !is_keyword(t.text)) {
            ++parameters;
        } else if (t.is_op(":")) {
            consume();
            break;
        } else if (!(t.is_op("**") || t.is_op("*") || t.is_op(",") || t.is_op("/") ||
                     t.is_op("="))) {
            // End also lands here, so a lambda with no colon fails instead of running off the
            // tokens.
            return std::nullopt;
        }
        consume();
    }
    ParseResult body = parse_test();
    if (!body) return std::nullopt;
    return ParseNode::make_opaque(size_of(*body) + 2 * parameters + 2);
}

// Serves both keywords: the operands of "or" are whole "and" chains and those of "and" are
// not-tests, which makes "and" bind tighter. A chain gives one flat node, so "a or b or c" has the
// size of its three operands plus 2. A lone operand keeps its own node.
ParseResult ExprParser::parse_keyword_chain(std::string_view keyword) {
    const auto operand = [&]() -> ParseResult {
        return keyword == "or" ? parse_keyword_chain("and") : parse_not_test();
    };
    ParseResult first = operand();
    if (!first || !at_ident(keyword)) return first;
    std::uint64_t operands = size_of(*first);
    while (at_ident(keyword)) {
        consume();
        ParseResult more = operand();
        if (!more) return std::nullopt;
        operands += size_of(*more);
    }
    return ParseNode::make_opaque(operands + 2);
}

ParseResult ExprParser::parse_not_test() {
    if (at_ident("not")) {
        consume();
        // The operand may be another "not" or a whole comparison, so "not a == b" negates the
        // comparison.
        ParseResult operand = parse_not_test();
        if (!operand) return std::nullopt;
        return ParseNode::make_opaque(size_of(*operand) + 2);
    }
    return parse_comparison();
}

// Returns false both when no operator follows and when one is broken; failed tells the two apart.
// After a complete operand, "not" is accepted just as the start of "not in".
bool ExprParser::take_comparison_operator(bool& failed) {
    const ExprToken& t = next();
    if (t.is_ident("not")) {
        consume();
        if (!at_ident("in")) {
            failed = true;
            return false;
        }
        consume();
        return true;
    }
    if (t.is_ident("in")) {
        consume();
        return true;
    }
    if (t.is_ident("is")) {
        consume();
        if (at_ident("not")) consume();
        return true;
    }
    for (std::string_view op : {"==", ">=", "<=", "!=", "<", ">"}) {
        if (take_op(op)) return true;
    }
    return false;
}

ParseResult ExprParser::parse_comparison() {
    ParseResult first = parse_or_expr();
    if (!first) return std::nullopt;
    std::uint64_t operators = 0;
    std::uint64_t operands = size_of(*first);
    bool failed = false;
    // A chain is kept flat: "a < b < c" has two operators, so its size is that of the three
    // operands plus 2 + 1.
    while (take_comparison_operator(failed)) {
        ParseResult more = parse_or_expr();
        if (!more) return std::nullopt;
        ++operators;
        operands += size_of(*more);
    }
    // A broken operator ends the loop in the same way as a missing one, so the flag has to be read
    // before the operands are accepted.
    if (failed) return std::nullopt;
    if (operators == 0) return first;
    return ParseNode::make_opaque(operators + operands + 1);
}

// Operands come from the next tighter level, and level 6 hands over to parse_factor. The loop
// folds each new operand into left, which makes the operators left-associative: "a - b - c"
// becomes (a - b) - c.
ParseResult ExprParser::parse_binary_level(int level) {
    const auto operand = [&]() -> ParseResult {
        return level == 6 ? parse_factor() : parse_binary_level(level + 1);
    };
    ParseResult left = operand();
    if (!left) return std::nullopt;
    const auto& operators = level_operators(level);
    while (next().kind == TokenKind::Op &&
           std::find(operators.begin(), operators.end(), next().text) != operators.end()) {
        // The operator is copied because next() refers to another token once consume has run.
        const std::string op = next().text;
        consume();
        ParseResult right = operand();
        if (!right) return std::nullopt;
        if (is_arithmetic(op)) {
            // One character names the operator in full, since is_arithmetic has already kept "//"
            // apart from "/".
            left = ParseNode::make_binary(op[0], std::move(*left), std::move(*right));
        } else {
            left = ParseNode::make_opaque(size_of(*left) + size_of(*right) + 2);
        }
    }
    return left;
}

ParseResult ExprParser::parse_factor() {
    if (at_op("+") || at_op("-")) {
        const char op = next().text[0];
        consume();
        // The sign takes a whole factor, power included, so "-x**2" is the negation of x**2.
        ParseResult operand = parse_factor();
        if (!operand) return std::nullopt;
        return ParseNode::make_unary(op, std::move(*operand));
    }
    if (take_op("~")) {
        ParseResult operand = parse_factor();
        if (!operand) return std::nullopt;
        return ParseNode::make_opaque(size_of(*operand) + 2);
    }
    if (at_ident("await")) return std::nullopt;
    ParseResult base = parse_atom_expr();
    if (!base || !take_op("**")) return base;
    ParseResult exponent = parse_factor();  // right-associative, binds a following sign
    if (!exponent) return std::nullopt;
    // Here '^' is the node's tag for a power. The token "^" belongs to level 2 and becomes opaque,
    // so the two do not mix.
    return ParseNode::make_binary('^', std::move(*base), std::move(*exponent));
}

// Applies any run of attributes, subscripts and calls to an atom, left to right, so "f(x).y[0]"
// wraps the node three times. A failed step empties primary, which ends the loop and is returned
// as the failure.
ParseResult ExprParser::parse_atom_expr() {
    ParseResult primary = parse_atom();
    while (primary) {
        if (take_op(".")) {
            const ExprToken& attribute = next();
            if (attribute.kind != TokenKind::Ident || is_keyword(attribute.text))
                return std::nullopt;
            consume();
            // The attribute's name is dropped, so a method call such as "a.f(x)" reaches
            // parse_call with an opaque callee and stays opaque.
            primary = ParseNode::make_opaque(size_of(*primary) + 2);
        } else if (take_op("[")) {
            primary = parse_subscript(*primary);
        } else if (take_op("(")) {
            primary = parse_call(std::move(*primary));
        } else {
            break;
        }
    }
    return primary;
}

ParseResult ExprParser::parse_atom() {
    const ExprToken& t = next();
    switch (t.kind) {
        case TokenKind::End:
            return std::nullopt;
        case TokenKind::Ident: {
            // Tested ahead of is_keyword, so these words are accepted as constants whether or not
            // they are in the keyword list.
            if (t.text == "True" || t.text == "None" || t.text == "False") {
                consume();
                return ParseNode::make_constant();
            }
            if (is_keyword(t.text)) return std::nullopt;
            ParseNode name = ParseNode::make_name(t.text);
            consume();
            return name;
        }
        case TokenKind::Num: {
            ParseResult literal = parse_number_literal(t.text);
            consume();
            return literal;
        }
        case TokenKind::Str:
            while (next().kind == TokenKind::Str)
                consume();  // implicit concatenation
            return ParseNode::make_constant();
        case TokenKind::Op:
            break;
    }
    if (take_op("(")) return parse_parenthesised();
    if (take_op("[")) return parse_list_display();
    if (take_op("{")) return parse_brace_display();
    if (take_op("...")) return ParseNode::make_constant();
    return std::nullopt;
}

ParseResult ExprParser::parse_parenthesised() {
    if (take_op(")")) return ParseNode::make_opaque(2);  // the empty tuple
    ParseResult x = parse_named_expr();
    if (!x) return std::nullopt;
    if (at_ident("for")) {
        ParseResult tail = parse_comprehension_tail(*x);
        // A generator must fill the parentheses alone: after its tail nothing but ")" is accepted.
        if (!tail || !take_op(")")) return std::nullopt;
        return tail;
    }
    if (take_op(")")) return x;  // parentheses leave no node
    std::uint64_t elements = size_of(*x);
    while (take_op(",")) {
        // This allows the trailing comma, and it is the comma that makes a tuple: "(x)" is x
        // itself, while "(x,)" is opaque with the size of x plus 2.
        if (at_op(")")) break;
        ParseResult element = parse_named_expr();
        if (!element) return std::nullopt;
        elements += size_of(*element);
    }
    if (!take_op(")")) return std::nullopt;
    return ParseNode::make_opaque(elements + 2);
}

ParseResult ExprParser::parse_list_display() {
    std::uint64_t items = 0;
    // Testing for the bracket first lets both "[]" and a trailing comma through.
    while (!at_op("]")) {
        ParseResult item = parse_named_expr();
        if (!item) return std::nullopt;
        if (at_ident("for")) {
            ParseResult tail = parse_comprehension_tail(*item);
            if (!tail) return std::nullopt;
            items += size_of(*tail);
            // A comprehension ends the list, so the closing bracket must come next.
            break;
        }
        items += size_of(*item);
        if (at_op("]")) break;
        if (!take_op(",")) return std::nullopt;
    }
    if (!take_op("]")) return std::nullopt;
    return ParseNode::make_opaque(items + 2);
}

// Reads sets and dicts in one loop without telling them apart, as both end as an opaque node: "{a:
// b}" has the sizes of a and b plus 1.
ParseResult ExprParser::parse_brace_display() {
    std::uint64_t items = 0;
    while (!at_op("}")) {
        (void)take_op("**");
        ParseResult last = parse_named_expr();
        if (!last) return std::nullopt;
        if (take_op(":")) {
            // The key is counted at once and last is reused for the value, so the code below
            // handles a set element and a dict value alike.
            items += size_of(*last);
            last = parse_test();
            if (!last) return std::nullopt;
        }
        if (at_ident("for")) {
            ParseResult tail = parse_comprehension_tail(*last);
            if (!tail) return std::nullopt;
            items += size_of(*tail);
            break;
        }
        items += size_of(*last);
        if (at_op("}")) break;
        if (!take_op(",")) return std::nullopt;
    }
    if (!take_op("}")) return std::nullopt;
    return ParseNode::make_opaque(items + 1);
}

ParseResult ExprParser::parse_subscript(const ParseNode& primary) {
    std::uint64_t inside = 0;
    while (!at_op("]")) {
        bool slice = false;
        if (!at_op(":")) {
            ParseResult lower = parse_test();
            if (!lower) return std::nullopt;
            inside += size_of(*lower);
        }
        while (take_op(":")) {
            slice = true;
            // Slice parts may be missing. In "a[::2]" the first colon is followed by another and
            // adds nothing, and the second reads the 2.
            if (at_op(",") || at_op(":") || at_op("]")) continue;
            ParseResult part = parse_test();
            if (!part) return std::nullopt;
            inside += size_of(*part);
        }
        // A slice adds 1 however many colons it has.
        inside += slice ? 1 : 0;
        if (at_op("]")) break;
        if (!take_op(",")) return std::nullopt;
    }
    if (!take_op("]")) return std::nullopt;
    return ParseNode::make_opaque(size_of(primary) + inside + 2);
}

// Takes the callee by value so that its name can be moved into the call node. Arguments go to
// three places: positional nodes are kept whole, while keyword arguments and the starred or
// generator ones leave just their sizes.
ParseResult ExprParser::parse_call(ParseNode primary) {
    std::uint64_t keyword_size = 0;
    std::uint64_t star_size = 0;
    bool keyword_seen = false;
    std::vector<ParseNode> positional;
    while (!at_op(")")) {
        // Telling "f(a=b)" from "f(a)" takes a second token of lookahead, because parse_test would
        // read the name as a positional argument.
        if (next().kind == TokenKind::Ident && tokens_[cursor_ + 1].is_op("=")) {
            consume();
            consume();
            ParseResult value = parse_test();
            if (!value) return std::nullopt;
            keyword_size += size_of(*value) + 1;
            keyword_seen = true;
        } else if (take_op("*")) {
            ParseResult value = parse_test();
            if (!value) return std::nullopt;
            star_size += size_of(*value) + 2;
        } else if (take_op("**")) {
            ParseResult value = parse_test();
            if (!value) return std::nullopt;
            star_size += size_of(*value) + 1;
            keyword_seen = true;
        } else {
            ParseResult argument = parse_test();
            if (!argument) return std::nullopt;
            if (at_ident("for")) {
                ParseResult tail = parse_comprehension_tail(*argument);
                if (!tail) return std::nullopt;
                // Counting a generator with the starred arguments makes the whole call opaque.
                star_size += size_of(*tail);
            } else {
                // A plain argument may not follow a keyword or "**" one: "f(a=b, c)" fails,
                // whereas "f(a=b, *c)" passes.
                if (keyword_seen) return std::nullopt;
                positional.push_back(std::move(*argument));
            }
        }
        if (at_op(")")) break;
        if (!take_op(",")) return std::nullopt;
    }
    consume();  // )
    // A starred or generator argument leaves the argument list unknown, so the structured call is
    // kept for a named callee without them. Keyword arguments do not prevent it; their size goes
    // along.
    if (star_size == 0 && primary.kind == NodeKind::Name)
        return ParseNode::make_call(std::move(primary.name), std::move(positional), keyword_size);
    std::uint64_t size = keyword_size + star_size + size_of(primary) + 1;
    for (const ParseNode& argument : positional)
        size += size_of(argument);
    return ParseNode::make_opaque(size);
}

// Expects the cursor on "for" and takes every "for" and "if" clause that follows. "x for x in y if
// c" has the sizes of the element, target, iterable and condition, plus 1 for the whole and 1 for
// its single "for".
ParseResult ExprParser::parse_comprehension_tail(const ParseNode& element) {
    std::uint64_t size = size_of(element) + 1;
    while (at_ident("for")) {
        consume();
        // The target is read below the comparison level; parse_comparison would swallow "x in y"
        // as a membership test and leave no "in" to find.
        ParseResult target = parse_or_expr();
        if (!target || !at_ident("in")) return std::nullopt;
        consume();
        // An or-test stops before "if", leaving it to start a filter; parse_test would take it for
        // a conditional expression and demand an "else".
        ParseResult iterable = parse_or_test();
        if (!iterable) return std::nullopt;
        size += size_of(*target) + size_of(*iterable) + 1;
        while (at_ident("if")) {
            consume();
            ParseResult condition = parse_or_test();
            if (!condition) return std::nullopt;
            size += size_of(*condition);
        }
    }
    return ParseNode::make_opaque(size);
}

}  // namespace ko::symparse
