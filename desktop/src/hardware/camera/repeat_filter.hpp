#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kelto_lib::hardware::camera {

/// Keeps a code held in front of the camera from being announced at every frame: the text last
/// announced is dropped again until 4 whole seconds have passed since it was announced.
class RepeatFilter {
public:
    using Instant = std::chrono::steady_clock::time_point;

    /// True when `text` is to be announced now; it then becomes the one remembered.
    bool admit(std::string_view text, Instant now);

private:
    std::optional<std::string> m_text;
    Instant m_at{};
};

}  // namespace kelto_lib::hardware::camera
