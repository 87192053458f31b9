/*
 * Starts another program with posix_spawnp, optionally with pipes to its standard input and from
 * its standard output, and collects its exit status. The constructor makes the pipes, spawns the
 * child with its pipe ends copied onto descriptors 0 and 1, and keeps only the parent's ends.
 * write() pushes bytes into the child; finish() closes the input, reads the output to its end and
 * waits; the destructor waits if finish() did not. Any failing step throws ChildProcessError
 * naming the program.
 */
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

// Turns a waitpid status into text: exit code 3 gives "exit status 3", and a SIGKILL death gives
// "signal 9".
std::string describe_status(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, bool feed_stdin, bool read_stdout)
    : name_(argv.empty() ? "" : argv[0])
{
    if (argv.empty())
        throw ChildProcessError("no program to start");
    // The pointers point into argv's own strings; argv is the constructor's by-value parameter, so
    // they stay valid through the spawn.
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    // Both pipes close on exec; the child gets its ends through dup2.
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    auto close_all = [&] {
        for (int fd : {in[0], in[1], out[0], out[1]})
            if (fd >= 0)
                close(fd);
    };
    if ((feed_stdin && pipe2(in, O_CLOEXEC) != 0) || (read_stdout && pipe2(out, O_CLOEXEC) != 0)) {
        // errno is saved before close_all, because its close calls may change it.
        const int error = errno;
        close_all();
        throw ChildProcessError(name_ + ": cannot make a pipe: " + std::strerror(error));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (feed_stdin)
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    if (read_stdout)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // posix_spawnp returns an error number instead of setting errno, which is why strerror takes
    // failure.
    const int failure = posix_spawnp(&pid_, name_.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        close_all();
        pid_ = -1;
        throw ChildProcessError(name_ + ": cannot start it: " + std::strerror(failure));
    }
    // The parent closes the child's pipe ends, so its reads see end of file and its writes fail
    // with EPIPE once the child closes or exits.
    if (in[0] >= 0)
        close(in[0]);
    if (out[1] >= 0)
        close(out[1]);
    input_ = in[1];
    // Big writes (whole film frames) go through in fewer turns with a larger pipe.
    if (input_ >= 0)
        fcntl(input_, F_SETPIPE_SZ, 1 << 20);
    output_ = out[0];
}

ChildProcess::~ChildProcess()
{
    if (input_ >= 0)
        close(input_);
    if (output_ >= 0)
        close(output_);
    // pid_ is -1 once finish() has waited, so the child is reaped only once.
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
    // SIGPIPE is blocked only for this thread, so a reader that has gone makes write return EPIPE
    // instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
    int error = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::write(input_, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted writes are retried. Short writes move the span forward and loop until
            // every byte is written.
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
        // A zero timeout lets sigtimedwait take the pending SIGPIPE without waiting; if it stayed
        // pending, restoring the mask would deliver it.
        sigtimedwait(&pipe_signal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (error)
        throw ChildProcessError(name_ + ": stopped reading its input (" + std::strerror(error) + ")");
}

int ChildProcess::wait_for_exit()
{
    int status = 0;
    // Retries while a signal interrupts waitpid. pid_ is cleared in every case, so nothing waits
    // twice.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

std::string ChildProcess::finish()
{
    // Closing the input first gives the child end of file, so a program that reads its input to
    // the end can finish while its output is drained.
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    std::string output;
    if (output_ >= 0) {
        char buffer[4096];
        for (;;) {
            // Reads until end of file or an error, and retries on EINTR.
            const ssize_t got = read(output_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            output.append(buffer, std::size_t(got));
        }
        close(output_);
        output_ = -1;
    }
    // A child that has already been waited for has no status left to check, so its output is
    // returned as is.
    if (pid_ <= 0)
        return output;
    const int status = wait_for_exit();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw ChildProcessError(name_ + " failed (" + describe_status(status) + ")");
    return output;
}

std::string run_program(std::vector<std::string> argv)
{
    // The child inherits our standard input, and its standard output is captured.
    return ChildProcess(std::move(argv), false, true).finish();
}

}  // namespace sim
