// Telling a formula written into a meaning from plain words, so that a title
// keeps a formula whole and its symbols in their case: "F / (p - v)" is no
// label with a unit, and "p" in "p F / (p - v)" no word to capitalise.
#pragma once

#include <string_view>

namespace ko::figures {

// A symbol rather than a word: a name of one or two letters ("N", "Pa"), one
// with "_", "^" or a digit ("w_i", "sigma^2", "x2", "1"), or a Greek letter's
// name ("rho", "Gamma").
[[nodiscard]] bool is_formula_symbol(std::string_view word);

// "+", "-", "*", "/", "=", "<", ">", "^" or a run of them ("<=").
[[nodiscard]] bool is_formula_operator(std::string_view word);

// The text between a pair of parentheses is a formula: it holds an operator,
// and every operand is a symbol ("p - v", "(1 - R_i)", "|x - x_i| + |y - y_i|");
// "makespan - its work" and "0 = none" are words.
[[nodiscard]] bool holds_formula(std::string_view inner);

// The text stops in the middle of a formula: it ends in an operator or a comma
// ("F /", "Cp =", "n + ", "n+1, ...,").
[[nodiscard]] bool ends_in_operator(std::string_view text);

}  // namespace ko::figures
