#pragma once

// Starting the command-line program as a script would, for its tests and its
// benchmark: stdin from /dev/null, stdout and stderr into files.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tellurin::test {

struct ProgramStreams {
  std::string out = "/dev/null";  // receives stdout, unless outFd is given
  int outFd = -1;                 // a descriptor that receives stdout instead
  std::string err = "/dev/null";  // receives stderr, unless errFd is given
  int errFd = -1;                 // a descriptor that receives stderr instead
  std::string workDir;            // where the program runs; empty for here
};

// Starts `program` with `args`; throws when it cannot be started.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const ProgramStreams& streams) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (streams.outFd == -1)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, streams.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  else
    posix_spawn_file_actions_adddup2(&actions, streams.outFd, STDOUT_FILENO);
  if (streams.errFd == -1)
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, streams.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  else
    posix_spawn_file_actions_adddup2(&actions, streams.errFd, STDERR_FILENO);
  if (!streams.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, streams.workDir.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
  return pid;
}

// Waits for the program to end and returns its exit status (128 + the signal
// when one ended it); `usage`, when given, receives its processor time.
inline int WaitForProgram(pid_t pid, rusage* usage = nullptr) {
  int status = 0;
  rusage ignored{};
  while (wait4(pid, &status, 0, usage != nullptr ? usage : &ignored) < 0)
    if (errno != EINTR) throw std::runtime_error("lost the program");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tellurin::test
