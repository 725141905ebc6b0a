#include "platform/camera.hpp"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace kelto_lib::platform {

namespace {

template <class T>
struct ObjectRelease {
    void operator()(T* object) const { gst_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, ObjectRelease<T>>;

struct CapsRelease {
    void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
};
using OwnedCaps = std::unique_ptr<GstCaps, CapsRelease>;

struct StructureRelease {
    void operator()(GstStructure* structure) const { gst_structure_free(structure); }
};

struct TextRelease {
    void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, TextRelease>;

struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};

struct DeviceListRelease {
    void operator()(GList* devices) const { g_list_free_full(devices, gst_object_unref); }
};
using DeviceList = std::unique_ptr<GList, DeviceListRelease>;

struct SampleRelease {
    void operator()(GstSample* sample) const { gst_sample_unref(sample); }
};

/// Text from GLib as valid UTF-8: device names come from drivers, and the page gets them as JSON.
std::string valid_text(const gchar* text) {
    if (!text) return {};
    OwnedText valid(g_utf8_make_valid(text, -1));
    return valid.get();
}

/// GStreamer takes a while to scan its plug-ins, so it starts with the first camera request.
Expected<Done> start_gstreamer() {
    static std::once_flag once;
    // Kept in a plain array: a worker may still read it while the process runs its exit handlers.
    static char failure[256] = {};
    std::call_once(once, [] {
        GError* raw_error = nullptr;
        if (gst_init_check(nullptr, nullptr, &raw_error)) return;
        std::unique_ptr<GError, ErrorRelease> error(raw_error);
        auto text = std::string("GStreamer could not start: ") +
                    (error ? valid_text(error->message) : std::string("no reason given"));
        std::strncpy(failure, text.c_str(), sizeof failure - 1);
    });
    if (failure[0] != '\0') return fail(failure);
    return Done{};
}

Expected<DeviceList> video_sources() {
    auto started = start_gstreamer();
    if (!started) return started.failure();
    Owned<GstDeviceMonitor> monitor(gst_device_monitor_new());
    gst_device_monitor_add_filter(monitor.get(), "Video/Source", nullptr);
    return DeviceList(gst_device_monitor_get_devices(monitor.get()));
}

std::string describe(GstDevice* device) {
    std::unique_ptr<GstStructure, StructureRelease> properties(gst_device_get_properties(device));
    if (properties) {
        for (const char* key : {"device.path", "api.v4l2.path", "object.path"}) {
            if (const gchar* value = gst_structure_get_string(properties.get(), key))
                return valid_text(value);
        }
    }
    OwnedText device_class(gst_device_get_device_class(device));
    return valid_text(device_class.get());
}

struct RawName {
    FrameFormat format;
    std::string_view name;
};
constexpr std::array<RawName, 5> raw_names = {{{FrameFormat::yuyv, "YUY2"},
                                               {FrameFormat::nv12, "NV12"},
                                               {FrameFormat::grey, "GRAY8"},
                                               {FrameFormat::rgb, "RGB"},
                                               {FrameFormat::bgr, "BGR"}}};
constexpr std::string_view jpeg_media = "image/jpeg";
constexpr std::string_view raw_media = "video/x-raw";

std::optional<FrameFormat> raw_format_named(std::string_view name) {
    for (const auto& raw : raw_names)
        if (raw.name == name) return raw.format;
    return std::nullopt;
}

const char* raw_name_of(FrameFormat format) {
    for (const auto& raw : raw_names)
        if (raw.format == format) return raw.name.data();
    return nullptr;
}

/// A listed format with the exact rate the camera gave, so that asking for it matches.
struct ListedFormat {
    CameraFormat format;
    int rate_numerator = 0;
    int rate_denominator = 1;
};

template <class Visit>
void each_value(const GValue* value, Visit&& visit) {
    if (!value) return;
    if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i) visit(gst_value_list_get_value(value, i));
    } else {
        visit(value);
    }
}

std::vector<int> sizes_of(const GstStructure* structure, const char* field) {
    std::vector<int> sizes;
    each_value(gst_structure_get_value(structure, field), [&](const GValue* value) {
        if (G_VALUE_HOLDS_INT(value)) {
            sizes.push_back(g_value_get_int(value));
        } else if (GST_VALUE_HOLDS_INT_RANGE(value)) {
            sizes.push_back(gst_value_get_int_range_min(value));
            sizes.push_back(gst_value_get_int_range_max(value));
        }
    });
    return sizes;
}

std::vector<std::pair<int, int>> rates_of(const GstStructure* structure) {
    std::vector<std::pair<int, int>> rates;
    auto add = [&](const GValue* fraction) {
        rates.emplace_back(gst_value_get_fraction_numerator(fraction),
                           gst_value_get_fraction_denominator(fraction));
    };
    each_value(gst_structure_get_value(structure, "framerate"), [&](const GValue* value) {
        if (GST_VALUE_HOLDS_FRACTION(value)) {
            add(value);
        } else if (GST_VALUE_HOLDS_FRACTION_RANGE(value)) {
            add(gst_value_get_fraction_range_min(value));
            add(gst_value_get_fraction_range_max(value));
        }
    });
    return rates;
}

std::vector<FrameFormat> frame_formats_of(const GstStructure* structure) {
    std::string_view media = gst_structure_get_name(structure);
    if (media == jpeg_media) return {FrameFormat::mjpeg};
    std::vector<FrameFormat> formats;
    if (media != raw_media) return formats;
    each_value(gst_structure_get_value(structure, "format"), [&](const GValue* value) {
        if (!G_VALUE_HOLDS_STRING(value)) return;
        if (auto format = raw_format_named(g_value_get_string(value))) formats.push_back(*format);
    });
    return formats;
}

/// Every combination a camera's caps allow, in their order. A camera that lists absurdly many
/// is cut short rather than allowed to fill memory.
std::vector<ListedFormat> listed_formats(GstCaps* caps) {
    constexpr std::size_t most_formats = 4096;
    std::vector<ListedFormat> listed;
    if (!caps || gst_caps_is_any(caps)) return listed;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* structure = gst_caps_get_structure(caps, i);
        const auto widths = sizes_of(structure, "width");
        const auto heights = sizes_of(structure, "height");
        const auto rates = rates_of(structure);
        for (auto format : frame_formats_of(structure))
            for (int width : widths)
                for (int height : heights)
                    for (auto [numerator, denominator] : rates) {
                        if (width <= 0 || height <= 0 || numerator < 0 || denominator <= 0) continue;
                        if (listed.size() == most_formats) return listed;
                        const auto fps = (std::uint64_t(numerator) + std::uint64_t(denominator) / 2) /
                                         std::uint64_t(denominator);
                        listed.push_back(
                            {{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                              static_cast<std::uint32_t>(std::min<std::uint64_t>(fps, UINT32_MAX)), format},
                             numerator,
                             denominator});
                    }
    }
    return listed;
}

GstStructure* structure_for(FrameFormat format) {
    if (format == FrameFormat::mjpeg) return gst_structure_new_empty(jpeg_media.data());
    return gst_structure_new(raw_media.data(), "format", G_TYPE_STRING, raw_name_of(format), nullptr);
}

OwnedCaps caps_allowing(std::span<const FrameFormat> formats) {
    OwnedCaps caps(gst_caps_new_empty());
    for (auto format : formats) gst_caps_append_structure(caps.get(), structure_for(format));
    return caps;
}

OwnedCaps exact_caps(const ListedFormat& listed) {
    GstStructure* structure = structure_for(listed.format.format);
    gst_structure_set(structure, "width", G_TYPE_INT, static_cast<int>(listed.format.width), "height",
                      G_TYPE_INT, static_cast<int>(listed.format.height), "framerate", GST_TYPE_FRACTION,
                      listed.rate_numerator, listed.rate_denominator, nullptr);
    OwnedCaps caps(gst_caps_new_empty());
    gst_caps_append_structure(caps.get(), structure);
    return caps;
}

FrameView view_of(GstSample* sample, GstBuffer* buffer, std::span<const std::uint8_t> bytes) {
    FrameView view;
    GstCaps* caps = gst_sample_get_caps(sample);
    if (!caps || gst_caps_get_size(caps) == 0) return view;
    const GstStructure* structure = gst_caps_get_structure(caps, 0);
    auto formats = frame_formats_of(structure);
    if (formats.size() != 1) return view;
    int width = 0;
    int height = 0;
    if (!gst_structure_get_int(structure, "width", &width) ||
        !gst_structure_get_int(structure, "height", &height) || width <= 0 || height <= 0) {
        width = 0;
        height = 0;
    }
    view.format = formats.front();
    view.width = static_cast<std::uint32_t>(width);
    view.height = static_cast<std::uint32_t>(height);
    if (view.format == FrameFormat::mjpeg) {
        view.planes[0] = {bytes, 0};
        return view;
    }

    // Rows may be padded: a buffer's own layout comes first, the caps' default layout after.
    std::array<std::size_t, 2> offsets{};
    std::array<int, 2> strides{};
    if (const GstVideoMeta* meta = gst_buffer_get_video_meta(buffer)) {
        for (guint plane = 0; plane < std::min<guint>(meta->n_planes, 2); ++plane) {
            offsets[plane] = meta->offset[plane];
            strides[plane] = meta->stride[plane];
        }
    } else {
        GstVideoInfo info;
        if (!gst_video_info_from_caps(&info, caps)) return view;
        for (guint plane = 0; plane < std::min<guint>(GST_VIDEO_INFO_N_PLANES(&info), 2); ++plane) {
            offsets[plane] = GST_VIDEO_INFO_PLANE_OFFSET(&info, plane);
            strides[plane] = GST_VIDEO_INFO_PLANE_STRIDE(&info, plane);
        }
    }
    for (std::size_t plane = 0; plane < 2; ++plane) {
        if (strides[plane] <= 0 || offsets[plane] > bytes.size()) continue;
        view.planes[plane] = {bytes.subspan(offsets[plane]), static_cast<std::size_t>(strides[plane])};
    }
    return view;
}

}  // namespace

Expected<std::vector<CameraListing>> list_cameras() {
    auto devices = video_sources();
    if (!devices) return devices.failure();
    std::vector<CameraListing> cameras;
    std::uint32_t index = 0;
    for (GList* item = devices->get(); item; item = item->next, ++index) {
        auto* device = GST_DEVICE(item->data);
        OwnedText name(gst_device_get_display_name(device));
        cameras.push_back({index, valid_text(name.get()), describe(device)});
    }
    return cameras;
}

struct CameraFrame::Held {
    std::unique_ptr<GstSample, SampleRelease> sample;
    GstBuffer* buffer = nullptr;  // the sample's own
    GstMapInfo map{};
    bool mapped = false;
    FrameView view;

    ~Held() {
        if (mapped) gst_buffer_unmap(buffer, &map);
    }
};

CameraFrame::CameraFrame(std::unique_ptr<Held> held) : m_held(std::move(held)) {}
CameraFrame::CameraFrame(CameraFrame&&) noexcept = default;
CameraFrame& CameraFrame::operator=(CameraFrame&&) noexcept = default;
CameraFrame::~CameraFrame() = default;

const FrameView& CameraFrame::view() const {
    return m_held->view;
}

struct Camera::Pipeline {
    Owned<GstElement> pipeline;
    GstElement* sink = nullptr;  // the pipeline's own
    std::string name;
    std::vector<ListedFormat> listed;
    std::vector<CameraFormat> formats;

    std::mutex error_mutex;
    std::optional<std::string> error;  // the last error the bus carried

    ~Pipeline() {
        if (!pipeline) return;
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
        Owned<GstBus> bus(gst_element_get_bus(pipeline.get()));
        gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
    }

    std::string error_or(std::string fallback) {
        std::lock_guard lock(error_mutex);
        return error ? *error : std::move(fallback);
    }

    /// Runs on GStreamer's threads: keeps error texts and drops every message, so that none pile up.
    static GstBusSyncReply keep_errors(GstBus*, GstMessage* message, gpointer data) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError* raw_error = nullptr;
            gst_message_parse_error(message, &raw_error, nullptr);
            std::unique_ptr<GError, ErrorRelease> error(raw_error);
            auto* self = static_cast<Pipeline*>(data);
            std::lock_guard lock(self->error_mutex);
            self->error = error ? valid_text(error->message) : std::string("the camera failed");
        }
        // A dropped message is the handler's to release.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
};

Camera::Camera(std::unique_ptr<Pipeline> pipeline) : m_pipeline(std::move(pipeline)) {}
Camera::Camera(Camera&&) noexcept = default;
Camera& Camera::operator=(Camera&&) noexcept = default;
Camera::~Camera() = default;

Expected<Camera> Camera::open(std::uint32_t index, std::span<const FrameFormat> allowed) {
    auto devices = video_sources();
    if (!devices) return devices.failure();
    auto* device = static_cast<GstDevice*>(g_list_nth_data(devices->get(), index));
    if (!device) return fail("there is no camera with index " + std::to_string(index));

    auto camera = std::make_unique<Pipeline>();
    OwnedText name(gst_device_get_display_name(device));
    camera->name = valid_text(name.get());
    OwnedCaps device_caps(gst_device_get_caps(device));
    camera->listed = listed_formats(device_caps.get());
    for (const auto& listed : camera->listed) camera->formats.push_back(listed.format);

    camera->pipeline.reset(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("kelto-camera"))));
    GstElement* source = gst_device_create_element(device, nullptr);
    if (!source) return fail("GStreamer could not make a source for the camera " + camera->name);
    gst_bin_add(GST_BIN(camera->pipeline.get()), source);
    camera->sink = gst_element_factory_make("appsink", nullptr);
    if (!camera->sink) return fail("GStreamer has no appsink element");
    gst_bin_add(GST_BIN(camera->pipeline.get()), camera->sink);
    // Only the newest frame is kept: the scanner reads a few frames a second, whatever the camera sends.
    auto allowed_caps = caps_allowing(allowed);
    g_object_set(camera->sink, "caps", allowed_caps.get(), "max-buffers", 1u, "drop", TRUE, "sync", FALSE,
                 "enable-last-sample", FALSE, nullptr);
    if (!gst_element_link(source, camera->sink))
        return fail("the camera " + camera->name + " cannot be linked");

    Owned<GstBus> bus(gst_element_get_bus(camera->pipeline.get()));
    gst_bus_set_sync_handler(bus.get(), &Pipeline::keep_errors, camera.get(), nullptr);
    // A source opens its device on the way to READY, so a busy or forbidden camera fails here.
    if (gst_element_set_state(camera->pipeline.get(), GST_STATE_READY) == GST_STATE_CHANGE_FAILURE)
        return fail(camera->error_or("the camera " + camera->name + " could not be opened"));
    return Camera(std::move(camera));
}

const std::string& Camera::name() const {
    return m_pipeline->name;
}

const std::vector<CameraFormat>& Camera::formats() const {
    return m_pipeline->formats;
}

Expected<Done> Camera::request_format(std::size_t position) {
    if (position >= m_pipeline->listed.size()) return fail("the camera lists no such format");
    auto caps = exact_caps(m_pipeline->listed[position]);
    g_object_set(m_pipeline->sink, "caps", caps.get(), nullptr);
    return Done{};
}

Expected<Done> Camera::start_stream() {
    constexpr auto start_limit = 5 * GST_SECOND;
    auto* pipeline = m_pipeline->pipeline.get();
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return fail(m_pipeline->error_or("the camera stream could not be started"));
    // Live cameras report at once; a source that prerolls is done once its first frame is through.
    auto change = gst_element_get_state(pipeline, nullptr, nullptr, start_limit);
    if (change == GST_STATE_CHANGE_FAILURE)
        return fail(m_pipeline->error_or("the camera stream could not be started"));
    if (change == GST_STATE_CHANGE_ASYNC) return fail("the camera stream did not start within 5 s");
    return Done{};
}

Expected<CameraFrame> Camera::grab(std::chrono::milliseconds limit) {
    auto* sink = GST_APP_SINK(m_pipeline->sink);
    const auto wait = static_cast<GstClockTime>(std::max<std::int64_t>(limit.count(), 0)) * GST_MSECOND;
    std::unique_ptr<GstSample, SampleRelease> sample(gst_app_sink_try_pull_sample(sink, wait));
    if (!sample) {
        if (gst_app_sink_is_eos(sink)) return fail(m_pipeline->error_or("the camera stream ended"));
        return fail(m_pipeline->error_or("no frame came from the camera within " +
                                         std::to_string(limit.count()) + " ms"));
    }
    auto held = std::make_unique<CameraFrame::Held>();
    held->buffer = gst_sample_get_buffer(sample.get());
    held->sample = std::move(sample);
    if (held->buffer && gst_buffer_map(held->buffer, &held->map, GST_MAP_READ)) {
        held->mapped = true;
        held->view = view_of(held->sample.get(), held->buffer, {held->map.data, held->map.size});
    }
    return CameraFrame(std::move(held));
}

void Camera::stop_stream() {
    gst_element_set_state(m_pipeline->pipeline.get(), GST_STATE_NULL);
}

}  // namespace kelto_lib::platform
