/*
 * Runs the command-line program as a child process, hands back its exit status and output, and
 * provides the temporary folders and level files the tests work on. Start launches the program
 * with its output redirected; the two run functions then collect what it wrote and wait for it to
 * end. Their capture files lie in the working folder itself and are deleted before returning, so a
 * later listing of that folder shows only what the test and the program left there.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ProgramStart.h"

namespace tellurin::test {

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program in workDir, so that relative names land there, with
// stdout to `outPath` and stderr to `errPath`, or to the file descriptor
// `errFd` when it is not -1.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& workDir,
            const std::filesystem::path& outPath, const std::filesystem::path& errPath, int errFd) {
  return StartProgram(TELLURIN_CLI_PATH, args,
                      {.out = outPath.string(), .err = errPath.string(), .errFd = errFd, .workDir = workDir.string()});
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
  const std::filesystem::path outPath = workDir / ".cli-stdout";
  const std::filesystem::path errPath = workDir / ".cli-stderr";
  const pid_t pid = Start(args, workDir, outPath, errPath, -1);
  CliRun run;
  // Waiting comes before reading, as the files are complete only once the program has ended. Since
  // output goes to files, there is no pipe that could fill up and stall the program meanwhile.
  run.exitCode = WaitForProgram(pid);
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
  // Drains the terminal before waiting for the exit: its buffer is limited, and a program blocked
  // on a full one would never end.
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
  run.exitCode = WaitForProgram(pid);
  run.out = ReadText(outPath);
  std::filesystem::remove(outPath);
  return run;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tellurin-cli-XXXXXX").string();
  // mkdtemp replaces the X's inside `pattern` itself, so path_ is taken from it afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form reports a failed removal without throwing; an exception leaving a
  // destructor would end the whole test run.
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
  // A short file leaves the rest of the image as constructed and a long one is cut off; the wrong
  // size is already recorded as a failure.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kLevelSize), level.bytes().begin());
  return level;
}

}  // namespace tellurin::test
