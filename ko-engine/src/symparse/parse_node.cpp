/*
 * Builds the nodes of the parse tree and measures the finished tree. All kinds share one struct,
 * and each factory sets only the fields its kind uses, leaving the rest at their defaults. The
 * measure relies on what the factories stored, above all on the number of children and the size
 * field.
 */
#include "symparse/parse_node.h"

#include <utility>

namespace ko::symparse {

ParseNode ParseNode::make_integer(mpz_class n) {
    ParseNode node;
    node.kind = NodeKind::Integer;
    node.integer = std::move(n);
    return node;
}

ParseNode ParseNode::make_float(double d) {
    ParseNode node;
    node.kind = NodeKind::Float;
    node.real = d;
    return node;
}

// Relies on a default ParseNode being the constant, so the struct's default kind must not change
// alone.
ParseNode ParseNode::make_constant() {
    return ParseNode{};
}

ParseNode ParseNode::make_name(std::string name) {
    ParseNode node;
    node.kind = NodeKind::Name;
    node.name = std::move(name);
    return node;
}

ParseNode ParseNode::make_binary(char op, ParseNode left, ParseNode right) {
    ParseNode node;
    node.kind = NodeKind::Binary;
    node.op = op;
    node.children.push_back(std::move(left));
    node.children.push_back(std::move(right));
    return node;
}

ParseNode ParseNode::make_unary(char op, ParseNode operand) {
    ParseNode node;
    node.kind = NodeKind::Unary;
    node.op = op;
    node.children.push_back(std::move(operand));
    return node;
}

// Here size holds only the weight of the keyword arguments; the positional ones are children and
// are counted from there.
ParseNode ParseNode::make_call(std::string name, std::vector<ParseNode> args,
                               std::uint64_t keyword_size) {
    ParseNode node;
    node.kind = NodeKind::Call;
    node.name = std::move(name);
    node.children = std::move(args);
    node.size = keyword_size;
    return node;
}

ParseNode ParseNode::make_opaque(std::uint64_t size) {
    ParseNode node;
    node.kind = NodeKind::Opaque;
    node.size = size;
    return node;
}

// Recursive sum of fixed weights: x*y+1 gives 2 + (2 + 2 + 2) + 1 = 9, and a call with x as its
// one argument gives 3 + 2 = 5.
std::uint64_t parse_node_size(const ParseNode& node) {
    switch (node.kind) {
        case NodeKind::Integer:
        case NodeKind::Float:
        case NodeKind::Constant:
            return 1;
        case NodeKind::Name:
            return 2;
        case NodeKind::Binary:
            return 2 + parse_node_size(node.children[0]) + parse_node_size(node.children[1]);
        case NodeKind::Unary:
            return 2 + parse_node_size(node.children[0]);
        case NodeKind::Call: {
            std::uint64_t size = 3 + node.size;
            for (const ParseNode& arg : node.children)
                size += parse_node_size(arg);
            return size;
        }
        // An opaque node has no children to count, so the size given at its creation stands for
        // everything it replaced.
        case NodeKind::Opaque:
            return node.size;
    }
    return 0;
}

}  // namespace ko::symparse
