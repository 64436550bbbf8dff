#include "test_sandbox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char **environ;

namespace test {

namespace {
// Waits until its standard input ends (the test process is gone, however it
// ended), then removes the folder; a few tries, as fixture processes may
// still be writing into it for a moment.
constexpr const char *kReaperScript =
    "cat >/dev/null; "
    "for try in 1 2 3 4 5 6 7 8 9 10; do rm -rf -- \"$1\" 2>/dev/null; [ -e \"$1\" ] || exit 0; sleep 0.2; done";

// Starts the reaper in a session of its own and not as a child of this
// process, so that neither a process-group kill nor a kill of this process's
// children (CTest on a time-out) reaches it. Yields false when it did not start.
bool startReaper(int readEnd, const std::string &root) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO);
    // Not the test's output: CTest waits for every holder of that pipe.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char *argv[] = {"setsid", "--fork", "sh", "-c", kReaperScript, "tavrinor-test-reaper", root.c_str(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "setsid", &actions, nullptr, const_cast<char *const *>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

TestSandbox::TestSandbox() {
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tavrinor-test-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("test sandbox: mkdtemp");
        return;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0 || !startReaper(fds[0], pattern)) {
        std::fprintf(stderr, "test sandbox: cannot start the reaper; temporary files go to %s\n", base ? base : "/tmp");
        rmdir(pattern.c_str());
        return;
    }
    close(fds[0]);
    m_reaperPipe = fds[1];
    m_root = pattern;
    setenv("TMPDIR", m_root.c_str(), 1);
}

TestSandbox::~TestSandbox() {
    if (m_root.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
    close(m_reaperPipe);  // the reaper finds nothing left and ends
}

}  // namespace test
