// The records the window keeps from frame to frame, and the messages its
// workers send back. They live on the main thread; a worker only ever gets
// copies and sends a WorkerMessage through the result channel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "compute/compute_bridge.h"
#include "data/carried_models.h"
#include "data/compute_form.h"
#include "data/pack_data.h"
#include "search/capability_hit.h"
#include "search/question_reading.h"
#include "state/result_channel.h"

namespace korvel::desktop {

// A request for one more frame; any thread may make it.
using RedrawRequest = std::function<void()>;

// Runs on a compute worker before it computes; empty in the program. A test
// holds a computation here to see the page while it is busy.
using ComputeHook = std::function<void()>;

// A figure's pixels uploaded to the toolkit; dropping it frees the texture.
class FigureTexture {
  public:
    virtual ~FigureTexture() = default;
    [[nodiscard]] virtual void* texture_id() const = 0;
};

struct ShownFigure {
    std::unique_ptr<FigureTexture> texture;  // present exactly when the figure has pixels
    FigureImage figure;                      // kept whole so a re-render can draw it again
};

// The state of one open capability page, replaced as a whole by the next opening.
struct CapabilityForm {
    std::string key;
    std::string name;
    std::string topic;
    ComputeForm form;
    std::vector<ShownFigure> figures;
    std::optional<ResultView> result;
    const CarriedModel* model = nullptr;
    const CapData* cap_data = nullptr;
    bool figures_dark = false;  // the palette the shown figures were drawn in
    bool busy = false;
};

struct HomeView {};
struct ModelView {
    std::string_view model_id;  // a carried model's id
};
using PageView = std::variant<HomeView, ModelView, std::unique_ptr<CapabilityForm>>;

// Sent by the compute worker, exactly one per started computation.
struct ComputedMessage {
    ResultView result;
    std::vector<FigureImage> figures;  // empty unless solved
    std::uint64_t request_counter = 0;
    std::uint64_t page_generation = 0;
    bool dark = false;  // the palette the figures were drawn in
};

// Sent by the re-render worker after a theme switch.
struct RerenderedMessage {
    std::vector<FigureImage> figures;
    std::uint64_t request_counter = 0;
    std::uint64_t page_generation = 0;
    std::uint64_t figures_generation = 0;
    bool dark = false;
};

using WorkerMessage = std::variant<ComputedMessage, RerenderedMessage>;
using ResultSender = ChannelSender<WorkerMessage>;
using ResultReceiver = ChannelReceiver<WorkerMessage>;

// A capability named by model and key.
struct CapabilityRef {
    std::string_view model_id;
    std::string key;
    friend bool operator==(const CapabilityRef&, const CapabilityRef&) = default;
};

// The application state, one per window.
//
// A message is current when it carries request_counter and page_generation;
// a re-render also needs figures_generation. request_counter alone would let a
// computation still running for the page shown before land on a page opened
// without computing, and let a re-render of older figures replace those of a
// newer computation that arrived first.
struct DesktopApp {
    DesktopApp() : DesktopApp(make_channel<WorkerMessage>()) {}

    PageView view = HomeView{};
    ResultSender result_sender;
    ResultReceiver result_receiver;
    std::string search_text;
    std::string question_text;
    std::optional<QuestionReading> last_reading;
    std::optional<UnreadQuestion> unread_question;
    std::optional<std::string> focus_input;
    std::optional<CapabilityRef> reading_key;
    std::optional<CapabilityRef> current_key;
    std::size_t selected_hit = 0;
    std::uint64_t request_counter = 0;  // computations started
    bool dark = false;
    bool focus_search = false;
    bool about_open = false;
    bool scroll_to_top = false;

    std::uint64_t page_generation = 0;     // pages opened
    std::uint64_t figures_generation = 0;  // computations accepted
    RedrawRequest redraw = [] {};
    ComputeHook before_compute;

  private:
    explicit DesktopApp(std::pair<ResultSender, ResultReceiver> ends)
        : result_sender(std::move(ends.first)), result_receiver(std::move(ends.second)) {}
};

// The open capability page; nullptr on an overview.
[[nodiscard]] CapabilityForm* open_page(DesktopApp& app);
[[nodiscard]] const CapabilityForm* open_page(const DesktopApp& app);

}  // namespace korvel::desktop
