#include "lib/external_link.hpp"

#include "platform/process.hpp"

namespace kelto_lib {

Expected<Done> open_external(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        return fail("only http(s) links can be opened");
    return platform::run_and_wait("xdg-open", {url});
}

}  // namespace kelto_lib
