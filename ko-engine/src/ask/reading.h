// One candidate interpretation of a question by one capability: the values it
// reads, the required inputs it leaves open, its doubts, the output it asks
// for and how well it fits. The readers make them, the outcome policy judges
// them, and only a complete one is computed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "coerce/given_value.h"

namespace ko::ask {

struct Reading {
    std::string key;
    std::vector<coerce::GivenInput> inputs;  // one per input that received a value
    std::vector<std::string> needs;          // required inputs not given, declared order
    std::vector<std::string> doubts;         // lower-case phrases, in the order raised
    std::optional<std::string> target;
    // Values the reader computed from the question's own ("holding_cost =
    // 20% × 30 = 6"), shown with the answer.
    std::vector<std::string> derived;
    // The one time unit the rates and times "per time unit" were stated in
    // ("hour" of "4 per hour"): the times computed are in it too.
    std::string time_unit;
    // The unit a time is asked in where the asked result is in another
    // ("How many seconds is the takt time?" of minutes), and how many of it
    // one of the result's own is.
    std::string answer_unit;
    double answer_scale = 1.0;
    std::string answer_scale_basis;  // "365 days a year"; empty for the clock's
    std::uint64_t unread = 0;  // stated values no input took
    // Of those, what one server does by a verb that serves nobody ("the
    // teller earns 25 per hour"): no page of the queue has an input for it.
    std::uint64_t unread_unserved = 0;
    // Inputs given a value that a later sentence of the question took back
    // ("The lead time has since gone up to 4.4."): read, and left open.
    std::uint64_t taken_back = 0;
    float score = 0.0f;
    float own_score = 0.0f;
    bool named = false;  // the question writes the capability's own name or a keyword of it
    // The question's heading ("Regression:") is written in the words of the
    // capability's name or keywords.
    bool titled = false;
    // The heading holds a word this capability never mentions.
    bool heading_foreign = false;
    // A twin counting what this capability fixes at one (the M/M/c queue's
    // servers, of the M/M/1 queue), where the question does not say one: the
    // twin opens before this reading.
    std::string gives_way_to;
    // The question writes none of the words that tell this capability from a
    // twin ("constant", "capacity", "cost"): a reading that places what this
    // one places without that doubt opens before it.
    bool distinction_unsaid = false;
    // The twins the question writes a word telling this capability from
    // ("capable" of "Process capability Cp and Cpk", beside the fraction
    // nonconforming): each such twin's reading gives way to this one.
    std::vector<std::string> told_from;
    // The question writes one of its results as the capability describes it
    // or by the symbol its description closes with ("Q*").
    bool result_written = false;
    // Every stated value placed, a count of servers the question writes
    // ("4 tellers") among them: a page that leaves that count unread gives
    // way to this one.
    bool reads_counted_servers = false;
    // The count of servers the question writes ("3 tellers") is placed on an
    // input counting servers, whatever else is left: a page leaving that
    // count unread, and no fewer values, gives way to this one.
    bool places_counted_servers = false;
    // Every stated value placed on the single-server twin, where the story
    // says there is one server ("the teller", "a single doctor"): a page
    // that leaves a value unread gives way to this one.
    bool reads_said_server = false;
    // The single-server twin with no input open, where the story says there
    // is one server, whatever values it leaves unread.
    bool places_said_server = false;
    // The words of the heading the question opens with ("Exponential
    // model:") that this capability's name or keywords write.
    std::vector<std::string> heading_words;

    // No needs, no doubts and every stated value placed.
    [[nodiscard]] bool complete() const { return needs.empty() && doubts.empty() && unread == 0; }
};

// Reading order: higher score first, equal scores by key in byte order.
[[nodiscard]] bool reads_before(const Reading& a, const Reading& b);

}  // namespace ko::ask
