#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ridge_image.hpp"

namespace kelto_test {

/// Drives the reader SDK stand-in (tests/fakes/fake_zkfp.cpp) through its folder: whatever a
/// program with KELTO_FAKE_READER set to that folder loads as the SDK sees these changes at its
/// next call.
class FakeReader {
public:
    explicit FakeReader(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }

    /// Back to one attached reader with no finger on it, and empty logs.
    void reset() const;
    void set_readers(long long count) const;
    void set_init_result(long long result) const;
    void refuse_open(bool refuse) const;
    /// What ZKFPM_GetCaptureParamsEx reports, absurd values included.
    void report_size(long long width, long long height) const;
    void set_acquire_delay(std::chrono::milliseconds delay) const;
    void place_finger(const GreyImage& image) const;
    void lift_finger() const;

    /// The SDK functions called so far, in order.
    std::vector<std::string> calls() const;
    /// Every use that broke the SDK's rules.
    std::vector<std::string> violations() const;
    void forget_calls() const;

private:
    void write(const char* name, const std::string& text) const;
    void remove(const char* name) const;
    std::vector<std::string> lines(const char* name) const;

    std::filesystem::path m_folder;
};

}  // namespace kelto_test
