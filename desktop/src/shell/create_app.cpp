/*
 * Prepares everything the first frame draws from, then acts on the command line. create_app
 * finishes the fonts, theme and redraw callback before apply_launch_options runs, because a
 * question or page opened there already works on that state.
 */
#include "shell/create_app.h"

#include "fonts/window_fonts.h"
#include "lib/engine_pack.h"
#include "operations/open_capability.h"
#include "operations/question_flow.h"
#include "operations/worker_thread.h"
#include "search/search_model.h"
#include "theme/theme.h"

namespace korvel::desktop {

bool chosen_theme(const std::optional<std::string>& theme) {
    if (theme == "dark") return true;
    if (theme == "light") return false;
    return TOOLKIT_DEFAULT_DARK;
}

OpenTarget split_open_target(std::string_view value) {
    // Only the first slash splits: "a/b/c" gives model "a" and key "b/c", while "a" and "a/" both
    // give an empty key.
    std::size_t slash = value.find('/');
    if (slash == std::string_view::npos) return {std::string(value), {}};
    return {std::string(value.substr(0, slash)), std::string(value.substr(slash + 1))};
}

void warmup_worker() {
    try {
        ie::ensure_engine_pack();
        (void)search_model("energy", 1);
    } catch (...) {
        // Only the warm-up ends: the window's own next use of the model data
        // meets the same failure and reports it.
    }
}

void apply_launch_options(DesktopApp& app, const LaunchOptions& options) {
    // A question wins: when both options are given, the page to open is ignored.
    if (options.ask) {
        app.question_text = *options.ask;
        submit_question(app);
        return;
    }
    if (!options.open) return;
    OpenTarget target = split_open_target(*options.open);
    // An unknown model part is dropped without a message, and the view stays as it was.
    if (target.model != CARRIED_MODEL_ID) return;
    if (target.key.empty())
        app.view = ModelView{CARRIED_MODELS.front().model_id};
    else
        open_capability(app, target.model, target.key, true);
}

std::unique_ptr<DesktopApp> create_app(const LaunchOptions& options, RedrawRequest redraw) {
    install_window_fonts();
    auto app = std::make_unique<DesktopApp>();
    app->dark = chosen_theme(options.theme);
    apply_theme(app->dark);
    app->redraw = std::move(redraw);
    start_worker_thread(&warmup_worker);
    apply_launch_options(*app, options);
    return app;
}

}  // namespace korvel::desktop
