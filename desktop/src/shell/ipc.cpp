#include "shell/ipc.hpp"

#include <openssl/crypto.h>

#include <array>
#include <cstdint>
#include <exception>

#include "platform/os_random.hpp"

namespace kelto_lib::shell {

namespace {

constexpr std::string_view malformed = "malformed IPC message: ";

bool secrets_equal(std::string_view given, std::string_view expected) {
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

/// Runs a handler so that a throw becomes the call's failure instead of ending the program.
template <class Fn>
void guarded_run(const Reply& reply, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        reply.send(fail(std::string("internal error: ") + error.what()));
    } catch (...) {
        reply.send(fail("internal error"));
    }
}

}  // namespace

Expected<IpcRequest> parse_ipc_message(std::string_view text, std::string_view secret) {
    auto message = Json::parse(text, nullptr, false);
    if (message.is_discarded()) return fail(std::string(malformed) + "not JSON");
    if (!message.is_object()) return fail(std::string(malformed) + "expected an object");
    auto given = message.find("secret");
    if (given == message.end() || !given->is_string() ||
        !secrets_equal(given->get_ref<const std::string&>(), secret))
        return fail("IPC message refused: only the application's top frame may call commands");
    auto command = message.find("cmd");
    if (command == message.end() || !command->is_string() || command->get_ref<const std::string&>().empty())
        return fail(std::string(malformed) + "`cmd` must be a non-empty string");
    IpcRequest request;
    request.command = command->get<std::string>();
    auto args = message.find("args");
    if (args != message.end() && !args->is_null()) {
        if (!args->is_object()) return fail(std::string(malformed) + "`args` must be an object");
        request.args = std::move(*args);
    }
    return request;
}

bool is_page_of_origin(std::string_view page_uri, std::string_view origin) {
    if (page_uri.substr(0, origin.size()) != origin) return false;
    return page_uri.size() == origin.size() || page_uri[origin.size()] == '/';
}

std::string encode_reply(const Expected<Json>& result) {
    Json envelope = Json::object();
    if (result)
        envelope["ok"] = *result;
    else
        envelope["error"] = result.error();
    // Replacing invalid UTF-8 keeps a stray byte in a device name from losing the whole reply.
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string command_not_found(std::string_view command) {
    return "command " + std::string(command) + " not found";
}

std::string make_ipc_secret() {
    std::array<std::uint8_t, 32> bytes{};
    platform::fill_os_random(bytes);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (auto byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

IpcRouter::IpcRouter(IpcRouterSettings settings, App app, const Grant& grant, const BuiltinRegistry& builtins,
                     ProgramCommands program, CommandThread& command_thread)
    : m_settings(std::move(settings)),
      m_app(std::move(app)),
      m_grant(grant),
      m_builtins(builtins),
      m_program(std::move(program)),
      m_command_thread(command_thread) {}

void IpcRouter::route(const IpcCaller& caller, std::string_view message, Reply reply) const {
    if (caller.window_label != m_settings.bridge_window ||
        !is_page_of_origin(caller.page_uri, m_settings.private_origin)) {
        reply.send(fail("IPC message refused: only the application's top frame may call commands"));
        return;
    }
    auto request = parse_ipc_message(message, m_settings.secret);
    if (!request) {
        reply.send(request.failure());
        return;
    }
    CommandCall call{std::move(request->command), std::move(request->args), m_app, reply};

    if (call.name.find('|') != std::string::npos) {
        const BuiltinHandler* handler =
            admits(m_grant, call.name, caller.window_label) ? m_builtins.find(call.name) : nullptr;
        if (!handler) {
            reply.send(fail(command_not_found(call.name)));
            return;
        }
        guarded_run(reply, [&] { (*handler)(std::move(call)); });
        return;
    }

    auto runs = m_program.runs(call.name);
    if (!runs) {
        reply.send(fail(command_not_found(call.name)));
        return;
    }
    if (*runs == CommandRuns::task) {
        guarded_run(reply, [&] { m_program.dispatch(std::move(call)); });
        return;
    }
    m_command_thread.post([dispatch = m_program.dispatch, call = std::move(call)]() mutable {
        auto reply_copy = call.reply;
        guarded_run(reply_copy, [&] { dispatch(std::move(call)); });
    });
}

}  // namespace kelto_lib::shell
