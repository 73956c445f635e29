#include "CliTestSupport.h"

#include <fcntl.h>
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

// A tiny deterministic generator, so the sample level is the same on every run.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed) {}
  std::uint8_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state_ >> 24);
  }

 private:
  std::uint32_t state_;
};

void SetLink(LevelImage& level, int slot, int entry, std::uint16_t value) { level.slot(slot).setLinks(entry, value); }

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
  const std::filesystem::path outPath = workDir / ".cli-stdout";
  const std::filesystem::path errPath = workDir / ".cli-stderr";

  std::vector<std::string> argv{TELLURIN_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The program runs in workDir so that relative names land there.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("lost " + argv[0]);
  CliRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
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

ObjectRecord PutObject(LevelImage& level, int slot, std::uint8_t subtype, std::uint8_t type, std::uint8_t owner,
                       std::uint8_t x, std::uint8_t y) {
  ObjectRecord record = level.slot(slot);
  record.bytes()[field::Subtype] = subtype;
  record.bytes()[field::Type] = type;
  record.setOwner(owner);
  record.setPosX(x);
  record.setPosY(y);
  return record;
}

LevelImage SampleLevel() {
  LevelImage level;
  Sequence random(20240611u);

  // Land of every height band, with a little noise so no mode finds it symmetrical.
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c)
      level.setHeight(r, c, static_cast<std::uint16_t>((r * 37 + c * 11) % 1300 + random.next() % 3));
  level.setHeight(5, 9, 0xFFFF);

  // Bytes that no command interprets.
  for (std::size_t i = kHeightMapSize; i < kObjectTableStart; ++i) level.bytes()[i] = random.next();
  for (std::size_t i = kObjectTableEnd; i < kLevelSize; ++i) level.bytes()[i] = random.next();

  // Plain objects scattered over the whole map, every third slot.
  constexpr std::uint8_t kOwners[] = {kOwnerBlue, kOwnerRed, kOwnerYellow, kOwnerGreen, kOwnerNeutral, 7};
  constexpr std::uint8_t kTypes[] = {1, 2, 3, 5, 4};
  for (int i = 0; i < 48; ++i) {
    const int slot = 3 * i;
    auto bytes = level.slot(slot).bytes();
    for (auto& b : bytes) b = random.next();
    PutObject(level, slot, static_cast<std::uint8_t>(1 + i % 5), kTypes[i % 5], kOwners[i % 6], random.next(),
              random.next());
    if (i % 7 == 0) level.slot(slot).setFacing(static_cast<std::uint8_t>(8 + i % 3));  // not a direction
  }

  // Objects on the diagonal mirror lines.
  PutObject(level, 150, 1, 2, kOwnerBlue, 100, 155).setFacing(3);  // on the backslash line
  PutObject(level, 151, 2, 3, kOwnerRed, 60, 60);                  // on the slash line
  PutObject(level, 152, 6, 6, kOwnerGreen, 40, 215);               // linked, on the backslash line

  // Linked records in every corner of the map, linking to each other, to plain
  // objects, to empty slots and past the table.
  const std::pair<std::uint8_t, std::uint8_t> kLinkedAt[] = {{20, 30}, {30, 200}, {200, 30}, {220, 210}, {10, 100}};
  for (int i = 0; i < 5; ++i) {
    const int slot = 160 + i;
    PutObject(level, slot, 6, 6, kOwners[i], kLinkedAt[i].first, kLinkedAt[i].second);
  }
  // Link entries name slots counted from 1.
  const std::uint16_t kLinks[5][4] = {
      {162, 166, 1, 0},    // linked records (one of them an empty slot), a plain object
      {161, 165, 4, 2},    // ... and slot 1, which is empty
      {164, 2500, 0, 7},   // past the table
      {163, 161, 153, 0},  // the linked record on the line
      {161, 162, 165, 10},
  };
  for (int i = 0; i < 5; ++i)
    for (int e = 0; e < 4; ++e) SetLink(level, 160 + i, e * 2, kLinks[i][e]);
  SetLink(level, 152, 0, 161);
  SetLink(level, 152, 3, 165);
  return level;
}

}  // namespace tellurin::test
