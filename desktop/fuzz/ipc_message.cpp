// A message of the page's script, as the web view hands it over: the envelope is read, the
// command looked up, and every argument kind the commands take is extracted from it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "lib/dispatch.hpp"
#include "shell/command.hpp"
#include "shell/ipc.hpp"
#include "shell/utf8.hpp"

namespace {

using namespace kelto_lib;

constexpr std::string_view secret = "5ec2e7";

template <class T>
void extract(const shell::CommandCall& call, std::string_view key) {
    auto value = shell::arg<T>(call, key);
    // A failure names the command and the key, and the reply carrying it must still be JSON.
    if (!value && value.error().find(key) == std::string::npos) std::abort();
    const auto reply = shell::encode_reply(value ? Expected<Json>(nullptr) : Expected<Json>(value.failure()));
    if (shell::first_invalid_utf8(reply) != std::string_view::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto request = shell::parse_ipc_message(text, secret);
    const auto reply =
        shell::encode_reply(request ? Expected<Json>(request->args) : Expected<Json>(request.failure()));
    if (shell::first_invalid_utf8(reply) != std::string_view::npos) std::abort();
    if (!request) return 0;
    if (request->command.empty() || !request->args.is_object()) std::abort();

    (void)command_runs(request->command);
    shell::CommandCall call{request->command, std::move(request->args), shell::App{}, shell::Reply{}};
    for (std::string_view key : {"url", "path", "raw", "deviceId", "paper"}) extract<std::string>(call, key);
    for (std::string_view key : {"deviceIndex", "baudRate"}) extract<std::optional<std::uint32_t>>(call, key);
    extract<std::optional<std::uint64_t>>(call, "timeoutSeconds");
    extract<std::uint32_t>(call, "deviceIndex");
    extract<std::uint64_t>(call, "timeoutSeconds");
    extract<bool>(call, "exclusive");
    extract<double>(call, "percent");
    extract<Json>(call, "args");
    return 0;
}
