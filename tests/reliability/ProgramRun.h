#pragma once

// Runs the command-line program as a separate process, with stdout and stderr
// caught, and the situations the reliability tests put it in: a file-size
// limit, stdout on a device or a file, a signal while it works, and whatever
// else a test sets up in the child before the program starts.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tellurin::test {

struct ProgramRun {
  int status = -1;  // exit status, or 128 + signal
  bool timedOut = false;
  std::string out;
  std::string err;
};

inline void SetFileSizeLimit(rlim_t limit, bool ignoreSignal = true) {
  // Ignored, the signal for passing the limit leaves a failed write with EFBIG.
  if (ignoreSignal) ::signal(SIGXFSZ, SIG_IGN);
  rlimit fileSize{};
  ::getrlimit(RLIMIT_FSIZE, &fileSize);
  fileSize.rlim_cur = limit;
  ::setrlimit(RLIMIT_FSIZE, &fileSize);
}

struct ProgramSetup {
  std::optional<rlim_t> fileSizeLimit;
  bool ignoreFileSizeSignal = true;  // false: the program must see to it itself
  std::string stdoutTo;              // a file or device for stdout instead of the pipe
  int signalAfterFirstLine = 0;      // sent once stdout has received its first line
  bool firstLineOnStderr = false;    // the line that signal waits for is on stderr instead
  std::function<void()> inChild;     // runs in the child just before the program starts
};

// Runs the program; one that takes longer than a minute is killed.
inline ProgramRun RunProgram(std::vector<std::string> args, const ProgramSetup& setup) {
  args.insert(args.begin(), TELLURIN_CLI_PATH);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (setup.stdoutTo.empty()) {
      ::dup2(out[1], STDOUT_FILENO);
    } else {
      const int sink = ::open(setup.stdoutTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (sink < 0) ::_exit(126);
      ::dup2(sink, STDOUT_FILENO);
      ::close(sink);
    }
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    if (setup.fileSizeLimit) SetFileSizeLimit(*setup.fileSizeLimit, setup.ignoreFileSizeSignal);
    if (setup.inChild) setup.inChild();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);

  ProgramRun run;
  bool signalled = setup.signalAfterFirstLine == 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
    if (!signalled && (setup.firstLineOnStderr ? run.err : run.out).find('\n') != std::string::npos) {
      ::kill(pid, setup.signalAfterFirstLine);
      signalled = true;
    }
  }
  for (const pollfd& fd : fds)
    if (fd.fd >= 0) ::close(fd.fd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

inline ProgramRun RunProgram(std::vector<std::string> args, std::optional<rlim_t> fileSizeLimit) {
  ProgramSetup setup;
  setup.fileSizeLimit = fileSizeLimit;
  return RunProgram(std::move(args), setup);
}

}  // namespace tellurin::test
