/*
 * Checks the queue that spreads key and text events over frames, so that a press and a release
 * arriving together can still be seen apart. The tests write events as short words, event_of turns
 * them into SDL events, and handed_of feeds them in batches and takes frames until the queue is
 * empty. written_of turns what comes out back into words, so whole frames compare as strings. A
 * table fixes the single rules, and a random test holds any split into batches against the
 * sequence typed.
 */
#include "shell/held_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace korvel::desktop {
namespace {

// Events written as "+A" (down), "-A" (up), "*A" (a repeat of a held key) and
// "'x" (text), keys named by their scancode's one-letter or short name.
const std::pair<const char*, SDL_Scancode> KEYS[] = {
    {"A", SDL_SCANCODE_A},          {"B", SDL_SCANCODE_B},
    {"C", SDL_SCANCODE_C},          {"V", SDL_SCANCODE_V},
    {"X", SDL_SCANCODE_X},          {"Z", SDL_SCANCODE_Z},
    {"Ctrl", SDL_SCANCODE_LCTRL},   {"Shift", SDL_SCANCODE_RSHIFT},
    {"Alt", SDL_SCANCODE_LALT},     {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Enter", SDL_SCANCODE_RETURN}, {"Left", SDL_SCANCODE_LEFT},
};

// ADD_FAILURE does not stop the test: an unknown name marks it failed, and the caller goes on with
// SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancode(const std::string& name) {
    for (const auto& [known, code] : KEYS)
        if (name == known) return code;
    ADD_FAILURE() << "no key " << name;
    return SDL_SCANCODE_UNKNOWN;
}

// The first character picks the kind of event and the rest is the key's name or the text: "*A"
// becomes a key-down with repeat 1, "'a" a text event holding "a".
SDL_Event event_of(const std::string& written) {
    SDL_Event event{};
    const std::string name = written.substr(1);
    if (written[0] == '\'') {
        event.type = SDL_TEXTINPUT;
        // Cuts a longer text to SDL's fixed buffer and keeps the closing zero.
        std::snprintf(event.text.text, sizeof event.text.text, "%s", name.c_str());
        return event;
    }
    event.type = written[0] == '-' ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.repeat = written[0] == '*' ? 1 : 0;
    event.key.keysym.scancode = scancode(name);
    return event;
}

// The reverse of event_of. A scancode missing from KEYS comes out as "?", so it shows as a
// mismatch in the compared frame.
std::string written_of(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) return std::string("'") + event.text.text;
    std::string sign = event.type == SDL_KEYUP ? "-" : event.key.repeat != 0 ? "*" : "+";
    for (const auto& [name, code] : KEYS)
        if (code == event.key.keysym.scancode) return sign + name;
    return sign + "?";
}

// The frames handed over when each batch of events arrives before a frame,
// with the modifiers the toolkit is given after each frame.
struct Handed {
    // Both vectors grow by one entry per frame, so frames[i] and modifiers[i] describe the same
    // frame; a frame without events is an empty string.
    std::vector<std::string> frames;
    std::vector<std::uint16_t> modifiers;
};

// Each pass of the loop is one frame: it adds the next batch, if there is one, and takes what the
// queue hands over. The one batch {"+A", "-A"} therefore gives two passes, "+A" and then "-A" from
// the queue alone.
Handed handed_of(const std::vector<std::vector<std::string>>& batches) {
    HeldKeys held;
    Handed handed;
    std::size_t count = 0;
    for (std::size_t b = 0; b < batches.size() || !held.empty(); ++b) {
        if (b < batches.size())
            for (const std::string& written : batches[b]) {
                held.add(event_of(written));
                count += 1;
            }
        std::string frame;
        for (const SDL_Event& event : held.take_frame())
            frame += (frame.empty() ? "" : " ") + written_of(event);
        handed.frames.push_back(frame);
        // Read after take_frame, so that the value includes the modifier changes of this very
        // frame.
        handed.modifiers.push_back(held.modifiers());
        // Even a queue handing over a single event per frame stays within this bound: one batch of
        // two events allows three frames, and the fourth ends the loop.
        if (handed.frames.size() > batches.size() + count) break;  // a queue that never empties
    }
    return handed;
}

// The frames the events arrived in before the first frame, handed over.
std::vector<std::string> frames_of(const std::vector<std::string>& arrived) {
    return handed_of({arrived}).frames;
}

struct TapCase {
    const char* name;
    std::vector<std::string> arrived;
    std::vector<std::string> frames;
};

TEST(HeldKeys, EachKeyChangesOncePerFrameInTheOrderTyped) {
    // A key's second change in a frame waits for the next one, and all that was typed after it
    // waits too, which keeps the order. For Backspace and Enter tapped together, "-Backspace" is
    // held back from the first frame, "+Enter" joins it in the second, and "-Enter" needs a third.
    // The exception is a press directly followed by its text without Ctrl or Alt: the letter has
    // already been carried, so its release may share the frame. Modifiers may change repeatedly,
    // but not while a key pressed in the frame still counts as down.
    const TapCase cases[] = {
        {"a held press", {"+A"}, {"+A"}},
        {"a tap", {"+A", "-A"}, {"+A", "-A"}},
        {"a typed letter", {"+A", "'a", "-A"}, {"+A 'a -A"}},
        {"letters typed quickly", {"+A", "'a", "-A", "+B", "'b", "-B"}, {"+A 'a -A +B 'b -B"}},
        {"a letter typed twice", {"+A", "'a", "-A", "+A", "'a", "-A"}, {"+A 'a -A +A 'a -A"}},
        {"a letter typed, then tapped without text",
         {"+A", "'a", "-A", "+A", "-A"},
         {"+A 'a -A +A", "-A"}},
        {"capitals: a letter already up again needs no Shift",
         {"+Shift", "+A", "'A", "-A", "-Shift", "+B", "'b", "-B"},
         {"+Shift +A 'A -A -Shift +B 'b -B"}},
        {"Shift let go before its letter waits for the frame after it",
         {"+Shift", "+A", "'A", "-Shift", "-A"},
         {"+Shift +A 'A", "-Shift -A"}},
        {"text after a held-back Left stays behind it",
         {"+Left", "-Left", "+A", "'a", "-A"},
         {"+Left", "-Left +A 'a -A"}},
        {"a key pressed with Alt changes once a frame",
         {"+Alt", "+A", "'a", "-A", "-Alt"},
         {"+Alt +A 'a", "-A -Alt"}},
        {"a key whose text has not come yet changes once", {"+A", "-A", "'a"}, {"+A", "-A 'a"}},
        {"two keys pressed together", {"+A", "+B", "-A", "-B"}, {"+A +B", "-A -B"}},
        {"Ctrl+A tapped: Ctrl stays down while A is seen",
         {"+Ctrl", "+A", "-A", "-Ctrl"},
         {"+Ctrl +A", "-A -Ctrl"}},
        {"text after a tapped Backspace waits for the deletion",
         {"+Backspace", "-Backspace", "'c"},
         {"+Backspace", "-Backspace 'c"}},
        {"Backspace and Enter tapped in one frame",
         {"+Backspace", "-Backspace", "+Enter", "-Enter"},
         {"+Backspace", "-Backspace +Enter", "-Enter"}},
        {"a key tapped twice", {"+A", "-A", "+A", "-A"}, {"+A", "-A", "+A", "-A"}},
        {"Ctrl tapped twice with nothing between",
         {"+Ctrl", "-Ctrl", "+Ctrl", "-Ctrl"},
         {"+Ctrl -Ctrl +Ctrl -Ctrl"}},
        {"repeats of a held key change nothing", {"+A", "*A", "*A"}, {"+A *A *A"}},
        {"text alone", {"'x", "'y"}, {"'x 'y"}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frames_of(c.arrived), c.frames);
    }
}

// Ctrl's press handed over in one frame, then the key's press, Ctrl's release
// and the key's release arriving together, as a script's quick chord does.
TEST(HeldKeys, AChordIsSeenWithItsModifierWhenTheReleasesComeTogether) {
    for (const char* key : {"A", "C", "V", "X", "Z"}) {
        SCOPED_TRACE(key);
        const std::string k = key;
        // Two batches become three frames. Ctrl's release would take the modifier away in the
        // frame of the key's press, so it waits, and the key's own release waits behind it.
        const Handed handed = handed_of({{"+Ctrl"}, {"+" + k, "-Ctrl", "-" + k}});
        EXPECT_EQ(handed.frames, (std::vector<std::string>{"+Ctrl", "+" + k, "-Ctrl -" + k}));
        EXPECT_EQ(handed.modifiers[1], KMOD_LCTRL) << "the key is seen with Ctrl down";
        EXPECT_EQ(handed.modifiers[2], 0);
    }
}

// Random typing split into random batches between frames. Whatever the split,
// the events come out in the order typed, every key the toolkit sees down at
// a frame's end is seen with the modifiers held as it was pressed, and only a
// letter carried by its text changes twice in a frame (a modifier changes
// only while no such key is down).
TEST(HeldKeys, AnyBatchingKeepsOrderAndTheModifiersOfEachPress) {
    // The fixed seed gives the same trials on every run, so a trial number in a failure message
    // can be found again.
    std::mt19937 random(53);
    // Each stroke releases every key it presses, so strokes can follow one another in any order
    // without a key staying down between them.
    const std::vector<std::vector<std::string>> strokes = {
        {"+A", "'a", "-A"},
        {"+B", "'b", "-B"},
        {"+Shift", "+A", "'A", "-A", "-Shift"},
        {"+Shift", "+B", "'B", "-Shift", "-B"},
        {"+Backspace", "-Backspace"},
        {"+Left", "-Left"},
        {"+Enter", "-Enter"},
        {"+Ctrl", "+A", "-A", "-Ctrl"},
        {"+Ctrl", "+V", "-Ctrl", "-V"},
        {"+Ctrl", "+Z", "-Z", "-Ctrl"},
        {"+Alt", "+X", "-Alt", "-X"},
    };
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<std::string> typed;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int s = 0; s < count; ++s) {
            const auto& stroke = strokes[random() % strokes.size()];
            typed.insert(typed.end(), stroke.begin(), stroke.end());
        }
        std::vector<std::vector<std::string>> batches(1);
        for (const std::string& written : typed) {
            // A new batch starts before about one event in three, so a cut can fall between a
            // press and its text. If it falls before the first event, the first batch stays empty.
            if (random() % 3 == 0) batches.emplace_back();
            batches.back().push_back(written);
        }
        const Handed handed = handed_of(batches);

        std::string joined;
        for (const std::string& written : typed)
            joined += (joined.empty() ? "" : " ") + written;
        std::string handed_joined;
        // Empty frames are skipped, as they would add a stray space and spoil the comparison with
        // the typed order.
        for (const std::string& frame : handed.frames)
            if (!frame.empty()) handed_joined += (handed_joined.empty() ? "" : " ") + frame;
        // An assertion that stops the test, because the walk below uses its position in the handed
        // events as an index into typed, which holds only while the two sequences are equal.
        ASSERT_EQ(handed_joined, joined) << "trial " << trial;

        // The modifiers held at each press, as typed, against those handed
        // over with the frame of the press.
        std::uint16_t held = 0;
        std::size_t at = 0;
        for (std::size_t f = 0; f < handed.frames.size(); ++f) {
            std::istringstream words(handed.frames[f]);
            // Both maps start empty with each frame, since the limit on changes counts within one
            // frame only.
            std::map<std::string, int> changes;
            std::map<std::string, bool> carried_down;
            std::string written;
            while (words >> written) {
                const std::string name = written.substr(1);
                const bool modifier = name == "Ctrl" || name == "Shift" || name == "Alt";
                // The same left and right keys as in KEYS; the bit is 0 for other keys, so the two
                // updates below leave held as it is.
                const std::uint16_t bit = name == "Ctrl"    ? KMOD_LCTRL
                                          : name == "Shift" ? KMOD_RSHIFT
                                          : name == "Alt"   ? KMOD_LALT
                                                            : 0;
                if (written[0] == '+') held |= bit;
                if (written[0] == '-') held &= static_cast<std::uint16_t>(~bit);
                // A key released within the frame is not down at its end, so its press is left out
                // of the comparison of modifiers.
                const bool up_in_this_frame =
                    handed.frames[f].find("-" + name) != std::string::npos;
                if (written[0] == '+' && !modifier && !up_in_this_frame) {
                    // The handed modifiers are those at the frame's end, held those at the press;
                    // they agree only if no modifier change after the press slipped into the same
                    // frame. For "+Ctrl +A" both are KMOD_LCTRL.
                    EXPECT_EQ(handed.modifiers[f], held) << "trial " << trial << ": " << written;
                }
                if (written[0] != '\'' && !modifier) {
                    // Looks ahead in typed, not in the frame, for text right after the press.
                    // Shift does not matter here, while Ctrl or Alt makes the key count as an
                    // ordinary one.
                    const bool carried = written[0] == '+' && at + 1 < typed.size() &&
                                         typed[at + 1][0] == '\'' &&
                                         (held & (KMOD_LCTRL | KMOD_LALT)) == 0;
                    // For "+A 'a -A +A 'a -A" the count runs 1, 0, 1, 0 and stays within the
                    // limit, whereas "+A -A" without text would reach 2.
                    if (written[0] == '-' && carried_down[name]) {
                        // Never seen down: its next press is a first change.
                        carried_down[name] = false;
                        changes[name] = 0;
                    } else {
                        carried_down[name] = carried;
                        changes[name] += 1;
                        EXPECT_LE(changes[name], 1)
                            << "trial " << trial << ": " << written << " changed twice in a frame";
                    }
                }
                at += 1;
            }
        }
    }
}

TEST(HeldKeys, ModifiersFollowTheKeysHandedOver) {
    HeldKeys held;
    // "-A" is the second change of A and stays back, which also holds back the two modifier
    // releases typed after it.
    for (const char* written : {"+Shift", "+Ctrl", "+A", "-A", "-Ctrl", "-Shift"})
        held.add(event_of(written));
    (void)held.take_frame();
    EXPECT_EQ(held.modifiers(), KMOD_RSHIFT | KMOD_LCTRL) << "released only in the next frame";
    (void)held.take_frame();
    EXPECT_EQ(held.modifiers(), 0);
}

// Only the event's type is set here: key and text events belong to the queue, while mouse, window
// and quit events do not.
TEST(HeldKeys, TakesKeysAndTextOnly) {
    SDL_Event event{};
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTINPUT}) {
        event.type = type;
        EXPECT_TRUE(HeldKeys::takes(event)) << type;
    }
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL, SDL_WINDOWEVENT, SDL_QUIT}) {
        event.type = type;
        EXPECT_FALSE(HeldKeys::takes(event)) << type;
    }
}

}  // namespace
}  // namespace korvel::desktop
