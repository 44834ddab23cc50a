// What the sections of a capability page record while they are drawn; the
// central page acts on it after its last section, so no section changes the
// page under the widgets still to come.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::desktop {

struct PickedCapability {
    std::string_view model_id;  // a carried model's id, constant
    std::string key;
};

struct PageRequests {
    bool compute = false;
    bool reset = false;
    std::optional<PickedCapability> closest{};  // a link of the unread question's card
    std::optional<PickedCapability> reading{};  // a link under "Or read as:"
};

}  // namespace korvel::desktop
