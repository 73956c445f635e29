// Extended attributes, access control lists among them, stay with a level
// that is saved through a new file, as its permission bits do.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FileTestSupport.h"
#include "level/LevelFile.h"

namespace tellurin {
namespace {

using namespace test;

std::optional<std::string> Attribute(const fs::path& path, const char* name) {
  char value[256];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  if (size < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(size));
}

// An access list in the kernel's attribute form: owner rw-, user 4242 rw-,
// group r--, mask rw-, others ---.
std::string AccessList() {
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  const Entry entries[] = {
      {0x01, 6, 0xFFFFFFFF}, {0x02, 6, 4242}, {0x04, 4, 0xFFFFFFFF}, {0x10, 6, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
  std::string value;
  const std::uint32_t version = 2;
  value.append(reinterpret_cast<const char*>(&version), sizeof version);
  for (const Entry& e : entries) {
    value.append(reinterpret_cast<const char*>(&e.tag), 2);
    value.append(reinterpret_cast<const char*>(&e.perm), 2);
    value.append(reinterpret_cast<const char*>(&e.id), 4);
  }
  return value;
}

class LevelFileAttributes : public ScratchFolder {};

TEST_F(LevelFileAttributes, ASavedLevelKeepsItsAttributesAndAccessList) {
  const fs::path level = at("LEVL.DAT");
  writeBytes(level, patternBytes(kLevelSize + 10, 1));
  const std::string note = "from the map pack";
  if (::setxattr(level.c_str(), "user.origin", note.data(), note.size(), 0) != 0) {
    GTEST_SKIP() << "the scratch folder's file system keeps no extended attributes: " << std::strerror(errno);
  }
  const std::string acl = AccessList();
  const bool withAcl = ::setxattr(level.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  const std::optional<std::string> aclBefore = Attribute(level, "system.posix_acl_access");
  struct stat before {};
  ASSERT_EQ(::stat(level.c_str(), &before), 0);

  const FileResult saved = SaveLevelFile(level, patternImage(2));
  ASSERT_TRUE(saved.ok) << saved.reason;

  struct stat after {};
  ASSERT_EQ(::stat(level.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "expected a save through a new file";
  EXPECT_EQ(Attribute(level, "user.origin"), note);
  if (withAcl) {
    EXPECT_EQ(Attribute(level, "system.posix_acl_access"), aclBefore);
  }
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"});
}

TEST_F(LevelFileAttributes, ALevelWithoutAttributesGetsNoneFromItsFolder) {
  // A default access list on the folder would give a new file an access list of its own.
  const fs::path level = at("LEVL.DAT");
  writeBytes(level, patternBytes(kLevelSize, 3));
  const std::string acl = AccessList();
  if (::setxattr(dir().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "the scratch folder's file system keeps no access lists: " << std::strerror(errno);
  }
  // Made again under the default, then stripped of the access list it inherited.
  fs::remove(level);
  writeBytes(level, patternBytes(kLevelSize, 3));
  ASSERT_EQ(::removexattr(level.c_str(), "system.posix_acl_access"), 0) << std::strerror(errno);
  ASSERT_EQ(::chmod(level.c_str(), 0640), 0);

  ASSERT_TRUE(SaveLevelFile(level, patternImage(4)).ok);
  EXPECT_EQ(Attribute(level, "system.posix_acl_access"), std::nullopt);
  EXPECT_EQ(permissionBits(level), 0640u);
}

}  // namespace
}  // namespace tellurin
