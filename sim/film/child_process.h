// Another program started from an argument vector (never through a shell),
// optionally fed through a pipe to its standard input.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sim {

// A program that cannot be started, fed or that failed; the message names it.
struct ChildProcessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ChildProcess {
public:
    // Starts argv[0], looked up on PATH. With feed_stdin, write() reaches
    // its standard input; otherwise it inherits ours.
    ChildProcess(std::vector<std::string> argv, bool feed_stdin, bool read_stdout = false);
    ~ChildProcess();  // closes the pipe and waits, if finish() was not called
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Throws ChildProcessError when the program has stopped reading.
    void write(std::span<const unsigned char> bytes);
    // Closes its input, waits for it and throws unless it exited with 0.
    // Returns what it wrote, when read_stdout.
    std::string finish();

private:
    int wait_for_exit();

    std::string name_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

// Runs a program to its end; throws unless it exited with 0. Returns its
// standard output.
std::string run_program(std::vector<std::string> argv);

}  // namespace sim
