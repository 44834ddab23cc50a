// The window on SDL2 and OpenGL with the toolkit on top: made on the main
// thread, driven frame by frame, closed by the user.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program/program_options.h"
#include "state/app_state.h"

struct SDL_Window;

namespace korvel::desktop {

class AtlasGrowth;
class HeldKeys;

inline constexpr int WINDOW_WIDTH = 1320;
inline constexpr int WINDOW_HEIGHT = 860;
inline constexpr int WINDOW_MIN_WIDTH = 760;
inline constexpr int WINDOW_MIN_HEIGHT = 520;

// While only the spinner turns, a frame begins at most this often: a driver
// that does not wait for the display (software rendering, a virtual screen)
// would otherwise draw frames as fast as it can and take the processor from
// the computation the spinner waits for.
inline constexpr int SPINNER_FRAME_MS = 16;

// The wait before the next spinner frame when the last frame began
// `elapsed_ms` ago: the rest of SPINNER_FRAME_MS, none once it has passed.
[[nodiscard]] int spinner_wait_ms(double elapsed_ms);

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

class Window {
  public:
    // The window, its drawing context and the application made by create_app;
    // the error text when any of them cannot be made. No window or drawing
    // context is made when no display is reachable.
    [[nodiscard]] static std::expected<std::unique_ptr<Window>, std::string> open(
        const LaunchOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes the events waiting, first waiting up to `wait_ms` for one (-1:
    // as long as it takes, 0: not at all). False once the user has closed the
    // window.
    bool handle_events(int wait_ms);

    // Draws and presents one frame; with `capture`, also reads it back as drawn.
    void draw_frame(Screenshot* capture = nullptr);

    // Whether frames must keep coming without input: a computation's spinner
    // is showing, key events wait for their frame, or the toolkit settles
    // after input.
    [[nodiscard]] bool wants_next_frame() const;

    // How long the loop may wait for input before it draws the next frame,
    // as handle_events takes it: none while key events wait or the toolkit
    // settles; the rest of a spinner frame while a computation runs (its
    // answer's redraw request ends the wait at once); half a second while a
    // text cursor blinks; otherwise until input (-1).
    [[nodiscard]] int frame_wait_ms() const;

    [[nodiscard]] DesktopApp& app() { return *app_; }

    // The processor time the drawing thread spent on the last frame, from
    // its keys handed over to its buffers swapped (a new font atlas swapped
    // in included): its own work, whatever else the machine runs.
    [[nodiscard]] double last_frame_cpu_ms() const { return last_frame_cpu_ms_; }

    // For scripted sessions (the offscreen driver never gives its windows the
    // pointer's focus): from the next frame on, the pointer is here, the
    // primary button as given, and the wheel turned once by `wheel` notches
    // (positive: away from the user). It replaces the system's pointer until
    // release_pointer() or the window closes.
    void point(float x, float y, bool down, float wheel = 0.0F);
    void release_pointer();

  private:
    struct Pointer {
        float x = 0.0F;
        float y = 0.0F;
        bool down = false;
        float wheel = 0.0F;
    };
    Window();
    // Before the frame: the key and text events this frame may see.
    void hand_over_keys();
    // Key events wait for their frame, or the toolkit settles after input.
    [[nodiscard]] bool input_settling() const;
    // Before the frame: the characters typed so far joined to the font atlas.
    void grow_the_atlas();
    // A computation runs on the open page, its spinner showing.
    [[nodiscard]] bool spinner_turning() const;

    SDL_Window* window_ = nullptr;
    void* gl_context_ = nullptr;
    bool toolkit_ready_ = false;
    std::unique_ptr<DesktopApp> app_;
    int settle_frames_ = 2;
    std::chrono::steady_clock::time_point frame_began_;
    std::optional<Pointer> pointer_;
    std::unique_ptr<HeldKeys> held_keys_;
    std::unique_ptr<AtlasGrowth> atlas_growth_;
    double last_frame_cpu_ms_ = 0.0;
    // An offscreen window's buffer swap shows nothing and so waits for
    // nothing: without finishing each frame, the renderer would keep the
    // work of every frame drawn, and memory would grow with every frame.
    bool finish_frames_ = false;
};

// Opens the window and runs it until the user closes it.
[[nodiscard]] std::expected<void, std::string> run_window(const LaunchOptions& options);

}  // namespace korvel::desktop
