// Servers a queue story counts ("A bank has 4 tellers.", "a dock with 2
// bays"): those who serve, written after a number, are how many servers
// there are, and a page that takes that count reads the story before a page
// that cannot.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/question_tokens.h"
#include "ask/reading.h"
#include "pack/procedure_spec.h"

namespace ko::ask {

// Whether the input counts servers ("number of servers c"): those who serve
// ("4 clerks", "5 tellers") are the things its value counts.
[[nodiscard]] bool counts_servers(const pack::InputSpec& input);

// Whether the question writes a number of those who serve ("4 tellers", "2
// servers"): a whole number right before one of their names in the plural.
[[nodiscard]] bool question_counts_servers(const QuestionTokens& tokens);

// Whether the question writes those who serve in the plural ("the tellers
// serve 10 per hour"), counted or not: there are several servers.
[[nodiscard]] bool question_writes_servers(const QuestionTokens& tokens);

// Whether the word at `at` is the "each" of servers just named ("2 doctors
// each see 3"): it opens what one of them does, no word of their count.
[[nodiscard]] bool each_of_servers(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the number at `at` is what one server does, its verb right before
// it: "each server serves 6", "a bay unloads 2", "the clerk can serve 10".
[[nodiscard]] bool done_by_one_server(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the word is a verb of those who serve ("serves", "repairs",
// "processes", "sees").
[[nodiscard]] bool is_serving_verb(std::string_view word);

// Whether the number at `at` is what a verb of serving states ("repairs 2
// machines", "a machine that processes 10", "the clerk can handle 4", "see
// 3 patients"): a rate so stated is a service rate, whoever does it.
[[nodiscard]] bool stated_by_serving_verb(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the number at `at` is what a verb of what comes to be served
// states ("customers arrive at 3", "machines fail at 3"): a rate so stated
// is an arrival rate.
[[nodiscard]] bool stated_by_arriving_verb(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the word at `t` is the verb stating a rate of a queue story that
// this capability takes: a server's ("repairs 2 machines per hour") where it
// takes a service rate, what comes ("fail at 3 per hour") where it takes an
// arrival rate. It says which rate the value is and asks nothing.
[[nodiscard]] bool verb_of_queue_rate(std::span<const QuestionToken> tokens, std::size_t t,
                                      const pack::ProcedureSpec& spec);

// Whether the word at `t` is who serves, its verb stating a service rate
// this capability takes right after it ("a machine that processes 10 per
// hour"): what it is called asks nothing.
[[nodiscard]] bool names_queue_server(std::span<const QuestionToken> tokens, std::size_t t,
                                      const pack::ProcedureSpec& spec);

// What several servers do together ("the 3 tellers together serve 24 per
// hour", "3 tellers serve 24 per hour between them", "the bank serves 24
// per hour with 3 tellers"): the number at `at` is their total, of which
// each serves a share; `count` is where the number of those servers is
// written, if it is.
struct ServedTogether {
    std::optional<std::size_t> count;
};
[[nodiscard]] std::optional<ServedTogether> served_together(std::span<const QuestionToken> tokens,
                                                            std::size_t at);

// How many words at `at` say that servers do something as one ("together",
// "between them", "in total"), or 0.
[[nodiscard]] std::size_t together_words_at(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the word at `at` says so right before a serving verb ("the 3
// tellers together serve"): what they do begins there, their count ends.
[[nodiscard]] bool together_before_serving(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the input is the rate at which one server serves ("mean service
// rate mu of one server", "service rate").
[[nodiscard]] bool rate_of_one_server(const pack::InputSpec& input);

// Whether the input's value is a rate of what comes to be served or done
// ("demand per time unit", "mean arrival rate", "failure rate"), which no
// rate a server's verb states is.
[[nodiscard]] bool rate_of_what_arrives(const pack::InputSpec& input);

// Whether the input's value is what is done or served ("demand per time
// unit", "service rate"), which no rate of what arrives or fails is.
[[nodiscard]] bool rate_of_what_is_done(const pack::InputSpec& input);

// The tokens with those a queue story's serving verb has serve ("each lane
// screens 120 per hour", "Two ATMs each serve 20") written as servers
// wherever the story names them ("3 security lanes"), as the reader knows
// tellers and clerks to be: the story says who serves by what they do.
// Only a story where things also come to be served ("arrive at 300 per
// hour") is one of a queue, and only a noun no text of the model writes
// (`vocabulary`, sorted): "the system serves 25" keeps the system its
// results are of.
[[nodiscard]] QuestionTokens with_story_servers_named(QuestionTokens tokens,
                                                      const std::vector<std::string>& vocabulary);

// The tokens with a count of those who serve written as a word ("Two
// doctors", "three tellers") read as the number it is, as "2 doctors" is.
[[nodiscard]] QuestionTokens with_servers_counted_in_words(QuestionTokens tokens);
// Whether the number at `at` counts those who serve, and the words after
// them say what they do ("2 tellers serve 12 per hour each", "2 tellers are
// on duty"): the subject of the serving, whose count is the number of
// servers however the clause goes on.
[[nodiscard]] bool counts_servers_acting(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the number at `at` counts others than those who serve: "A clinic
// has 3 nurses; ... the doctor sees 6 per hour" counts nurses beside the one
// doctor who serves, so it is no number of servers.
[[nodiscard]] bool counts_others_than_servers(std::span<const QuestionToken> tokens, std::size_t at);

// Whether the reading places a value on an input counting servers.
[[nodiscard]] bool places_servers(const Reading& reading, const pack::ProcedureSpec& spec);

// How many amounts of money the question writes ("each paid $18 an hour",
// "pays each teller $20"): what the story pays, which is no rate and no
// count of servers.
[[nodiscard]] std::size_t amounts_paid(const QuestionTokens& tokens);

// Whether the reading places every value the question states and a value on
// a required input counting servers: it reads the servers the story counts.
// Where the story writes its servers without a count (`counted` false), a
// reading leaving only that count open reads all the story tells. On a page
// taking no money, up to `paid` values left unread are the pay the story
// tells, which it has no input for.
[[nodiscard]] bool reads_counted_servers(const Reading& reading, const pack::ProcedureSpec& spec,
                                         bool counted, std::size_t paid);

}  // namespace ko::ask
