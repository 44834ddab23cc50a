#include "shell/held_keys.h"

#include <set>

namespace korvel::desktop {

namespace {

std::uint16_t modifier_of(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
        case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
        case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
        case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
        case SDL_SCANCODE_LALT: return KMOD_LALT;
        case SDL_SCANCODE_RALT: return KMOD_RALT;
        case SDL_SCANCODE_LGUI: return KMOD_LGUI;
        case SDL_SCANCODE_RGUI: return KMOD_RGUI;
        default: return 0;
    }
}

// A repeat of a key held down changes nothing the toolkit keeps.
bool changes_state(const SDL_Event& event) {
    return event.type == SDL_KEYUP || (event.type == SDL_KEYDOWN && event.key.repeat == 0);
}

// Keys the toolkit acts on by their state rather than by the text they bring.
bool edits(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_BACKSPACE:
        case SDL_SCANCODE_DELETE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_TAB:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_HOME:
        case SDL_SCANCODE_END:
        case SDL_SCANCODE_PAGEUP:
        case SDL_SCANCODE_PAGEDOWN:
        case SDL_SCANCODE_ESCAPE:
            return true;
        default:
            return false;
    }
}

constexpr std::uint16_t COMMAND_MODIFIERS = KMOD_CTRL | KMOD_ALT | KMOD_GUI;

}  // namespace

bool HeldKeys::takes(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

void HeldKeys::add(const SDL_Event& event) {
    waiting_.push_back(event);
}

// A letter's press is carried to the field by the text that follows it, so its
// release, and a next press carried by text again, may come in the same frame:
// fast typing is not slowed to a key a frame. A key that acts by its state
// (an editing key, a modifier, a key pressed with Ctrl, Alt or the system
// key) changes once per frame. The
// toolkit reads the modifiers once per frame too, so a modifier's release (or
// press) waits for the next frame while a key pressed in this one is down: the
// key is seen with the modifiers that were down as it was pressed. While no
// such key is down a modifier may change freely: a letter already up again
// is not seen at all, so a capital's Shift need not wait.
std::vector<SDL_Event> HeldKeys::take_frame() {
    std::vector<SDL_Event> frame;
    std::set<SDL_Scancode> changed;
    std::set<SDL_Scancode> carried_by_text;
    std::set<SDL_Scancode> down_here;
    while (!waiting_.empty()) {
        const SDL_Event& event = waiting_.front();
        if (changes_state(event)) {
            const SDL_Scancode code = event.key.keysym.scancode;
            const std::uint16_t bit = modifier_of(code);
            if (bit != 0) {
                if (!down_here.empty()) break;
            } else if (event.type == SDL_KEYUP && carried_by_text.erase(code) == 1) {
                // Up again in the frame of its press, never seen: a next press
                // of it is a first change too ("ll", the spaces between words).
                changed.erase(code);
            } else if (!changed.insert(code).second) {
                break;
            }
            if (event.type == SDL_KEYDOWN && bit == 0) {
                down_here.insert(code);
                const bool brings_text = waiting_.size() > 1 && waiting_[1].type == SDL_TEXTINPUT;
                if (brings_text && (modifiers_ & COMMAND_MODIFIERS) == 0 && !edits(code))
                    carried_by_text.insert(code);
            }
            if (event.type == SDL_KEYUP) down_here.erase(code);
            if (event.type == SDL_KEYDOWN) modifiers_ |= bit;
            if (event.type == SDL_KEYUP) modifiers_ &= static_cast<std::uint16_t>(~bit);
        }
        frame.push_back(event);
        waiting_.pop_front();
    }
    return frame;
}

}  // namespace korvel::desktop
