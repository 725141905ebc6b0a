// A serial scan from the wire to the page's event, beside a bare read of the same bytes; and
// 10,000 scans back to back, none lost, doubled or reordered.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hardware/usb_scanner/usb_scanner.hpp"
#include "shell/app.hpp"
#include "support/serial_line.hpp"

namespace {

using kelto_lib::hardware::usb_scanner::UsbScanner;

constexpr std::string_view scan = "vudivodu://QRScanner?cardKey=4f2a9c\r";

/// An application whose only web view is this recorder of scan texts.
struct ScanRecorder {
    // Guards the list of texts: the broadcast hook appends under it, and the waiting benchmark
    // reads under it.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> texts;

    // The hook captures this recorder by address, so the recorder must outlive the app and its
    // listener. The benchmarks declare the recorder first, so it is destroyed last.
    kelto_lib::shell::App app() {
        auto core = std::make_shared<kelto_lib::shell::AppCore>();
        core->state.manage<UsbScanner>();
        core->hooks.broadcast = [this](std::string_view event, const std::string& payload) {
            if (event != "hardware://qr-scan") return;
            // Parsed before the lock is taken, so a waiting benchmark is not held up by JSON work.
            auto raw = kelto_lib::Json::parse(payload)["raw"].get<std::string>();
            std::lock_guard lock(mutex);
            texts.push_back(std::move(raw));
            arrived.notify_all();
        };
        return kelto_lib::shell::App(core);
    }

    // The count is a total since the recorder was made, because texts are not removed. Scans that
    // arrived before the call count too, and false means 20 seconds passed without enough of them.
    bool wait_for(std::size_t count) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return texts.size() >= count; });
    }
};

/// Starts a listener on a fresh pseudo-terminal; fails the benchmark when it does not listen.
bool start_listener(benchmark::State& state, const kelto_lib::shell::App& app,
                    const kelto_test::SerialLine& line) {
    auto status = kelto_lib::hardware::usb_scanner::usb_scanner_start(
        app, *app.state<UsbScanner>(), "serial:" + line.port_name(), std::nullopt);
    // Two failures end here: a call that returned an error, and one that returned a state other
    // than listening.
    if (!status || status->state != kelto_lib::hardware::usb_scanner::UsbScannerState::listening) {
        state.SkipWithError("the listener did not start");
        return false;
    }
    return true;
}

void serial_to_event(benchmark::State& state) {
    ScanRecorder recorder;
    auto app = recorder.app();
    auto line = kelto_test::SerialLine::open_pty();
    if (!start_listener(state, app, line)) return;
    std::size_t count = 0;
    for (auto _ : state) {
        line.write(scan);
        // Pass n waits until n texts are in, so one scan is in flight at a time and each pass
        // times a full trip.
        if (!recorder.wait_for(++count)) {
            state.SkipWithError("a scan was lost");
            break;
        }
    }
    kelto_lib::hardware::usb_scanner::usb_scanner_stop(app, *app.state<UsbScanner>());
}

/// The floor: the same bytes read straight off the port until the terminator is in.
void bare_serial_read(benchmark::State& state) {
    auto line = kelto_test::SerialLine::open_pty();
    // O_NOCTTY keeps the pseudo-terminal from becoming the process's controlling terminal, and
    // O_NONBLOCK makes a read with nothing waiting return -1 at once.
    int port = ::open(line.port_name().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // Raw mode delivers bytes as they arrive. In line mode the terminal would hold them until a
    // line end.
    termios settings{};
    ::tcgetattr(port, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(port, TCSANOW, &settings);
    char buffer[256];
    for (auto _ : state) {
        line.write(scan);
        std::size_t got = 0;
        // The scan is 36 bytes and may come in pieces: reads of 20 and 16 end the loop, and a
        // failed read adds nothing.
        while (got < scan.size()) {
            pollfd ready{port, POLLIN, 0};
            ::poll(&ready, 1, 250);
            ssize_t count = ::read(port, buffer, sizeof buffer);
            if (count > 0) got += static_cast<std::size_t>(count);
        }
    }
    ::close(port);
}

void serial_scans_back_to_back(benchmark::State& state) {
    constexpr int scans = 10'000;
    for (auto _ : state) {
        // Building the stream, starting the listener and comparing results stay off the clock; the
        // write and the wait are timed.
        state.PauseTiming();
        ScanRecorder recorder;
        auto app = recorder.app();
        auto line = kelto_test::SerialLine::open_pty();
        if (!start_listener(state, app, line)) return;
        std::string stream;
        std::vector<std::string> sent;
        for (int i = 0; i < scans; ++i) {
            char text[32];
            // Padding gives each text the same ten characters, such as CARD-00007 for 7, and the
            // number makes a loss or swap visible.
            std::snprintf(text, sizeof text, "CARD-%05d", i);
            sent.emplace_back(text);
            stream += text;
            // Each scan ends in two terminator bytes, so an empty text reported between them would
            // break the comparison below.
            stream += "\r\n";
        }
        state.ResumeTiming();
        line.write(stream);
        bool complete = recorder.wait_for(sent.size());
        state.PauseTiming();
        kelto_lib::hardware::usb_scanner::usb_scanner_stop(app, *app.state<UsbScanner>());
        // Taken after the stop, since the hook needs this mutex to record a text.
        std::lock_guard lock(recorder.mutex);
        if (!complete || recorder.texts != sent) {
            state.SkipWithError("scans were lost, doubled or reordered");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["scans"] = scans;
}

}  // namespace

// Wall time is used because the benchmark thread sleeps while it waits, which CPU time would leave
// out.
BENCHMARK(serial_to_event)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(bare_serial_read)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(serial_scans_back_to_back)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
