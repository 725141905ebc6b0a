// kelto-test: the program as it ships, except that WebKitWebDriver may drive its window and a
// test may add observer scripts. It is built for the real-window tests and never installed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "lib/run.hpp"

namespace {

int usage(const char* problem) {
    std::fprintf(stderr, "usage: kelto-test [--automation] [--observer-script=FILE]...\n%s\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kelto_lib::shell::RunSettings settings;
    constexpr std::string_view observer_option = "--observer-script=";
    for (int index = 1; index < argc; ++index) {
        std::string_view option = argv[index];
        if (option == "--automation") {
            settings.automation_allowed = true;
        } else if (option.starts_with(observer_option)) {
            std::ifstream file{std::string(option.substr(observer_option.size()))};
            if (!file) return usage("cannot read the observer script");
            std::ostringstream source;
            source << file.rdbuf();
            settings.observer_scripts.push_back(source.str());
        } else {
            return usage("unknown option");
        }
    }
    return kelto_lib::run(std::move(settings));
}
