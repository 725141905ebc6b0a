#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/http.hpp"

namespace kelto_lib::platform {

enum class NavigationVerdict { allow, open_in_browser, refuse };

enum class FrameKind {
    top,
    child,
    /// The web view's navigation policy does not say which frame navigates: the verdict must
    /// hold for either, and a top-frame load is judged again by its response or its failure.
    either,
};

struct NavigationRequest {
    std::string_view url;
    FrameKind frame = FrameKind::top;
    /// The page asks for a new window (window.open, target="_blank").
    bool new_window = false;
    /// The navigating window is a blank pop-up rather than the main window.
    bool in_pop_up = false;
};

/// The answer to one request of the application's private scheme.
struct SchemeResponse {
    int status = 200;
    std::string content_type;
    HttpHeaders headers;
    std::string body;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct PixelPosition {
    int x = 0;
    int y = 0;
};

struct MonitorInfo {
    std::optional<std::string> name;
    PixelPosition position;
    PixelSize size;
    PixelPosition work_area_position;
    PixelSize work_area_size;
    double scale_factor = 1;
};

struct WindowStates {
    bool always_on_top = false;
    bool closable = false;
    bool decorated = false;
    bool enabled = false;
    bool focused = false;
    bool fullscreen = false;
    bool maximizable = false;
    bool maximized = false;
    bool minimizable = false;
    bool minimized = false;
    bool resizable = false;
    bool visible = false;
};

}  // namespace kelto_lib::platform
