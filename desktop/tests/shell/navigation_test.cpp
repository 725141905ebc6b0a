#include "shell/navigation.hpp"

#include <gtest/gtest.h>

namespace {

using namespace kelto_lib::shell;

TEST(Navigation, OnlyThePrivateOriginRunsInTheWindowAndLinksGoToTheBrowser) {
    const NavigationConfig config{"kelto://localhost", {"http", "https", "mailto"}};
    constexpr auto allow = NavigationVerdict::allow;
    constexpr auto browser = NavigationVerdict::open_in_browser;
    constexpr auto refuse = NavigationVerdict::refuse;
    struct Case {
        const char* url;
        FrameKind frame;
        bool new_window;
        bool in_pop_up;
        NavigationVerdict verdict;
    };
    const Case cases[] = {
        {"kelto://localhost/en/u/dashboard/", FrameKind::top, false, false, allow},
        {"kelto://localhost", FrameKind::top, false, false, allow},
        {"kelto://localhost.evil.example/", FrameKind::top, false, false, refuse},
        {"kelto://other/", FrameKind::top, false, false, refuse},
        {"https://ads.example/landing", FrameKind::top, false, false, browser},
        {"HTTP://ads.example/", FrameKind::top, false, false, browser},
        {"mailto:office@school.example", FrameKind::top, false, false, browser},
        {"file:///etc/passwd", FrameKind::top, false, false, refuse},
        {"data:text/html,<p>hi</p>", FrameKind::top, false, false, refuse},
        {"javascript:alert(1)", FrameKind::top, false, false, refuse},
        {"ftp://files.example/", FrameKind::top, false, false, refuse},
        {"about:blank", FrameKind::top, false, false, refuse},
        // Frames show what the content policy lets them: the private origin and https.
        {"https://video.example/embed/1", FrameKind::child, false, false, allow},
        {"about:srcdoc", FrameKind::child, false, false, allow},
        {"http://video.example/embed/1", FrameKind::child, false, false, refuse},
        {"mailto:office@school.example", FrameKind::child, false, false, refuse},
        // The web view cannot say which frame navigates: https goes on, to be judged again.
        {"https://video.example/embed/1", FrameKind::either, false, false, allow},
        {"http://ads.example/", FrameKind::either, false, false, browser},
        {"mailto:office@school.example", FrameKind::either, false, false, browser},
        {"file:///etc/passwd", FrameKind::either, false, false, refuse},
        // Downloads of the page's own data: a frame cannot show them (the content policy), and
        // the top frame's response check refuses them as pages.
        {"blob:kelto://localhost/4f1c", FrameKind::either, false, false, allow},
        {"data:text/csv,a,b", FrameKind::either, false, false, allow},
        {"blob:kelto://localhost/4f1c", FrameKind::top, false, false, refuse},
        // New windows: blank pop-ups for printing, links to the browser, nothing else.
        {"", FrameKind::top, true, false, allow},
        {"about:blank", FrameKind::top, true, false, allow},
        {"https://docs.example/guide", FrameKind::top, true, false, browser},
        {"kelto://localhost/en/u/dashboard/", FrameKind::top, true, false, refuse},
        {"file:///etc/passwd", FrameKind::top, true, false, refuse},
        // A pop-up keeps its blank page; it never becomes a second application window.
        {"about:blank", FrameKind::top, false, true, allow},
        {"kelto://localhost/en/u/dashboard/", FrameKind::top, false, true, refuse},
        {"https://docs.example/guide", FrameKind::top, false, true, browser},
    };
    for (const auto& [url, frame, new_window, in_pop_up, verdict] : cases)
        EXPECT_EQ(decide_navigation(config, {url, frame, new_window, in_pop_up}), verdict)
            << url << " frame " << static_cast<int>(frame) << " new " << new_window << " pop-up "
            << in_pop_up;
}

}  // namespace
