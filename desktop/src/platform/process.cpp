/*
 * Starts other programs with posix_spawn, either waiting for the exit status or leaving them to
 * run in a session of their own. Both calls first build a SpawnSetup, check its error, then turn
 * the arguments into an argv and spawn with this process's environment. The setup and the strings
 * behind argv must live until the spawn call returns.
 */
#include "platform/process.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace kelto_lib::platform {

namespace {

/// The attributes and file actions of one spawn, released whatever happens.
class SpawnSetup {
public:
    // Both initialisers run and keep their own result, so that the destructor destroys just what
    // was set up and error() can report the first failure.
    explicit SpawnSetup(short extra_flags) {
        m_attributes_error = posix_spawnattr_init(&m_attributes);
        m_actions_error = posix_spawn_file_actions_init(&m_actions);
        if (m_attributes_error != 0 || m_actions_error != 0) return;
        // The child must not inherit the worker thread's blocked signals or an ignored SIGPIPE.
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        // An ignored SIGCHLD would survive the exec and make the program's own waits for its
        // children fail.
        sigaddset(&defaults, SIGCHLD);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        posix_spawnattr_setsigdefault(&m_attributes, &defaults);
        // The mask and the default set take effect only with their flags; extra_flags adds
        // POSIX_SPAWN_SETSID for a detached start.
        posix_spawnattr_setflags(
            &m_attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extra_flags));
        for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&m_actions, stream, "/dev/null",
                                             stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    ~SpawnSetup() {
        if (m_attributes_error == 0) posix_spawnattr_destroy(&m_attributes);
        if (m_actions_error == 0) posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int error() const { return m_attributes_error != 0 ? m_attributes_error : m_actions_error; }
    const posix_spawnattr_t* attributes() const { return &m_attributes; }
    const posix_spawn_file_actions_t* actions() const { return &m_actions; }

private:
    posix_spawnattr_t m_attributes{};
    posix_spawn_file_actions_t m_actions{};
    int m_attributes_error = 0;
    int m_actions_error = 0;
};

// The entries point into the caller's strings, so those must outlive the array and stay unchanged.
std::vector<char*> argv_of(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // Room for the program name and the closing null: two arguments make four entries.
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

Expected<Done> run_and_wait(const std::string& program, const std::vector<std::string>& arguments) {
    SpawnSetup setup(0);
    if (setup.error() != 0) return fail("could not start " + program + ": " + std::strerror(setup.error()));
    auto argv = argv_of(program, arguments);
    pid_t pid = 0;
    // The error number comes back as the result, not in errno.
    int spawned =
        posix_spawnp(&pid, program.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
    if (spawned != 0) return fail("could not start " + program + ": " + std::strerror(spawned));

    int status = 0;
    // A signal handler can interrupt the wait before the child has ended, so the wait starts
    // again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return fail("could not wait for " + program + ": " + std::strerror(errno));
    }
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == 0) return Done{};
        return fail(program + " exited with code " + std::to_string(WEXITSTATUS(status)));
    }
    return fail(program + " was ended by signal " + std::to_string(WTERMSIG(status)));
}

Expected<Done> start_detached(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments) {
    SpawnSetup setup(POSIX_SPAWN_SETSID);
    if (setup.error() != 0) return fail(std::strerror(setup.error()));
    // Named so that the text outlives argv, which points into it.
    const std::string path = program.string();
    auto argv = argv_of(path, arguments);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
    if (spawned != 0) return fail(std::strerror(spawned));
    return Done{};
}

}  // namespace kelto_lib::platform
