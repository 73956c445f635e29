// What only Windows has: the read-only attribute, files locked by another
// program, attributes that a replaced file keeps, and UTF-16 names.

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "level/LevelFile.h"

namespace tellurin {
namespace {

using namespace test;

// Gives each file normal attributes before the base class cleans up, since Windows does not delete
// a file that is marked read-only. The loop covers the direct entries of the folder, which is
// enough as long as these tests create no subfolders.
class LevelFileWindows : public ScratchFolder {
 protected:
  void TearDown() override {
    for (const auto& entry : fs::directory_iterator(dir()))
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    ScratchFolder::TearDown();
  }
};

// A failed call gives INVALID_FILE_ATTRIBUTES, which has every bit set, so testing one bit means
// something only for a file that exists. The callers compare the file's bytes first.
DWORD attributesOf(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

// Wine's ReplaceFileW moves the data but not the replaced file's attributes.
bool runningUnderWine() {
  // Wine exports wine_get_version from its ntdll.dll and Windows does not. The library is loaded
  // in every process, and GetModuleHandleW adds no reference, so there is nothing to release.
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_F(LevelFileWindows, RefusesAFileWithTheReadOnlyAttribute) {
  const Bytes old = patternBytes(kLevelSize + 7, 1);
  writeBytes(at("LEVL.DAT"), old);
  ASSERT_TRUE(::SetFileAttributesW(at("LEVL.DAT").c_str(), FILE_ATTRIBUTE_READONLY));

  const FileResult result = SaveLevelFile(at("LEVL.DAT"), patternImage(2));
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.kind == FileFailure::ReadOnly);
  EXPECT_EQ(result.reason, "The file is read-only.");
  EXPECT_EQ(readBytes(at("LEVL.DAT")), old);
  // The refusal must not clear the attribute either, as a save that lifts it to try a write would.
  EXPECT_NE(attributesOf(at("LEVL.DAT")) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"});
}

TEST_F(LevelFileWindows, AReplacedFileKeepsItsTailAndAttributes) {
  const Bytes old = patternBytes(kLevelSize + 3 * 65536 + 5, 3);
  writeBytes(at("LEVL.DAT"), old);
  // Only the hidden attribute is checked later. Windows sets the archive attribute on new files by
  // itself, so finding it would not show that anything was kept.
  ASSERT_TRUE(::SetFileAttributesW(at("LEVL.DAT").c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));

  const LevelImage image = patternImage(4);
  const FileResult saved = SaveLevelFile(at("LEVL.DAT"), image);
  ASSERT_TRUE(saved.ok) << saved.reason;
  Bytes expected = imageBytes(image);
  expected.insert(expected.end(), old.begin() + kLevelSize, old.end());
  EXPECT_EQ(readBytes(at("LEVL.DAT")), expected);
  if (!runningUnderWine()) {
    EXPECT_NE(attributesOf(at("LEVL.DAT")) & FILE_ATTRIBUTE_HIDDEN, 0u) << "the attributes did not stay";
  }
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"}) << "a temporary or backup file was left";
}

TEST_F(LevelFileWindows, AFileLockedByAnotherProgramGivesAClearReason) {
  const Bytes old = patternBytes(kLevelSize, 5);
  writeBytes(at("LEVL.DAT"), old);
  // Another program holds the file open and shares it with nobody.
  HANDLE other = ::CreateFileW(at("LEVL.DAT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without this handle there is no lock, and the failures expected below would have no cause.
  ASSERT_NE(other, INVALID_HANDLE_VALUE);

  // Filled with image 6 beforehand, so that the check below can show that a failed read leaves the
  // caller's image alone.
  LevelImage image = patternImage(6);
  const FileResult read = ReadLevelFile(at("LEVL.DAT"), image);
  // Both calls run while the file is locked, and the checks wait until the handle is closed,
  // because readBytes could not open the file before that.
  const FileResult saved = SaveLevelFile(at("LEVL.DAT"), patternImage(7));
  ::CloseHandle(other);

  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.reason, "The file is in use by another program.");
  EXPECT_TRUE(image == patternImage(6));
  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.kind == FileFailure::ReadOnly);
  EXPECT_EQ(saved.reason, "The file is in use by another program.");
  EXPECT_EQ(readBytes(at("LEVL.DAT")), old);
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"});
}

// Another program has the file open and lets others read and write it, but
// not rename or delete it: the new contents can be prepared but cannot take
// the file's place.
TEST_F(LevelFileWindows, AFailedReplaceLeavesTheTargetAndNoOtherFile) {
  const Bytes old = patternBytes(kLevelSize + 100, 11);
  writeBytes(at("LEVL.DAT"), old);
  HANDLE other = ::CreateFileW(at("LEVL.DAT").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  const FileResult saved = SaveLevelFile(at("LEVL.DAT"), patternImage(12));
  ::CloseHandle(other);

  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.kind == FileFailure::ReadOnly);
  EXPECT_EQ(saved.reason, "The file is in use by another program.");
  EXPECT_EQ(readBytes(at("LEVL.DAT")), old);
  // The prepared contents must be gone again after the failed replacement, or a second entry would
  // be listed here.
  EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"LEVL.DAT"});
}

TEST_F(LevelFileWindows, ReadsAFileThatAnotherProgramIsWriting) {
  const Bytes content = patternBytes(kLevelSize, 8);
  writeBytes(at("LEVL.DAT"), content);
  HANDLE writer = ::CreateFileW(at("LEVL.DAT").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  LevelImage image;
  // Windows opens the file only if the reader in turn shares writing, because the writer already
  // holds write access. A reader that shares reading alone would be turned away as if the file
  // were locked.
  const FileResult read = ReadLevelFile(at("LEVL.DAT"), image);
  ::CloseHandle(writer);
  ASSERT_TRUE(read.ok) << read.reason;
  EXPECT_EQ(imageBytes(image), content);
}

// The literal is split after \x89 because the letter b is a hexadecimal digit and would otherwise
// become part of the escape.
TEST_F(LevelFileWindows, NamesWithNonAsciiLettersWork) {
  // "Ébène 関 карта.DAT", given to the file layer in UTF-8.
  const std::string name =
      "\xC3\x89"
      "b\xC3\xA8ne \xE9\x96\xA2 \xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0.DAT";
  const fs::path path = dir() / fromUtf8(name);
  const LevelImage image = patternImage(9);

  // The first save creates the file and the second replaces it, so the name passes through both
  // ways of saving. The read then uses a forward slash before the name, which has to work as well.
  const FileResult created = tellurin::SaveLevelFile(utf8(dir()) + "\\" + name, image);
  ASSERT_TRUE(created.ok) << created.reason;
  EXPECT_EQ(readBytes(path), imageBytes(image));
  const FileResult replaced = tellurin::SaveLevelFile(utf8(dir()) + "\\" + name, patternImage(10));
  ASSERT_TRUE(replaced.ok) << replaced.reason;

  LevelImage back;
  const FileResult read = tellurin::ReadLevelFile(utf8(dir()) + "/" + name, back);
  ASSERT_TRUE(read.ok) << read.reason;
  EXPECT_TRUE(back == patternImage(10));
  // A name converted differently by one of the calls would leave a second file here.
  EXPECT_EQ(entriesOf(dir()).size(), 1u);
}

TEST_F(LevelFileWindows, RefusesANameThatIsNotUtf8) {
  LevelImage image;
  // The byte 0xFF occurs nowhere in UTF-8, so this name has no UTF-16 form. It must be refused,
  // not replaced by a similar name under which a file would then be created.
  EXPECT_EQ(tellurin::ReadLevelFile(utf8(dir()) + "\\LEVL\xFF.DAT", image).reason, "The file name is not valid.");
  EXPECT_EQ(tellurin::SaveLevelFile(utf8(dir()) + "\\LEVL\xFF.DAT", image).reason, "The file name is not valid.");
  EXPECT_TRUE(entriesOf(dir()).empty());
}

}  // namespace
}  // namespace tellurin
