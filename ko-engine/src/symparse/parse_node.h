// ParseNode: the tree of one parsed expression.
//
// Only what the symbolic reader can use is a real tree (numbers, names, the
// four arithmetic operators and powers, unary signs, calls of a named
// function); every other construct is Opaque and keeps only its size, so
// that the reader can bound the size of whatever it was given.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ko::symparse {

enum class NodeKind { Integer, Float, Constant, Name, Binary, Unary, Call, Opaque };

struct ParseNode {
    NodeKind kind = NodeKind::Constant;
    mpz_class integer;                // Integer
    double real = 0.0;                // Float
    std::string name;                 // Name; Call: the function's name
    char op = 0;                      // Binary: + - * / or ^ (power); Unary: + or -
    std::vector<ParseNode> children;  // Binary: left, right; Unary: operand; Call: arguments
    std::uint64_t size = 0;           // Opaque: its size; Call: the keyword size

    [[nodiscard]] static ParseNode make_integer(mpz_class n);
    [[nodiscard]] static ParseNode make_float(double d);
    [[nodiscard]] static ParseNode make_constant();
    [[nodiscard]] static ParseNode make_name(std::string name);
    [[nodiscard]] static ParseNode make_binary(char op, ParseNode left, ParseNode right);
    [[nodiscard]] static ParseNode make_unary(char op, ParseNode operand);
    [[nodiscard]] static ParseNode make_call(std::string name, std::vector<ParseNode> args,
                                             std::uint64_t keyword_size);
    [[nodiscard]] static ParseNode make_opaque(std::uint64_t size);
};

// Integer, Float, Constant 1; Name 2; Binary 2 + both sides; Unary 2 + the
// operand; Call 3 + the arguments + the keyword size; Opaque its own size.
[[nodiscard]] std::uint64_t parse_node_size(const ParseNode& node);

}  // namespace ko::symparse
