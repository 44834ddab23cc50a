#include "shell/window_runner.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "operations/frame_keys.h"
#include "shell/atlas_growth.h"
#include "shell/create_app.h"
#include "shell/figure_texture.h"
#include "shell/font_texture.h"
#include "shell/frame_loop.h"
#include "shell/held_keys.h"
#include "shell/video_driver.h"
#include "shell/window_icon.h"
#include "theme/palette.h"

namespace korvel::desktop {

namespace {

// Frames drawn after each input, so the toolkit's layout settles on it: a
// click pressed and released within one batch of events is seen as a press,
// then a release that opens a window, which an auto-sized window spends one
// hidden frame measuring before it shows.
constexpr int SETTLE_FRAMES = 3;

Uint32 redraw_event_type() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

// Any thread: SDL_PushEvent is thread-safe and wakes the waiting loop.
void push_redraw() {
    SDL_Event event{};
    event.type = redraw_event_type();
    SDL_PushEvent(&event);
}

bool is_enter(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

// Counts the frame's keys; true for a shortcut that the toolkit must not see.
bool take_key(const SDL_KeyboardEvent& key, FrameKeys& keys) {
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    if (ctrl && key.keysym.sym == SDLK_k) {
        if (!key.repeat) keys.ctrl_k = true;
        return true;
    }
    if (ctrl && is_enter(key.keysym.sym)) {
        keys.ctrl_enter = true;
        return true;
    }
    if (is_enter(key.keysym.sym)) keys.enter += 1;
    if (key.keysym.sym == SDLK_UP) keys.up = true;
    if (key.keysym.sym == SDLK_DOWN) keys.down = true;
    if (key.keysym.sym == SDLK_ESCAPE) keys.escape = true;
    return false;
}

Screenshot read_back_buffer(SDL_Window* window) {
    Screenshot shot;
    SDL_GL_GetDrawableSize(window, &shot.width, &shot.height);
    shot.rgba.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) *
                     4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.width, shot.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    // The drawing context counts rows from the bottom.
    const std::size_t row = static_cast<std::size_t>(shot.width) * 4;
    for (int y = 0; y < shot.height / 2; ++y)
        std::swap_ranges(
            shot.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
            shot.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
            shot.rgba.begin() + static_cast<std::ptrdiff_t>((shot.height - 1 - y) * row));
    return shot;
}

// Without an icon when it does not decode; nothing is reported.
void set_icon(SDL_Window* window) {
    std::optional<IconPixels> icon = decode_icon(window_icon_png());
    if (!icon) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Every text the user typed, and what the window says back about a question,
// one per line: the characters the font atlas must hold before a frame draws them.
std::string typed_texts(const DesktopApp& app) {
    std::string texts = app.question_text + '\n' + app.search_text;
    if (app.last_reading) texts += '\n' + app.last_reading->message;
    if (app.unread_question) texts += '\n' + app.unread_question->message;
    if (const CapabilityForm* page = open_page(app)) {
        for (const FormInput& input : page->form.inputs) texts += '\n' + input.value + '\n' + input.unit;
        if (page->result) texts += '\n' + page->result->message;
    }
    return texts;
}

// Time this thread has run, in milliseconds: what a frame's own work costs,
// whatever else the machine runs meanwhile.
double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

std::expected<std::unique_ptr<Window>, std::string> Window::open(const LaunchOptions& options) {
    std::optional<std::string> driver = choose_video_driver(&std::getenv);
    if (!driver) return std::unexpected("no display is set (neither WAYLAND_DISPLAY nor DISPLAY)");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver->c_str());
    // The application id by which the desktop knows the window; read by SDL at start.
    const std::string app_id = program_name();
    setenv("SDL_VIDEO_X11_WMCLASS", app_id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_id.c_str(), 0);
    // The OpenGL driver keeps the shaders it compiles in the user's cache
    // folder unless told not to, and this program writes no file. Read when
    // the drawing context is made; a value the user set stands.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
    const std::string title = window_title();
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::unexpected(std::string(SDL_GetError()));
    // Font atlases of megabytes come and go as the user types: blocks that
    // large go back to the system when freed, rather than stay in the heap.
    // The smaller blocks the renderer takes and gives back every frame stay:
    // handing them to the system and back each frame stalls the drawing
    // thread while every processor's view of the memory is flushed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);

    std::unique_ptr<Window> self(new Window());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    self->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         WINDOW_WIDTH, WINDOW_HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (self->window_ == nullptr) return std::unexpected(std::string(SDL_GetError()));
    SDL_SetWindowMinimumSize(self->window_, WINDOW_MIN_WIDTH, WINDOW_MIN_HEIGHT);
    set_icon(self->window_);
    self->gl_context_ = SDL_GL_CreateContext(self->window_);
    if (self->gl_context_ == nullptr) return std::unexpected(std::string(SDL_GetError()));
    SDL_GL_MakeCurrent(self->window_, self->gl_context_);
    SDL_GL_SetSwapInterval(1);
    self->finish_frames_ = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing is saved
    ImGui_ImplSDL2_InitForOpenGL(self->window_, self->gl_context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    self->toolkit_ready_ = true;
    (void)redraw_event_type();
    self->app_ = create_app(options, &push_redraw);
    return self;
}

Window::Window()
    : held_keys_(std::make_unique<HeldKeys>()), atlas_growth_(std::make_unique<AtlasGrowth>(&push_redraw)) {}

Window::~Window() {
    app_.reset();  // its textures go while the drawing context still exists
    atlas_growth_.reset();  // a build still running ends while the toolkit context does
    if (toolkit_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (gl_context_ != nullptr) SDL_GL_DeleteContext(gl_context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool Window::handle_events(int wait_ms) {
    SDL_Event event;
    bool have = wait_ms < 0   ? SDL_WaitEvent(&event) == 1
                : wait_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) == 1
                              : SDL_PollEvent(&event) == 1;
    bool open = true;
    while (have) {
        settle_frames_ = SETTLE_FRAMES;
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == SDL_GetWindowID(window_))
            open = false;
        if (HeldKeys::takes(event))
            held_keys_->add(event);
        else
            ImGui_ImplSDL2_ProcessEvent(&event);
        have = SDL_PollEvent(&event) == 1;
    }
    return open;
}

void Window::hand_over_keys() {
    const std::vector<SDL_Event> events = held_keys_->take_frame();
    if (events.empty()) return;
    settle_frames_ = SETTLE_FRAMES;
    for (const SDL_Event& event : events) {
        const bool hidden = event.type == SDL_KEYDOWN && take_key(event.key, frame_keys());
        if (!hidden) ImGui_ImplSDL2_ProcessEvent(&event);
    }
    // The backend took the modifiers from the keyboard as it is now, which may
    // be ahead of the keys handed over: a Ctrl released after a held-back A.
    ImGuiIO& io = ImGui::GetIO();
    const std::uint16_t held = held_keys_->modifiers();
    io.KeyShift = (held & KMOD_SHIFT) != 0;
    io.KeyCtrl = (held & KMOD_CTRL) != 0;
    io.KeyAlt = (held & KMOD_ALT) != 0;
    io.KeySuper = (held & KMOD_GUI) != 0;
}

void Window::draw_frame(Screenshot* capture) {
    frame_began_ = std::chrono::steady_clock::now();
    const double began = thread_cpu_ms();
    hand_over_keys();
    grow_the_atlas();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (pointer_) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(pointer_->x, pointer_->y);
        io.MouseDown[0] = pointer_->down;
        io.MouseWheel += pointer_->wheel;
        pointer_->wheel = 0.0F;
    }
    ImGui::NewFrame();
    update(*app_, &upload_figures);
    ImGui::Render();
    frame_keys() = FrameKeys{};

    const ImGuiIO& io = ImGui::GetIO();
    const Rgba page = choose_palette(app_->dark).page_fill;
    glViewport(0, 0, static_cast<int>(io.DisplaySize.x * io.DisplayFramebufferScale.x),
               static_cast<int>(io.DisplaySize.y * io.DisplayFramebufferScale.y));
    glClearColor(page.r / 255.0F, page.g / 255.0F, page.b / 255.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (capture != nullptr) *capture = read_back_buffer(window_);
    if (finish_frames_) glFinish();
    SDL_GL_SwapWindow(window_);
    if (settle_frames_ > 0) settle_frames_ -= 1;
    last_frame_cpu_ms_ = thread_cpu_ms() - began;
}

// Between frames: a character typed is drawn in a carried face once an atlas
// holding it, built meanwhile on a worker, is swapped in and its pixels put
// into the font texture. Until then it shows as the fallback glyph.
void Window::grow_the_atlas() {
    ImGuiIO& io = ImGui::GetIO();
    if (const ImFontAtlas* built = atlas_growth_->built()) {
        const ImTextureID texture = io.Fonts->TexID;  // nullptr before the first frame, which uploads it
        if (texture != nullptr && !refill_font_texture(texture, io.Fonts->TexWidth, io.Fonts->TexHeight, *built)) {
            // The texture still holds the atlas in use, which keeps drawing.
            atlas_growth_->refuse();
        } else {
            atlas_growth_->swap_into(io);
            if (texture != nullptr) {
                io.Fonts->SetTexID(texture);
                io.Fonts->ClearTexData();  // the texture holds the pixels now
            }
        }
    }
    atlas_growth_->ask_for(typed_texts(*app_));
}

void Window::point(float x, float y, bool down, float wheel) {
    pointer_ = Pointer{x, y, down, wheel};
}

void Window::release_pointer() {
    pointer_.reset();
}

bool Window::input_settling() const {
    return settle_frames_ > 0 || !held_keys_->empty();
}

bool Window::spinner_turning() const {
    const CapabilityForm* page = open_page(*app_);
    return page != nullptr && page->busy;
}

bool Window::wants_next_frame() const {
    return input_settling() || spinner_turning();
}

int spinner_wait_ms(double elapsed_ms) {
    if (!(elapsed_ms < SPINNER_FRAME_MS)) return 0;
    return static_cast<int>(std::ceil(SPINNER_FRAME_MS - std::max(elapsed_ms, 0.0)));
}

int Window::frame_wait_ms() const {
    if (input_settling()) return 0;
    if (spinner_turning()) {
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - frame_began_;
        return spinner_wait_ms(elapsed.count());
    }
    // The text cursor of a field being edited blinks every half second.
    return ImGui::GetIO().WantTextInput ? 500 : -1;
}

std::expected<void, std::string> run_window(const LaunchOptions& options) {
    auto window = Window::open(options);
    if (!window) return std::unexpected(window.error());
    bool open = true;
    while (open) {
        (*window)->draw_frame();
        open = (*window)->handle_events((*window)->frame_wait_ms());
    }
    return {};
}

}  // namespace korvel::desktop
