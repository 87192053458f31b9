#include "sim/film/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sim {

namespace {

std::string describe_status(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, bool feed_stdin) : name_(argv.empty() ? "" : argv[0])
{
    if (argv.empty())
        throw ChildProcessError("no program to start");
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    int pipe_ends[2] = {-1, -1};
    if (feed_stdin && pipe2(pipe_ends, O_CLOEXEC) != 0)
        throw ChildProcessError(name_ + ": cannot make a pipe: " + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (feed_stdin)
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    const int failure = posix_spawnp(&pid_, name_.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (feed_stdin)
        close(pipe_ends[0]);
    if (failure != 0) {
        if (feed_stdin)
            close(pipe_ends[1]);
        pid_ = -1;
        throw ChildProcessError(name_ + ": cannot start it: " + std::strerror(failure));
    }
    input_ = feed_stdin ? pipe_ends[1] : -1;
}

ChildProcess::~ChildProcess()
{
    if (input_ >= 0)
        close(input_);
    if (pid_ > 0)
        wait_for_exit();
}

void ChildProcess::write(std::span<const unsigned char> bytes)
{
    if (input_ < 0)
        throw ChildProcessError(name_ + ": its input is closed");
    // A reader that quit must show as an error here, not as SIGPIPE.
    sigset_t pipe_signal, previous;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
    int error = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::write(input_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        bytes = bytes.subspan(std::size_t(written));
    }
    if (error == EPIPE) {
        // Take the pending SIGPIPE away before unblocking it.
        const timespec now{};
        sigtimedwait(&pipe_signal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (error)
        throw ChildProcessError(name_ + ": stopped reading its input (" + std::strerror(error) + ")");
}

int ChildProcess::wait_for_exit()
{
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

void ChildProcess::finish()
{
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    if (pid_ <= 0)
        return;
    const int status = wait_for_exit();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ChildProcessError(name_ + " failed (" + describe_status(status) + ")");
}

void run_program(std::vector<std::string> argv)
{
    ChildProcess(std::move(argv), false).finish();
}

}  // namespace sim
