#include "shell/held_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::desktop {
namespace {

// Events written as "+A" (down), "-A" (up), "*A" (a repeat of a held key) and
// "'x" (text), keys named by their scancode's one-letter or short name.
SDL_Scancode scancode(const std::string& name) {
    if (name == "A") return SDL_SCANCODE_A;
    if (name == "B") return SDL_SCANCODE_B;
    if (name == "Ctrl") return SDL_SCANCODE_LCTRL;
    if (name == "Shift") return SDL_SCANCODE_RSHIFT;
    if (name == "Backspace") return SDL_SCANCODE_BACKSPACE;
    if (name == "Enter") return SDL_SCANCODE_RETURN;
    ADD_FAILURE() << "no key " << name;
    return SDL_SCANCODE_UNKNOWN;
}

SDL_Event event_of(const std::string& written) {
    SDL_Event event{};
    const std::string name = written.substr(1);
    if (written[0] == '\'') {
        event.type = SDL_TEXTINPUT;
        std::snprintf(event.text.text, sizeof event.text.text, "%s", name.c_str());
        return event;
    }
    event.type = written[0] == '-' ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.repeat = written[0] == '*' ? 1 : 0;
    event.key.keysym.scancode = scancode(name);
    return event;
}

std::string written_of(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) return std::string("'") + event.text.text;
    std::string sign = event.type == SDL_KEYUP ? "-" : event.key.repeat != 0 ? "*" : "+";
    for (const char* name : {"A", "B", "Ctrl", "Shift", "Backspace", "Enter"})
        if (scancode(name) == event.key.keysym.scancode) return sign + name;
    return sign + "?";
}

// The frames the events arrived in before the first frame, handed over.
std::vector<std::string> frames_of(const std::vector<std::string>& arrived) {
    HeldKeys held;
    for (const std::string& written : arrived)
        held.add(event_of(written));
    std::vector<std::string> frames;
    while (!held.empty()) {
        std::string frame;
        for (const SDL_Event& event : held.take_frame())
            frame += (frame.empty() ? "" : " ") + written_of(event);
        frames.push_back(frame);
        if (frames.size() > arrived.size()) break;  // a queue that never empties
    }
    return frames;
}

struct TapCase {
    const char* name;
    std::vector<std::string> arrived;
    std::vector<std::string> frames;
};

TEST(HeldKeys, EachKeyChangesOncePerFrameInTheOrderTyped) {
    const TapCase cases[] = {
        {"a held press", {"+A"}, {"+A"}},
        {"a tap", {"+A", "-A"}, {"+A", "-A"}},
        {"a typed letter", {"+A", "'a", "-A"}, {"+A 'a", "-A"}},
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
        {"repeats of a held key change nothing", {"+A", "*A", "*A"}, {"+A *A *A"}},
        {"text alone", {"'x", "'y"}, {"'x 'y"}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frames_of(c.arrived), c.frames);
    }
}

TEST(HeldKeys, ModifiersFollowTheKeysHandedOver) {
    HeldKeys held;
    for (const char* written : {"+Shift", "+Ctrl", "+A", "-A", "-Ctrl", "-Shift"})
        held.add(event_of(written));
    (void)held.take_frame();
    EXPECT_EQ(held.modifiers(), KMOD_RSHIFT | KMOD_LCTRL) << "released only in the next frame";
    (void)held.take_frame();
    EXPECT_EQ(held.modifiers(), 0);
}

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
