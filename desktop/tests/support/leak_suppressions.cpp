// Under LeakSanitizer: the window's libraries (SDL, the GL driver, X and D-Bus
// clients) and the figure rasteriser's (fontconfig, Pango, GLib, cairo) keep
// process-wide state for the life of the process, by design; they are not this
// program's leaks.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libGLdispatch\n"
           "leak:libglapi\n"
           "leak:libEGL_mesa\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libdbus\n"
           "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:librsvg-2.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libfreetype.so\n";
}

// The GL stack opens modules with thread-local storage of their own. Where
// the address sanitizer follows each lookup of such storage, a lookup it
// cannot place leaves a stale range behind, and under load the leak check at
// exit crashes on it after every test has passed. Without following them the
// check still walks each thread's static storage, which holds this program's
// own thread-local objects; what only the GL modules' storage holds is theirs,
// and suppressed above by name.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

#if defined(__SANITIZE_ADDRESS__)
namespace {

// The GL driver is opened by EGL and closed again when the window goes; its
// process-wide allocations are then reported from an unloaded module, which no
// suppression can name. Held open here, they keep their module's name.
[[gnu::constructor]] void keep_the_gl_driver_loaded() {
    for (const char* module : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        (void)dlopen(module, RTLD_LAZY | RTLD_NODELETE);
}

}  // namespace
#endif
