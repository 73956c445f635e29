#include "CliTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace tellurin::test {

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with stdin from /dev/null, stdout to `outPath` and stderr
// to `errPath`, or to the file descriptor `errFd` when it is not -1.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& workDir,
            const std::filesystem::path& outPath, const std::filesystem::path& errPath, int errFd) {
  std::vector<std::string> argv{TELLURIN_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (errFd == -1)
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  else
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  // The program runs in workDir so that relative names land there.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("lost the program");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
  const std::filesystem::path outPath = workDir / ".cli-stdout";
  const std::filesystem::path errPath = workDir / ".cli-stderr";
  const pid_t pid = Start(args, workDir, outPath, errPath, -1);
  CliRun run;
  run.exitCode = Wait(pid);
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return run;
}

CliRun RunCliWithTerminal(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
  int terminal = -1;
  int program = -1;
  if (openpty(&terminal, &program, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("no pseudo-terminal");
  const std::filesystem::path outPath = workDir / ".cli-stdout";
  const pid_t pid = Start(args, workDir, outPath, {}, program);
  close(program);  // the terminal reports the end once the program's copy closes too

  CliRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got > 0) {
      run.err.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once no process holds the program's side
    }
  }
  close(terminal);
  run.exitCode = Wait(pid);
  run.out = ReadText(outPath);
  std::filesystem::remove(outPath);
  return run;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tellurin-cli-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Names TempDir::entries() const {
  Names names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename());
  return names;
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes BytesOf(const LevelImage& level) { return {level.bytes().begin(), level.bytes().end()}; }

void WriteLevel(const std::string& path, const LevelImage& level) { WriteBytes(path, BytesOf(level)); }

LevelImage ReadLevel(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  LevelImage level;
  EXPECT_EQ(bytes.size(), kLevelSize) << path;
  std::copy_n(bytes.begin(), std::min(bytes.size(), kLevelSize), level.bytes().begin());
  return level;
}

}  // namespace tellurin::test
