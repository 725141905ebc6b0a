// kelto-test: the program as it ships, except that WebKitWebDriver may drive its window, a test
// may add observer scripts and the window may show the interface's development server in place
// of the embedded pages. It is built for tests and `make dev`, and never installed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "lib/run.hpp"

namespace {

int usage(const char* problem) {
    std::fprintf(stderr,
                 "usage: kelto-test [--automation] [--observer-script=FILE]... [--dev-server=ORIGIN]\n%s\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kelto_lib::shell::RunSettings settings;
    constexpr std::string_view observer_option = "--observer-script=";
    constexpr std::string_view dev_server_option = "--dev-server=";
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
        } else if (option.starts_with(dev_server_option)) {
            // "http://localhost:3000/" names the origin http://localhost:3000.
            std::string_view origin = option.substr(dev_server_option.size());
            while (origin.ends_with('/')) origin.remove_suffix(1);
            if (!origin.starts_with("http://") && !origin.starts_with("https://"))
                return usage("the development server must be an http or https origin");
            settings.dev_server_origin = std::string(origin);
        } else {
            return usage("unknown option");
        }
    }
    return kelto_lib::run(std::move(settings));
}
