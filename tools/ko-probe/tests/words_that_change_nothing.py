#!/usr/bin/env python3
"""Asks ko-probe every answered documented question and every question of the
natural sets (free_wording_questions.jsonl, textbook_questions/) rewritten in
ways that must leave its answer as it is, and the documented questions of a
capability that extends another written with the shorter one's name:

- a sign-off ("Best, Maria", "All the best,") after the question, on its
  line or on a line of its own, or a sentence of a story ("Our plant
  supervisor asked me to look at this before the Monday meeting.") before or
  after it: a sentence that states no value and asks nothing changes no
  answer, whatever word of the model it holds;
- a sentence of thanks, greeting or story holding a word of the model's
  names as anyone uses it ("Thanks a lot.", "This is for the safety
  committee.", "The review is next week.", "This is a practice problem from
  chapter 12."), before or after the question: no word of it is asked;
- a sign-off holding the writer's own numbers after a first name ("Best,
  Maria, 555-1234", "Regards, Maria - Team 4", "..., Maria (plant 2)"): the
  opening words and the name tell it; its numbers are no values;
- a greeting before the question, which opens again in small letters after
  its comma ("Hi all, p chart limits with ...") or after words with no full
  stop ("Kind regards, the planning office Tracking signal with ...");
- a sentence of the writer's own story holding a word of the model's names
  where it names nothing ("The review is next week.", "The line is in our
  Ohio plant.", "Quick question from the shop floor.", "... in my supply
  chain class."), before or after the question;
- a sentence saying what the question is for or where it is from that
  names another capability as that thing ("This is for our M/M/1 class.",
  "It is from the EOQ chapter."), after the question;
- a value named "mean" written after its name with no "=" and after a
  comma, a semicolon or nothing (", mean 62", "; mean 62", " mean 62"):
  "mean" names the input, it takes nothing back;
- a sentence naming only the question's own capability, as the question
  opens with it ("Model: Reorder point.", "Model: Johnson's rule."), after
  it: it confirms the page and changes no answer;
- the longer capability's own input named before its value in three word
  orders (first, between the others, last) after the shorter one's name
  ("M/M/1 queue with system capacity = 3, lambda = 4, ..."): the longer
  capability is read, with every documented value.

The answer compared is the outcome, the capability, the inputs placed and the
value answered. The words are drawn with a seeded generator; CI asks one
rewriting in SAMPLE.

Prints the counts by class; any changed answer fails the test.

usage: words_that_change_nothing.py KO_PROBE MODEL_DATA_JSON FREE_WORDING_JSONL
       TEXTBOOK_FOLDER [--all] [--seed N]
"""
import collections
import json
import re
import sys

from probe_run import (answered_forms, compute_answers_in_batches, documented_value,
                       end_on_faults, generator_arguments, print_class_table, same, table_rows)

SAMPLE = 3
SEED = 20261216

NAMES = ["Maria", "Tom", "Anna", "Jo Smith", "Priya", "Olu", "J. Smith", "A. B. Jones"]
SIGN_OFFS = ["Best, {name}", "Best,\n{name}", "All the best,", "All the best, {name}",
             "Best regards, {name}", "Kind regards,\n{name}", "Cheers, {name}", "Best wishes,",
             "Thanks, {name}", "{name}", "— {name}", "-- {name}"]
# Words of the model's quantities among them ("best", "meeting", "answer"),
# none that names a capability ("lead" of lead time, "review" of periodic
# review): such a word may state a condition of the question.
STORY_SUBJECTS = ["Our plant supervisor", "My manager", "Our buyer", "The quality engineer",
                  "My professor", "Our controller"]
STORY_PREDICATES = ["asked me to look at this before the Monday meeting",
                    "needs it before the board meeting", "brought this up at the morning meeting",
                    "will present it on Friday", "wants the best answer by tonight",
                    "asked me about this over lunch"]
# Sentences of greeting, thanks or story around the question that hold words
# of the model's names ("lot", "good", "safety", "review", "service",
# "annual", "kind", "thank") used as anyone uses them, and a chapter's
# number: none names a capability, an input or a result.
MODEL_WORD_SENTENCES = ["Thanks a lot.", "Have a good day.", "This is for the safety committee.",
                        "Thank you for your support.",
                        "Hope you can help with this one.", "Have a good one.",
                        "My team lead wants this before the quarterly review.",
                        "The answer goes into the annual report.", "Our service is getting slow.",
                        "This is a practice problem from chapter 12.",
                        "We had a lot of trouble with this last year."]
# Sign-offs holding numbers of the writer's own after a first name (a
# telephone number, a team, a plant): told by their opening words and the
# name after them, none of the numbers is a value.
FIRST_NAMES = ["Maria", "Tom", "Anna", "Priya", "Olu", "Sam"]
NUMBERED_SIGN_OFFS = ["Best, {name}, 555-{d4}", "Regards, {name} - Team {d}",
                      "Thanks a lot and have a good day, {name} (plant {d})",
                      "Kind regards, {name} (office {d})", "Cheers, {name}, 555 {d4}"]
# Greetings before the question, the question opening again in small
# letters after the comma or after words of no full stop.
GREETINGS = ["Hi all, ", "Hello team, ", "Hi everyone, ", "Good morning all, "]
UNSTOPPED_GREETINGS = ["Kind regards, the planning office ", "Thanks, the day crew ",
                       "Regards, the maintenance team "]
# Sentences of the writer's own story that hold a word of the model's names
# not where it names anything: the subject of a sentence that only says when
# or where it is, a noun a preposition's phrase closes on, a word after a
# possessive, a function's name applied to nothing ("floor").
WRITERS_STORIES = ["The review is next week.", "The audit was last month.",
                   "The line is in our Ohio plant.", "The data is in our ERP system.",
                   "I am the new lead on the packaging line.",
                   "We do a lot of maintenance on this line.",
                   "Quick question from the shop floor.",
                   "This is for a homework assignment in my supply chain class.",
                   "We are trying to improve our service level this quarter."]
# A sentence saying what the question is for or where it is from, naming
# another capability than the question's as the thing it is for ("our M/M/1
# class", "the EOQ chapter"): the name qualifies that thing and asks nothing.
OTHER_CAPABILITY_NAMES = [("ie_mm1_queue", "M/M/1"), ("ie_eoq", "EOQ"),
                          ("ie_johnson_two_machine", "Johnson's rule")]
FOR_OR_FROM_SENTENCES = ["This is for our {name} class.", "It is from the {name} chapter.",
                         "This is for the {name} unit of my course."]
QUESTION_OPENERS = ("what", "how", "find", "given", "compute", "calculate", "determine", "which",
                    "for", "if", "a", "an", "the", "is", "are", "we", "our", "i", "in")


def opens_with_a_name_word(question):
    """Whether the question opens with a plain capitalised word (no question
    word, article or pronoun) that small letters can write ("Economic",
    "Tracking"), which then opens the question again after a greeting."""
    first = re.match(r"([A-Z][a-z]+)\b", question)
    return first is not None and first.group(1).lower() not in QUESTION_OPENERS


# A name ending in "mean" written with "=" before a number.
MEAN = re.compile(r"(, | and | )((?:[A-Za-z]+ )?mean) = (-?[0-9]+(?:\.[0-9]+)?)(?=[,.]?(?:\s|$))")
# The longer capability written by the shorter's name, the input only it
# takes, and the writings of that input's name before its value.
LONGER = [
    ("ie_mm1k_queue", "M/M/1 queue", "capacity",
     ["system capacity = {v}", "a system capacity of {v}", "capacity {v}"]),
    ("ie_eoq_backorders", "Economic order quantity", "backorder_cost",
     ["shortage cost = {v}", "a shortage cost of {v}", "backorder cost {v}"]),
    ("ie_eoq_backorders", "EOQ", "backorder_cost",
     ["shortage cost = {v}", "a backorder cost of {v}", "shortage cost {v}"]),
]
STATED = re.compile(r"([A-Za-z][A-Za-z ()]*?) = (-?[0-9]+(?:\.[0-9]+)?)(?=[,.]?(?:\s|$))")


def answer_of(line):
    """The outcome, the capability, the inputs placed (a list whether read
    through its form as text or by the reader) and the value answered."""
    answer = json.loads(line)
    inputs = {k: documented_value(x) for k, x in (answer.get("inputs") or {}).items()}
    return (answer.get("outcome"), answer.get("capability"), json.dumps(inputs, sort_keys=True),
            json.dumps((answer.get("answer") or {}).get("value")))


def sign_off(rng):
    return rng.choice(SIGN_OFFS).format(name=rng.choice(NAMES))


def story(rng):
    return f"{rng.choice(STORY_SUBJECTS)} {rng.choice(STORY_PREDICATES)}."


def one_mean(procedure):
    """Whether exactly one input of the capability is a mean: "mean" alone
    names it."""
    return procedure is not None and sum(
        1 for i in procedure["inputs"]
        if "mean" in re.findall(r"[a-z]+", (i["symbol"] + " " + i.get("meaning", "")).lower())) == 1


def unchanged_cases(rng, question, procedure, documented):
    """(class, rewritten) pairs whose answer must be the question's own."""
    yield "sign-off after", question + " " + sign_off(rng)
    yield "sign-off on its line", question + "\n" + sign_off(rng)
    yield "story before", story(rng) + " " + question
    yield "story after", question + " " + story(rng)
    yield "model word, before", rng.choice(MODEL_WORD_SENTENCES).format(name=rng.choice(NAMES)) + " " + question
    yield "model word, after", question + " " + rng.choice(MODEL_WORD_SENTENCES).format(name=rng.choice(NAMES))
    numbered = rng.choice(NUMBERED_SIGN_OFFS).format(name=rng.choice(FIRST_NAMES),
                                                     d=rng.randint(2, 9), d4=rng.randint(1000, 9999))
    yield "sign-off with the writer's numbers", question + " " + numbered
    yield "sign-off with the writer's numbers", question + "\n" + numbered
    # A documented question opens with its capability's name; a natural
    # one may open with words of its own ("Press line 2: ..."), which no
    # small letters tell from a greeting's.
    if documented and opens_with_a_name_word(question):
        yield "greeting, small letters after", rng.choice(GREETINGS) + question[0].lower() + question[1:]
        yield "greeting, no full stop", rng.choice(UNSTOPPED_GREETINGS) + question
    yield "writer's story, before", rng.choice(WRITERS_STORIES) + " " + question
    yield "writer's story, after", question + " " + rng.choice(WRITERS_STORIES)
    key = procedure["key"] if procedure else ""
    others = [name for other, name in OTHER_CAPABILITY_NAMES
              if other.split("_")[1][:3] != key.split("_")[1][:3] if key.count("_")]
    if others:
        sentence = rng.choice(FOR_OR_FROM_SENTENCES).format(name=rng.choice(others))
        yield "another capability named as what it is for, after", question + " " + sentence
    for m in MEAN.finditer(question):
        head, tail = question[:m.start()], question[m.end():]
        name, value = m.group(2), m.group(3)
        if one_mean(procedure):
            name = "mean"
        for cls, separator in (("', mean v'", ", "), ("'; mean v'", "; "), ("'mean v'", " ")):
            opener = m.group(1) if m.group(1) == " and " else separator
            if m.group(1) == " " and separator != " ":
                continue  # the name opens its clause: no separator to rewrite
            yield cls, f"{head}{opener}{name} {value}{tail}"


# The capability's name a documented question opens with ("Reorder point
# with ...").
OPENING_NAME = re.compile(r"^([A-Za-z][A-Za-z' -]*) with [^=]*=")


def own_name_cases(questions):
    """(question, class, rewritten) of each question that opens with its
    capability's name, that name written again after it as the model."""
    for question, _ in questions:
        m = OPENING_NAME.match(question)
        if m:
            yield question, "own capability named after", f"{question} Model: {m.group(1)}."


def longer_cases(rng, model):
    """(class, question, key, inputs) of each documented question of a longer
    capability written with the shorter's name and its own input in three
    word orders."""
    for key, shorter, own, writings in LONGER:
        for entry in model["forms"]:
            if entry.get("key") != key or entry["outcome"] != "SOLVED":
                continue
            stated = [(m.group(1).strip(), m.group(2)) for m in STATED.finditer(entry["q"])]
            own_value = entry["inputs"][own]
            others = [(n, v) for n, v in stated if not same(float(v), float(own_value))]
            if len(others) != len(stated) - 1 or len(others) < 2:
                continue
            # The names after "with" of the documented question.
            others = [(re.sub(r"^.*\bwith ", "", n), v) for n, v in others]
            writing = rng.choice(writings).format(v=f"{own_value:g}")
            clauses = [f"{n} = {v}" for n, v in others]
            for order, at in (("first", 0), ("between", 1), ("last", len(clauses))):
                parts = clauses[:at] + [writing] + clauses[at:]
                q = f"{shorter} with {', '.join(parts[:-1])} and {parts[-1]}."
                yield f"longer page, {order}", q, key, entry["inputs"]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    free_wording, textbook = args[2], args[3]
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)

    questions = [(q, key, True) for q, key, _ in answered_forms(model, procedures)]
    questions += [(row["q"], row["key"], False)
                  for row in table_rows(free_wording) + table_rows(textbook)]
    rewritten = [(question, cls, variant) for question, key, documented in questions
                 for cls, variant in unchanged_cases(rng, question, procedures.get(key), documented)]
    if not full:
        rewritten = rewritten[::SAMPLE]
    longer = list(longer_cases(rng, model))
    own_named = list(own_name_cases((q, key) for q, key, _ in answered_forms(model, procedures)))
    if not full:
        own_named = own_named[::SAMPLE]
    rewritten += own_named

    asked = sorted({q for q, _, _ in rewritten})
    lines = compute_answers_in_batches(
        probe, [json.dumps(q, ensure_ascii=False) for q in asked]
        + [json.dumps(v, ensure_ascii=False) for _, _, v in rewritten]
        + [json.dumps(q, ensure_ascii=False) for _, q, _, _ in longer], command="ask")
    plain = dict(zip(asked, lines[:len(asked)]))
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (question, cls, variant), line in zip(rewritten, lines[len(asked):]):
        same_answer = answer_of(line) == answer_of(plain[question])
        counts[cls]["unchanged" if same_answer else "changed"] += 1
        if not same_answer:
            faults.append(f"[{cls}] {variant!r}: {line[:300]}\n    plain: {plain[question][:300]}")
    for (cls, question, key, inputs), line in zip(longer, lines[len(asked) + len(rewritten):]):
        answer = json.loads(line)
        read = answer.get("inputs") or {}
        meant = answer.get("capability") == key and set(read) == set(inputs) and all(
            same(read[k], x) for k, x in inputs.items())
        counts[cls]["unchanged" if meant else "changed"] += 1
        if not meant:
            faults.append(f"[{cls}] {question!r}: {line[:300]}")

    print(f"{sum(sum(c.values()) for c in counts.values())} questions "
          f"({'all' if full else f'one in {SAMPLE}'}), seed {seed}")
    print_class_table(counts, ("unchanged", "changed"))
    end_on_faults(faults)


if __name__ == "__main__":
    main()
