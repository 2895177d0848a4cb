/*
 * Starts the simulator program as a child process with its standard output on a pipe, and reads
 * the first line it prints. That line becomes the terminal path if it starts with /dev/. On any
 * failure error_ says why, path_ stays empty and a started child is stopped. stop sends SIGTERM,
 * reaps the child and reports its exit code; the destructor calls it.
 */
#include "sim_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace simtest {

std::string SimProcess::executable() { return VRX2_SIM_EXECUTABLE; }

SimProcess::SimProcess(const std::vector<std::string> &args) {
    int out[2];
    // O_CLOEXEC keeps both pipe ends out of the child; the dup2 action gives it the write end as
    // stdout, and the dup2 copy does not carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    std::string exe = executable();
    std::vector<char *> argv;
    argv.push_back(exe.data());
    // argv needs non-const char pointers, so the arguments are copied into strings that outlive
    // the spawn call.
    std::vector<std::string> copy = args;
    for (auto &a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        pid_ = -1;
        ::close(out[0]);
        error_ = "cannot start " + exe + ": " + std::strerror(rc);
        return;
    }

    // The first line is the terminal path. The wait is only a guard against a
    // simulator that hangs; it never decides a test's outcome by timing.
    std::string line;
    char c;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        // A 30 s poll timeout or a poll error ends the read with whatever part of the line has
        // arrived.
        if (::poll(&p, 1, 30000) <= 0) break;
        ssize_t n = ::read(out[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    ::close(out[0]);
    // rfind at position 0 is a starts-with check.
    if (line.rfind("/dev/", 0) != 0) {
        error_ = "vrx2-sim did not report a terminal (arguments wrong?)";
        stop();
        return;
    }
    path_ = line;
}

SimProcess::~SimProcess() { stop(); }

int SimProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // The wait is retried on EINTR so the child is reaped before pid_ is reset.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // A child ended by a signal, including the SIGTERM sent here when it does not handle it,
    // yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace simtest
