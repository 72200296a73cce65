/*
 * Starts the program with fork and exec, drains its two output pipes under one deadline, then
 * reaps it. The command line is built before the fork, and the parent closes its write ends after
 * it. Waiting comes after draining, because a child with much to print would block on a full pipe
 * while the parent waited for its exit. A time-out kills the child's process group and leaves the
 * status at -1.
 */
#include "support/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <stdexcept>

namespace testing_support {
namespace {

// With wrapper "xvfb-run", environment "A=1" and argument "--x" the words are: xvfb-run env A=1
// <program> --x.
std::vector<std::string> commandLine(const ProgramCall& call) {
    std::vector<std::string> words = call.wrapper;
    // `env` sits between the launcher and the game, so only the game sees the pairs.
    if (!call.environment.empty()) {
        words.push_back("env");
        words.insert(words.end(), call.environment.begin(), call.environment.end());
    }
    words.push_back(gameProgram().string());
    words.insert(words.end(), call.arguments.begin(), call.arguments.end());
    return words;
}

[[noreturn]] void becomeProgram(const std::vector<std::string>& words, int out, int err) {
    // A group of its own, so that a time-out ends the launcher and what it started.
    setpgid(0, 0);
    // The copies made by dup2 do not inherit close-on-exec, so these two streams survive the exec
    // while the original pipe ends close.
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) dup2(nothing, STDIN_FILENO);
    std::vector<char*> argv;
    // The pointers borrow from `words`, which must stay unchanged until the exec.
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // execvp returns only on failure. _exit then skips the exit handlers and stream buffers copied
    // from the test process; 127 is the shell's status for a command not found.
    execvp(argv[0], argv.data());
    _exit(127);
}

// Reads both pipes to their end; false when the time limit came first.
bool collect(int out, int err, ProgramRun& run, std::chrono::steady_clock::time_point deadline) {
    std::array<pollfd, 2> pipes{pollfd{out, POLLIN, 0}, pollfd{err, POLLIN, 0}};
    std::array<std::string*, 2> into{&run.out, &run.err};
    int open = 2;
    std::array<char, 4096> buffer{};
    while (open > 0) {
        // The time left is worked out anew each round, so a program that keeps printing cannot
        // stretch its limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (poll(pipes.data(), pipes.size(), static_cast<int>(left.count())) < 0) return false;
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            const ssize_t n = read(pipes[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                into[i]->append(buffer.data(), static_cast<size_t>(n));
            } else {
                // End of file or a read error retires the pipe: poll skips negative descriptors,
                // and the loop ends when both are retired.
                pipes[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

}  // namespace

// All of stdout is parsed as one value, so any other text around the JSON also gives the discarded
// value.
nlohmann::json ProgramRun::summary() const { return nlohmann::json::parse(out, nullptr, false); }

std::filesystem::path gameProgram() { return SIDESTUNT_GAME; }

ProgramRun runProgram(const ProgramCall& call) {
    const std::vector<std::string> words = commandLine(call);
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes for the program");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start the program");
    if (child == 0) becomeProgram(words, out[1], err[1]);
    // While the parent held a write end, reading would never reach the end of the pipe.
    close(out[1]);
    close(err[1]);

    ProgramRun run;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(call.timeLimitSeconds);
    const bool finished = collect(out[0], err[0], run, deadline);
    close(out[0]);
    close(err[0]);
    if (!finished) {
        // A negative id means the whole group; the second kill covers a child that has not yet
        // made its group.
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
        run.err += "\n(the program did not end within its time limit)\n";
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and keeps -1.
    if (finished && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

ProgramRun runGame(const std::vector<std::string>& arguments) {
    ProgramCall call;
    call.arguments = arguments;
    return runProgram(call);
}

std::vector<std::string> keepGlDriverLoaded() {
#ifdef SIDESTUNT_SANITIZED_RUNTIME
    // The sanitizer's runtime must stay the first library the loader sees.
    return {"LD_PRELOAD=" SIDESTUNT_SANITIZED_RUNTIME
            ":libEGL.so.1:/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
#else
    return {};
#endif
}

}  // namespace testing_support
