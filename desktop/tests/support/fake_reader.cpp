/*
 * Steers a fake reader through small files in one folder, each setting in a file of its own, and
 * reads back the calls and violations listed there. A setting holds until it is overwritten or its
 * file is removed, and reset clears them all together with both logs.
 */
#include "support/fake_reader.hpp"

#include <fstream>

namespace kelto_test {

FakeReader::FakeReader(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::filesystem::create_directories(m_folder);
}

void FakeReader::reset() const {
    for (const char* name :
         {"readers", "init", "refuse-open", "size", "finger", "acquire-delay-ms", "calls", "violations"})
        remove(name);
}

void FakeReader::set_readers(long long count) const {
    write("readers", std::to_string(count));
}

void FakeReader::set_init_result(long long result) const {
    write("init", std::to_string(result));
}

void FakeReader::refuse_open(bool refuse) const {
    // The file's presence is the signal; its content stays empty.
    if (refuse)
        write("refuse-open", "");
    else
        remove("refuse-open");
}

void FakeReader::report_size(long long width, long long height) const {
    write("size", std::to_string(width) + " " + std::to_string(height));
}

void FakeReader::set_acquire_delay(std::chrono::milliseconds delay) const {
    write("acquire-delay-ms", std::to_string(delay.count()));
}

void FakeReader::place_finger(const GreyImage& image) const {
    write_pgm(m_folder / "finger", image);
}

void FakeReader::lift_finger() const {
    remove("finger");
}

std::vector<std::string> FakeReader::calls() const {
    return lines("calls");
}

std::vector<std::string> FakeReader::violations() const {
    return lines("violations");
}

void FakeReader::forget_calls() const {
    remove("calls");
}

// Writes beside the target and renames over it, so that whoever reads the folder meets the old
// text or the new, never half of it. The stream closes before the rename.
void FakeReader::write(const char* name, const std::string& text) const {
    auto partial = m_folder / (std::string(name) + ".partial");
    std::ofstream(partial, std::ios::trunc) << text;
    std::filesystem::rename(partial, m_folder / name);
}

// Errors are dropped, so removing a setting that was never made does no harm.
void FakeReader::remove(const char* name) const {
    std::error_code ignored;
    std::filesystem::remove(m_folder / name, ignored);
}

// A file that does not exist gives an empty list, the same as no entries.
std::vector<std::string> FakeReader::lines(const char* name) const {
    std::ifstream in(m_folder / name);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) found.push_back(line);
    return found;
}

}  // namespace kelto_test
