#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "shell/json.hpp"
#include "support/fake_reader.hpp"
#include "support/test_app.hpp"

namespace kelto_test {

/// A test of the fingerprint reader against the SDK stand-in: one attached reader with no finger
/// at the start, the Fingerprint record managed, and the SDK loaded from the stand-in. At the end
/// the watch is stopped, the reader closed, every watch thread gone, and the test fails if the
/// SDK was ever misused.
class ReaderTest : public ::testing::Test {
protected:
    ReaderTest();
    ~ReaderTest() override;
    void TearDown() override;

    /// Runs a program command through the dispatcher and returns its reply.
    kelto_lib::Expected<kelto_lib::Json> command(const std::string& name,
                                                 kelto_lib::Json args = kelto_lib::Json::object());

    TestApp test_app;
    FakeReader reader;
};

/// Threads of this process whose system name starts as the fingerprint threads' names do.
int fingerprint_threads();

/// Polls `done` every few milliseconds until it holds or `limit` has passed.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit);

}  // namespace kelto_test
