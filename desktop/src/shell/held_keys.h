// Key and text events handed to the toolkit one frame's worth at a time. The
// toolkit of this build keeps only each key's state and reads it once per
// frame, so a key pressed and released between two frames (a quick tap, or a
// script's) would never be seen. Each key changes state at most once per
// frame, save a letter whose text came with its press, which may go down and
// up (and again) in one frame; a modifier changes only while no key pressed in the frame
// is down, so such a key is seen with the modifiers of its press. The first event that may not go
// in this frame waits for the next, and every key or text event after it waits too, so the order
// the user typed in holds (text typed after a tapped Backspace lands after the deletion).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace korvel::desktop {

class HeldKeys {
  public:
    // Key down, key up and text events; others are not taken.
    [[nodiscard]] static bool takes(const SDL_Event& event);
    void add(const SDL_Event& event);

    // The waiting events that this frame may hand over, in the order they
    // came; the rest stay for the next frames.
    [[nodiscard]] std::vector<SDL_Event> take_frame();

    [[nodiscard]] bool empty() const { return waiting_.empty(); }

    // Shift, Ctrl, Alt and the system key held as the events handed over so
    // far leave them, as KMOD_ bits. The keyboard's own state may already be
    // further on, at events that still wait.
    [[nodiscard]] std::uint16_t modifiers() const { return modifiers_; }

  private:
    std::deque<SDL_Event> waiting_;
    std::uint16_t modifiers_ = 0;
};

}  // namespace korvel::desktop
