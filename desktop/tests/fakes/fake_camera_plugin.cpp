// The fake cameras as a GStreamer plug-in, so that the real program can be shown them:
//   GST_PLUGIN_PATH=<this folder> KELTO_FAKE_CAMERAS=<cameras.json> kelto-test
// kelto-fake-camera-frames writes the frames and the JSON file.
// GStreamer names the package of every plug-in it loads.
#define PACKAGE "kelto"
#include <gst/gst.h>

#include "support/fake_camera.hpp"

namespace {

gboolean plugin_init(GstPlugin* plugin) {
    return kelto_test::register_fake_camera_provider(plugin) ? TRUE : FALSE;
}

}  // namespace

GST_PLUGIN_DEFINE(GST_VERSION_MAJOR, GST_VERSION_MINOR, keltofakecamera, "Fake cameras for Kelto's tests",
                  plugin_init, "1.0", "Proprietary", "kelto", "kelto")
