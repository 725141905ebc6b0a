#include "support/reader_fixture.hpp"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "hardware/fingerprint/fingerprint_device.hpp"
#include "hardware/fingerprint/fingerprint_status.hpp"
#include "lib/dispatch.hpp"

namespace kelto_test {

namespace {

namespace fingerprint = kelto_lib::hardware::fingerprint;

// The process id keeps test programs running side by side out of each other's folders.
std::filesystem::path reader_folder() {
    return std::filesystem::temp_directory_path() / ("kelto-fake-reader-" + std::to_string(::getpid()));
}

// Named before main, while the process has one thread: the stand-in reads it on every call.
const bool reader_folder_named = [] {
    ::setenv("KELTO_FAKE_READER", reader_folder().c_str(), 1);
    return true;
}();

}  // namespace

int fingerprint_threads() {
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // Linux keeps 15 characters of a thread name, and this prefix is exactly that long.
        if (name.rfind("kelto-fingerpri", 0) == 0) ++count;
    }
    return count;
}

// The condition is tested before the clock, so one that already holds succeeds even with a limit
// of zero.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

ReaderTest::ReaderTest() : reader(reader_folder()) {
    reader.reset();
    test_app.core().state.manage<fingerprint::Fingerprint>();
    fingerprint::use_fingerprint_sdk_library(KELTO_FAKE_ZKFP_LIBRARY);
}

ReaderTest::~ReaderTest() {
    std::error_code ignored;
    std::filesystem::remove_all(reader.folder(), ignored);
}

// The order matters: the flags are cleared so that the watch can end, the device is closed once
// its threads are gone, and the violations are read last so that they include any from closing.
// EXPECT rather than ASSERT lets the close still happen after a timeout.
void ReaderTest::TearDown() {
    fingerprint::WATCH_RUNNING.store(false);
    fingerprint::WATCH_PAUSED.store(false);
    EXPECT_TRUE(eventually([] { return fingerprint_threads() == 0; }, std::chrono::seconds(5)))
        << "a watch thread did not end";
    fingerprint::close_fingerprint_device();
    EXPECT_THAT(reader.violations(), ::testing::IsEmpty());
}

kelto_lib::Expected<kelto_lib::Json> ReaderTest::command(const std::string& name, kelto_lib::Json args) {
    auto outcome = call_and_wait(kelto_lib::dispatch_command, test_app.app(), name, std::move(args),
                                 std::chrono::seconds(90));
    if (!outcome.recognised) return kelto_lib::fail("not recognised: " + name);
    if (!outcome.reply) return kelto_lib::fail("no reply from " + name);
    return *outcome.reply;
}

}  // namespace kelto_test
