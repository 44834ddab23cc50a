// Random JSON trees through the reader and every evaluator: nothing may crash,
// overflow or read out of bounds (run under the sanitizer build), and the
// evaluators must agree on refusals. The seeds are fixed, so a failure
// reproduces.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "expr/eval_complex.h"
#include "expr/eval_with_bound.h"
#include "expr/expr_reader.h"
#include "expr/expr_sign.h"
#include "expr/expr_structure.h"
#include "expr/magnitude.h"
#include "json/reader.h"
#include "json/writer.h"

namespace ko::expr {
namespace {

// Number texts around the interesting points: zeros of both signs, the branch
// point of LambertW, cube-root quotients, the edges of the double range.
constexpr std::string_view NUMBER_TEXTS[] = {
    "0",
    "-0",
    "1",
    "-1",
    "2",
    "-2",
    "3",
    "0.5",
    "-0.5",
    "1e300",
    "-1e300",
    "1e-300",
    "1e400",
    "-1e400",
    "1e-400",
    "5e-324",
    "-0.36787944117144233",
    "-0.1",
    "1000",
    "-1000",
    "709.8",
    "1e16",
    "123456789012345678901234567890",
};

// Junk objects draw from these with repetition, which yields duplicate keys, competing node kinds,
// "a" without "f", and "x", which belongs to no node kind.
constexpr std::string_view KEYS[] = {"n", "k", "q", "c", "s", "+", "*", "^", "f", "a", "x"};

// Constants, function names and near-misses, then names the readers only echo
// back: invalid UTF-8, white space, a lone surrogate's bytes, the typographic minus.
constexpr std::string_view TEXTS[] = {
    "e",       "pi",     "tau",           "x",        "y",
    "sin",     "cos",    "tan",           "asin",     "acos",
    "atan",    "exp",    "expm1",         "log",      "log1p",
    "Abs",     "sinh",   "cosh",          "LambertW", "Sin",
    "",        "\u00e9", "LambertWLower", "\xff",     "\xed\xa0\x80",
    "x\u3000", "\u2212", "e\xc0",
};

// Builds random JSON by mutual recursion: any() chooses between junk() and node(), and those call
// back into any() for children with a smaller depth, so depth bounds the recursion. All choices
// come from one generator, which means that a tree depends on every draw before it. Adding or
// reordering a single draw changes all later trees of that seed.
class TreeMaker {
  public:
    explicit TreeMaker(std::uint64_t seed) : rng_(seed) {}

    // A value that is most often a well-formed node, sometimes anything.
    json::Value any(int depth) {
        // One value in ten is junk at every level, not just at the root, so malformed pieces also
        // turn up deep inside otherwise good trees. The depth is passed on unchanged, because the
        // descent happens where children are made.
        if (pick(10) == 0) return junk(depth);
        return node(depth);
    }

  private:
    // Gives 0 to n - 1. The argument must be at least 1, since n - 1 would wrap around for 0.
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

    json::Value number() {
        if (pick(4) == 0)
            return json::Value::from_double(std::uniform_real_distribution<double>(-5, 5)(rng_));
        // The result of from_text is dereferenced unchecked, so every entry of the table must be a
        // text it accepts as a number. Entries beyond the range of a double, such as 1e400, are
        // wanted here.
        return json::Value::number(
            *json::Number::from_text(NUMBER_TEXTS[pick(std::size(NUMBER_TEXTS))]));
    }

    json::Value text() { return json::Value::string(std::string(TEXTS[pick(std::size(TEXTS))])); }

    // Sizes run from 0 to max_size inclusive, so empty lists occur. Callers make sure that depth
    // is above 0, which keeps the children's depth from going negative.
    json::Value list(int depth, std::size_t max_size) {
        json::Array items;
        const std::size_t size = pick(max_size + 1);
        for (std::size_t i = 0; i < size; ++i)
            items.push_back(any(depth - 1));
        return json::Value::array(std::move(items));
    }

    json::Value junk(int depth) {
        switch (pick(6)) {
            case 0:
                return json::Value();
            case 1:
                return json::Value::boolean(pick(2) == 1);
            case 2:
                return number();
            case 3:
                return text();
            case 4:
                return depth > 0 ? list(depth, 3) : json::Value::array();
            default: {
                // An object with random keys and values.
                json::Object members;
                // Up to three members, so the object may also be empty. At depth 0 the values are
                // plain numbers, which ends the recursion.
                const std::size_t size = pick(4);
                for (std::size_t i = 0; i < size; ++i)
                    members.append(std::string(KEYS[pick(std::size(KEYS))]),
                                   depth > 0 ? any(depth - 1) : number());
                return json::Value::object(std::move(members));
            }
        }
    }

    json::Value node(int depth) {
        json::Object members;
        // At depth 0 only the four leaf kinds can be drawn. Otherwise the draw is 0 to 8, and
        // since 7 and 8 both land in the default case, functions come up twice as often as any
        // other kind.
        const std::size_t kind = depth > 0 ? pick(9) : pick(4);
        switch (kind) {
            case 0:
                members.append("n", number());
                break;
            case 1:
                members.append("k", text());
                break;
            case 2:
                members.append(pick(2) ? "q" : "c", json::Value::array({number(), number()}));
                break;
            case 3:
                // One symbol in eight gets an arbitrary text. The rest are x two times in three
                // and y otherwise, the names that the runs below can give values to.
                members.append("s",
                               pick(8) == 0 ? text() : json::Value::string(pick(3) ? "x" : "y"));
                break;
            case 4:
                members.append("+", list(depth, 3));
                break;
            case 5:
                members.append("*", list(depth, 3));
                break;
            case 6:
                members.append("^", json::Value::array({any(depth - 1), any(depth - 1)}));
                break;
            default: {
                members.append("f", text());
                json::Array arguments = {any(depth - 1)};
                // A third of the calls get a second argument, and half of those are exactly -1, so
                // that the lower branch of LambertW is reached often enough. Other functions
                // receive the same surplus argument.
                if (pick(3) == 0) {
                    json::Object branch;
                    branch.append("n", pick(2) ? json::Value::integer(-1) : number());
                    arguments.push_back(json::Value::object(std::move(branch)));
                }
                members.append("a", json::Value::array(std::move(arguments)));
            }
        }
        return json::Value::object(std::move(members));
    }

    std::mt19937_64 rng_;
};

// Every evaluator on one tree; the plain and the bounded evaluation refuse
// exactly the same trees with the same message.
void exercise(const PackExpr& expr, const SymbolValues& values) {
    std::expected<ComplexValue, std::string> plain = eval_complex(expr, values);
    std::expected<BoundedValue, std::string> bounded = eval_with_bound(expr, values);
    // The two states must match before either error or bound is touched below. ASSERT leaves only
    // this function, so the calling loop goes on with the next tree.
    ASSERT_EQ(plain.has_value(), bounded.has_value());
    if (!plain) {
        EXPECT_EQ(plain.error(), bounded.error());
        EXPECT_FALSE(plain.error().empty());
    } else {
        // Written as a negated comparison so that a NaN bound passes as well as an infinite one;
        // only a truly negative bound fails.
        EXPECT_FALSE(bounded->bound < 0.0) << bounded->bound;
    }
    // The implication runs one way: a known magnitude needs a value, but a value may well have an
    // unknown magnitude, as when a sum cancels to 0 within its error bound.
    const bool known = magnitude_known(expr, values);
    if (known) {
        EXPECT_TRUE(plain.has_value());
    }
    (void)value_log10_magnitude(expr, values);
    (void)expr_log10_magnitude(expr, values);
    (void)expr_magnitude_certain(expr, values);
    // No sign is a valid answer, for a zero or an undecided value. Zero itself must not be
    // returned as a sign.
    std::optional<double> sign = expr_sign(expr, values);
    if (sign) {
        EXPECT_TRUE(*sign == 1.0 || *sign == -1.0) << *sign;
    }
    (void)expr_has_log1p(expr);
    // This list does not depend on the tree, only the symbol values change between calls. The
    // result is dropped, so the call serves to run the code under the sanitizers.
    std::vector<PackExprPtr> terms = {std::make_shared<const PackExpr>(PackExpr{Symbol{"x"}})};
    (void)sum_terms_at(terms, values, "x", 2.0);
}

TEST(ExprFuzz, RandomTreesReadAndEvaluate) {
    // Trees and symbol values have separate generators. A change in which trees are accepted
    // therefore shifts the later x values but leaves the sequence of trees alone.
    TreeMaker maker(20240611);
    std::mt19937_64 rng(7);
    int accepted = 0;
    for (int i = 0; i < 6000; ++i) {
        const json::Value value = maker.any(5);
        std::expected<PackExprPtr, std::string> tree = expr_from_json(value);
        if (!tree) {
            EXPECT_FALSE(tree.error().empty());
            continue;
        }
        ++accepted;
        const double x = std::uniform_real_distribution<double>(-3, 3)(rng);
        SCOPED_TRACE(json::write_compact(value));
        // The first run leaves y without a value, which exercises matching refusals. The second
        // binds both symbols and puts x at 0, where logarithms, negative powers and the lower
        // LambertW branch are at their edge.
        exercise(**tree, {{"x", x}});
        exercise(**tree, {{"x", 0.0}, {"y", -1.0}});
    }
    // Guards against a hollow pass: if the reader began to refuse nearly everything, the loop
    // would skip the evaluators and still succeed.
    EXPECT_GT(accepted, 1000);
}

TEST(ExprFuzz, MutatedTextsReadWithoutCrash) {
    const std::string seeds[] = {
        R"({"+": [{"*": [{"n": 2}, {"^": [{"s": "x"}, {"q": [1, 3]}]}]}, {"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]}]})",
        R"({"f": "log", "a": [{"^": [{"c": [1, 2]}, {"k": "e"}]}]})",
    };
    std::mt19937_64 rng(99);
    // JSON punctuation, digits, node keys and a backslash keep many edits close to meaningful
    // syntax, while the last two bytes break UTF-8.
    constexpr std::string_view ALPHABET = "{}[]\",:0123456789-.eE+*^nkqcsfa x\\u\xff\x80";
    for (int i = 0; i < 20000; ++i) {
        std::string text = seeds[i % 2];
        const int edits = 1 + static_cast<int>(rng() % 4);
        // The check for an empty text protects the remainder by text.size() from a division by
        // zero if a short seed were erased whole.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = rng() % text.size();
            const char c = ALPHABET[rng() % ALPHABET.size()];
            switch (rng() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                default:
                    text.erase(at, 1);
            }
        }
        std::expected<json::Value, std::string> value = json::parse(text);
        if (!value) continue;
        SCOPED_TRACE(text);
        std::expected<PackExprPtr, std::string> tree = expr_from_json(*value);
        if (tree) exercise(**tree, {{"x", 0.5}});
    }
}

// The JSON reader allows 1000 levels of nesting, two per expression node: the
// deepest trees it can give are read and evaluated by recursion without
// exhausting the stack.
TEST(ExprFuzz, DeepestTreesTheReaderAllows) {
    // Each pair wraps a tree in one more node and must leave the brackets balanced. With x at 0.5
    // the products pass the double range after some 300 levels and the nested exp after five, so
    // the magnitude functions also recurse through overflowing trees.
    const std::pair<std::string, std::string> wrappers[] = {
        {R"({"+": [{"n": 1e300}, )", "]}"},
        {R"({"*": [{"n": 10}, )", "]}"},
        {R"({"^": [)", R"(, {"n": 1}]})"},
        {R"({"f": "exp", "a": [)", "]}"},
    };
    for (const auto& [open, close] : wrappers) {
        std::string text = R"({"s": "x"})";
        // Every wrapper adds an object and an array, so 495 of them make 990 levels, and the
        // innermost symbol object makes 991, just inside the limit of 1000.
        for (int level = 0; level < 495; ++level)
            text = open + text + close;
        SCOPED_TRACE(open);
        std::expected<json::Value, std::string> value = json::parse(text);
        ASSERT_TRUE(value.has_value()) << value.error();
        std::expected<PackExprPtr, std::string> tree = expr_from_json(*value);
        ASSERT_TRUE(tree.has_value()) << tree.error();
        exercise(**tree, {{"x", 0.5}});
    }
}

}  // namespace
}  // namespace ko::expr
