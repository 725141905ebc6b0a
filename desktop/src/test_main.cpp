// kelto-test: the program as it ships, with the one difference that WebKitWebDriver may drive
// its window. It is built for the real-window tests and never installed.
#include <cstdio>
#include <string_view>

#include "lib/run.hpp"

int main(int argc, char** argv) {
    kelto_lib::shell::RunSettings settings;
    for (int index = 1; index < argc; ++index) {
        std::string_view option = argv[index];
        if (option == "--automation") {
            settings.automation_allowed = true;
        } else {
            std::fprintf(stderr, "usage: kelto-test [--automation]\nunknown option: %s\n", argv[index]);
            return 2;
        }
    }
    return kelto_lib::run(settings);
}
