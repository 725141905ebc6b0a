#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shell/result.hpp"

namespace kelto_lib::platform {

/// The frame formats the scanner accepts from a camera.
enum class FrameFormat : std::uint8_t { mjpeg, yuyv, nv12, grey, rgb, bgr };

inline constexpr std::array all_frame_formats = {FrameFormat::mjpeg, FrameFormat::yuyv, FrameFormat::nv12,
                                                 FrameFormat::grey,  FrameFormat::rgb,  FrameFormat::bgr};

/// One way a camera can deliver frames, as it lists them.
struct CameraFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t frame_rate = 0;  // frames per second, rounded
    FrameFormat format = FrameFormat::mjpeg;

    bool operator==(const CameraFormat&) const = default;
};

/// A camera in GStreamer's device list; `index` is its position there.
struct CameraListing {
    std::uint32_t index = 0;
    std::string name;
    std::string description;
};

/// The video sources GStreamer's device monitor sees, in its order. Fails when GStreamer cannot start.
Expected<std::vector<CameraListing>> list_cameras();

/// One plane of a frame: its bytes from its first row to the end of the buffer, and the distance
/// in bytes from one row to the next. Nothing here is checked: the reader checks the sizes.
struct FramePlane {
    std::span<const std::uint8_t> bytes;
    std::size_t stride = 0;
};

/// A frame's pixels as the camera delivered them. MJPEG: planes[0].bytes is the compressed
/// picture. NV12: planes[0] is luma and planes[1] the interleaved chroma; other raw formats have one plane.
struct FrameView {
    FrameFormat format = FrameFormat::grey;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::array<FramePlane, 2> planes{};
};

/// A grabbed frame; its view stays valid while it lives.
class CameraFrame {
public:
    struct Held;
    explicit CameraFrame(std::unique_ptr<Held> held);
    CameraFrame(CameraFrame&&) noexcept;
    CameraFrame& operator=(CameraFrame&&) noexcept;
    ~CameraFrame();

    const FrameView& view() const;

private:
    std::unique_ptr<Held> m_held;
};

/// One opened camera and its stream. Dropping it stops the stream and lets go of the device.
class Camera {
public:
    /// Opens the camera at `index` of list_cameras(), accepting frames in any of `allowed`.
    static Expected<Camera> open(std::uint32_t index, std::span<const FrameFormat> allowed);

    Camera(Camera&&) noexcept;
    Camera& operator=(Camera&&) noexcept;
    ~Camera();

    const std::string& name() const;
    /// The formats the camera lists, in its order.
    const std::vector<CameraFormat>& formats() const;
    /// Asks for formats()[position] exactly, from the next start of the stream on.
    Expected<Done> request_format(std::size_t position);

    Expected<Done> start_stream();
    /// The next frame, waiting up to `limit`; fails with GStreamer's text, or with a time-out.
    Expected<CameraFrame> grab(std::chrono::milliseconds limit);
    void stop_stream();

    struct Pipeline;

private:
    explicit Camera(std::unique_ptr<Pipeline> pipeline);
    std::unique_ptr<Pipeline> m_pipeline;
};

}  // namespace kelto_lib::platform
