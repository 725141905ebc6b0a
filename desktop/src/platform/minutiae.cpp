#include "platform/minutiae.hpp"

#include <fprint.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace kelto_lib::platform {

namespace {

struct ObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using ImageHandle = std::unique_ptr<FpImage, ObjectRelease>;

/// A main context of our own for the detector's completion, so that detection never depends on
/// (or runs) whatever the calling thread's default context holds.
class PrivateMainContext {
public:
    PrivateMainContext() : m_context(g_main_context_new()) { g_main_context_push_thread_default(m_context); }
    ~PrivateMainContext() {
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }
    PrivateMainContext(const PrivateMainContext&) = delete;
    PrivateMainContext& operator=(const PrivateMainContext&) = delete;

    void iterate() { g_main_context_iteration(m_context, TRUE); }

private:
    GMainContext* m_context;
};

struct Detection {
    bool done = false;
    std::optional<std::string> failure;
};

void on_detected(GObject* image, GAsyncResult* result, gpointer data) {
    auto& detection = *static_cast<Detection*>(data);
    GError* error = nullptr;
    if (!fp_image_detect_minutiae_finish(FP_IMAGE(image), result, &error)) {
        detection.failure = error ? error->message : "minutiae detection failed";
        if (error) g_error_free(error);
    }
    detection.done = true;
}

/// libfprint's public interface gives a minutia's coordinates only; its direction is the fifth int
/// of the record. The record must start with the public coordinates, or its layout has changed
/// and nothing in it can be trusted.
std::optional<int> minutia_direction(FpMinutia* minutia, int x, int y) {
    int fields[5];
    std::memcpy(fields, minutia, sizeof fields);
    if (fields[0] != x || fields[1] != y) return std::nullopt;
    if (fields[4] < 0 || fields[4] > 31) return std::nullopt;
    return fields[4];
}

// The detector is not documented as reentrant: libfprint sees one image at a time.
std::mutex detector_mutex;

}  // namespace

Expected<std::vector<DetectedMinutia>> detect_minutiae(std::span<const std::uint8_t> pixels, int width,
                                                       int height) {
    std::lock_guard lock(detector_mutex);
    ImageHandle image(fp_image_new(width, height));
    gsize length = 0;
    // The image owns its pixel buffer and offers no setter: filling it in place is how it is used.
    auto* data = const_cast<guchar*>(fp_image_get_data(image.get(), &length));
    if (!data || length > pixels.size()) return fail("the image does not match its size");
    std::memcpy(data, pixels.data(), length);

    Detection detection;
    {
        PrivateMainContext context;
        fp_image_detect_minutiae(image.get(), nullptr, on_detected, &detection);
        while (!detection.done) context.iterate();
    }
    if (detection.failure) return fail(*detection.failure);

    std::vector<DetectedMinutia> found;
    GPtrArray* minutiae = fp_image_get_minutiae(image.get());
    if (!minutiae) return found;
    found.reserve(minutiae->len);
    for (guint index = 0; index < minutiae->len; ++index) {
        auto* minutia = static_cast<FpMinutia*>(g_ptr_array_index(minutiae, index));
        int x = 0;
        int y = 0;
        fp_minutia_get_coords(minutia, &x, &y);
        auto direction = minutia_direction(minutia, x, y);
        if (!direction) return fail("the detector's minutia record is not laid out as expected");
        found.push_back({x, y, *direction});
    }
    return found;
}

}  // namespace kelto_lib::platform
