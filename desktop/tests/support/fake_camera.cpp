/*
 * Offers picture files to GStreamer as cameras, through a device provider whose probe builds one
 * device for each configured camera. Asking such a device for an element yields a bin that reads
 * the files at a set pace. A registry shared under one mutex holds the installed cameras and
 * counts the open bins. Without an installed list, the cameras come from the JSON file named in
 * the environment.
 */
#include "support/fake_camera.hpp"

#include <gst/gst.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

namespace kelto_test {

namespace {

struct Registry {
    std::mutex mutex;
    // Empty until install_fake_cameras is called. An installed list with no cameras in it is
    // something else: it means no fakes, and the environment is not asked.
    std::optional<std::vector<FakeCamera>> installed;
    int open = 0;
    int most_open = 0;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

std::vector<FakeCamera> cameras_from_environment() {
    const char* file = std::getenv("KELTO_FAKE_CAMERAS");
    if (!file) return {};
    std::ifstream in(file);
    // Parsing without exceptions turns a missing or malformed file into a discarded value, which
    // is no array and so gives no cameras.
    auto listed = nlohmann::json::parse(in, nullptr, false);
    std::vector<FakeCamera> cameras;
    if (!listed.is_array()) return cameras;
    for (const auto& entry : listed) {
        FakeCamera camera;
        camera.name = entry.value("name", "Fake camera");
        camera.caps = entry.value("caps", "");
        camera.location = entry.value("location", "");
        camera.listed_caps = entry.value("listedCaps", "");
        camera.loop = entry.value("loop", true);
        // The default of 33,333 microseconds comes to about 30 frames a second.
        camera.frame_interval = std::chrono::microseconds(entry.value("frameIntervalUs", 33'333));
        cameras.push_back(std::move(camera));
    }
    return cameras;
}

// Returns a copy, so the lock is not held while the probe builds devices from it.
std::vector<FakeCamera> current_cameras() {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    if (shared.installed) return *shared.installed;
    return cameras_from_environment();
}

// Runs when a camera's bin is destroyed. A camera therefore counts as open until the last
// reference to its bin is dropped, even if its pipeline has stopped before.
void camera_closed(gpointer, GObject*) {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    --shared.open;
}

// The probe attaches this data and the device owns it; a device without it gives null.
const FakeCamera* camera_of(GstDevice* device) {
    return static_cast<const FakeCamera*>(g_object_get_data(G_OBJECT(device), "kelto-fake-camera"));
}

}  // namespace

}  // namespace kelto_test

extern "C" {

// GObject casts between a type and its parent by address, so the parent must stay the first
// member, here and in the structs below.
struct KeltoFakeCameraDevice {
    GstDevice parent;
};
struct KeltoFakeCameraDeviceClass {
    GstDeviceClass parent_class;
};
G_DEFINE_TYPE(KeltoFakeCameraDevice, kelto_fake_camera_device, GST_TYPE_DEVICE)

/// The camera's source: its files, paced, with a ghost pad the pipeline links to.
static GstElement* kelto_fake_camera_device_create_element(GstDevice* device, const gchar* name) {
    const auto* camera = kelto_test::camera_of(device);
    if (!camera) return nullptr;
    GstElement* bin = gst_bin_new(name);
    GstElement* files = gst_element_factory_make("multifilesrc", nullptr);
    GstElement* pace = gst_element_factory_make("identity", nullptr);
    GstCaps* caps = gst_caps_from_string(camera->caps.c_str());
    g_object_set(files, "location", camera->location.c_str(), "loop", camera->loop ? TRUE : FALSE, "caps",
                 caps, nullptr);
    gst_caps_unref(caps);
    // identity takes the pause in microseconds. The cast matters because g_object_set reads
    // variable arguments and needs exactly the property's type.
    g_object_set(pace, "sleep-time", static_cast<guint>(camera->frame_interval.count()), nullptr);
    // The bin takes ownership of both elements, so they are not released here.
    gst_bin_add_many(GST_BIN(bin), files, pace, nullptr);
    gst_element_link(files, pace);
    GstPad* pad = gst_element_get_static_pad(pace, "src");
    // The ghost pad makes the inner pad reachable from outside the bin; the reference from
    // gst_element_get_static_pad is still ours and is dropped next.
    gst_element_add_pad(bin, gst_ghost_pad_new("src", pad));
    gst_object_unref(pad);

    auto& shared = kelto_test::registry();
    {
        std::lock_guard lock(shared.mutex);
        ++shared.open;
        // Taken after the increment, so it includes this camera: with one already open, both
        // counts become 2.
        shared.most_open = std::max(shared.most_open, shared.open);
    }
    // Pairs with the increment above; without it, open would never go down.
    g_object_weak_ref(G_OBJECT(bin), kelto_test::camera_closed, nullptr);
    return bin;
}

static void kelto_fake_camera_device_class_init(KeltoFakeCameraDeviceClass* type) {
    GST_DEVICE_CLASS(type)->create_element = kelto_fake_camera_device_create_element;
}

static void kelto_fake_camera_device_init(KeltoFakeCameraDevice*) {}

struct KeltoFakeCameraProvider {
    GstDeviceProvider parent;
};
struct KeltoFakeCameraProviderClass {
    GstDeviceProviderClass parent_class;
};
G_DEFINE_TYPE(KeltoFakeCameraProvider, kelto_fake_camera_provider, GST_TYPE_DEVICE_PROVIDER)

static GList* kelto_fake_camera_provider_probe(GstDeviceProvider*) {
    GList* devices = nullptr;
    for (const auto& camera : kelto_test::current_cameras()) {
        // These caps are only what the device lists. The stream uses the camera's own caps, so a
        // test can make the two differ.
        GstCaps* caps = gst_caps_from_string(camera.listed_caps.empty() ? camera.caps.c_str()
                                                                        : camera.listed_caps.c_str());
        GstStructure* properties =
            gst_structure_new("fake-camera", "device.path", G_TYPE_STRING, camera.location.c_str(), nullptr);
        auto* device = static_cast<GstDevice*>(
            g_object_new(kelto_fake_camera_device_get_type(), "display-name", camera.name.c_str(),
                         "device-class", "Video/Source", "caps", caps, "properties", properties, nullptr));
        gst_caps_unref(caps);
        gst_structure_free(properties);
        // The device gets its own copy, deleted together with it, because the list being looped
        // over is gone once the probe returns.
        g_object_set_data_full(G_OBJECT(device), "kelto-fake-camera", new kelto_test::FakeCamera(camera),
                               [](gpointer held) { delete static_cast<kelto_test::FakeCamera*>(held); });
        // Sinking the floating reference makes it a full one, which passes to the caller with the
        // list. Appending keeps the cameras in their configured order.
        devices = g_list_append(devices, gst_object_ref_sink(device));
    }
    return devices;
}

static void kelto_fake_camera_provider_class_init(KeltoFakeCameraProviderClass* type) {
    auto* provider = GST_DEVICE_PROVIDER_CLASS(type);
    provider->probe = kelto_fake_camera_provider_probe;
    gst_device_provider_class_set_static_metadata(provider, "Kelto fake cameras", "Source/Video",
                                                  "Streams picture files as cameras", "Kelto");
}

static void kelto_fake_camera_provider_init(KeltoFakeCameraProvider*) {}

static gboolean kelto_fake_camera_plugin_init(GstPlugin* plugin) {
    return kelto_test::register_fake_camera_provider(plugin) ? TRUE : FALSE;
}

}  // extern "C"

namespace kelto_test {

bool register_fake_camera_provider(void* plugin) {
    // Ranked above the system's providers, so the fakes come first in the list.
    return gst_device_provider_register(static_cast<GstPlugin*>(plugin), "keltofakecamera",
                                        GST_RANK_PRIMARY + 100, kelto_fake_camera_provider_get_type());
}

void install_fake_cameras(std::vector<FakeCamera> cameras) {
    static std::once_flag registered;
    // Registering the plug-in runs its init function, which adds the provider. Once is enough:
    // later calls only swap the list, which each probe reads anew.
    std::call_once(registered, [] {
        gst_init(nullptr, nullptr);
        gst_plugin_register_static(GST_VERSION_MAJOR, GST_VERSION_MINOR, "keltofakecamera",
                                   "Fake cameras for Kelto's tests", kelto_fake_camera_plugin_init, "1.0",
                                   "Proprietary", "kelto", "kelto", "kelto");
    });
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    shared.installed = std::move(cameras);
    // Begins at the number still open and not at zero, since bins of an earlier list may be alive:
    // with one left over, the peak starts at 1.
    shared.most_open = shared.open;
}

FakeCameraUse fake_camera_use() {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    return {shared.open, shared.most_open};
}

}  // namespace kelto_test
