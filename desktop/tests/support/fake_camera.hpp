#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kelto_test {

/// A camera in GStreamer's device list that streams picture files: `multifilesrc` paced by
/// `identity sleep-time`, behind the same device monitor, caps and appsink as a real camera.
struct FakeCamera {
    std::string name;
    /// The caps of the files, e.g. "video/x-raw,format=YUY2,width=640,height=480,framerate=30/1".
    std::string caps;
    /// A multifilesrc location such as "/tmp/frames/frame-%04d.raw": frames 0, 1, ... until one is missing.
    std::string location;
    /// What the camera lists as its formats; the stream's own caps when empty.
    std::string listed_caps;
    /// Start again at the first frame after the last; otherwise the stream ends, as when unplugged.
    bool loop = true;
    std::chrono::microseconds frame_interval{33'333};
};

/// Puts these cameras first in GStreamer's device list, in this order, in place of earlier fakes,
/// and starts counting the most open at once afresh. Starts GStreamer if it has not started yet.
void install_fake_cameras(std::vector<FakeCamera> cameras);

/// How many fake cameras are open now, and the most that were open at once since they were installed.
struct FakeCameraUse {
    int open = 0;
    int most_open = 0;
};
FakeCameraUse fake_camera_use();

/// The plug-in's entry, for the real program: with no cameras installed, the list is read from
/// the JSON file named by KELTO_FAKE_CAMERAS ([{name, caps, location, listedCaps, loop, frameIntervalUs}]).
bool register_fake_camera_provider(void* plugin);

}  // namespace kelto_test
