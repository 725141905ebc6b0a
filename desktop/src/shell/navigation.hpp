#pragma once

#include "platform/webview_types.hpp"
#include "shell/app_context.hpp"

namespace kelto_lib::shell {

using platform::FrameKind;
using platform::NavigationRequest;
using platform::NavigationVerdict;

/// What the shell does with a navigation. Only the private origin runs in the main window's top
/// frame; http(s) and mail links go to the user's default browser; a new window is allowed only
/// as a blank pop-up, which the page writes a document into and prints; frames may show the
/// private origin and https pages, as the content policy's frame sources say.
NavigationVerdict decide_navigation(const NavigationConfig& config, const NavigationRequest& request);

}  // namespace kelto_lib::shell
