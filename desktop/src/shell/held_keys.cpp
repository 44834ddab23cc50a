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

}  // namespace

bool HeldKeys::takes(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
}

void HeldKeys::add(const SDL_Event& event) {
    waiting_.push_back(event);
}

std::vector<SDL_Event> HeldKeys::take_frame() {
    std::vector<SDL_Event> frame;
    std::set<SDL_Scancode> changed;
    while (!waiting_.empty()) {
        const SDL_Event& event = waiting_.front();
        if (changes_state(event) && !changed.insert(event.key.keysym.scancode).second) break;
        if (event.type != SDL_TEXTINPUT) {
            const std::uint16_t bit = modifier_of(event.key.keysym.scancode);
            if (event.type == SDL_KEYDOWN) modifiers_ |= bit;
            if (event.type == SDL_KEYUP) modifiers_ &= static_cast<std::uint16_t>(~bit);
        }
        frame.push_back(event);
        waiting_.pop_front();
    }
    return frame;
}

}  // namespace korvel::desktop
