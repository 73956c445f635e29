// The program as a user starts it: with a level named on its command line.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "EditorFixture.h"

namespace {

namespace fs = std::filesystem;

// The program's path as the build names it; a path of the build machine is
// reached through Wine's drive Z:.
std::wstring ToolPath() {
  std::wstring path = fs::path(TELLURIN_TOOL_EXE).wstring();
  if (!path.empty() && path[0] == L'/') {
    for (wchar_t& c : path) {
      if (c == L'/') c = L'\\';
    }
    path = L"Z:" + path;
  }
  return path;
}

struct Found {
  DWORD process = 0;
  HWND window = nullptr;
  std::wstring caption;
  int windows = 0;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM data);

// The program's main window and how many visible windows the process has.
Found Search(DWORD process) {
  Found found;
  found.process = process;
  EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != found->process || !IsWindowVisible(window)) return TRUE;
  ++found->windows;
  wchar_t type[64] = {};
  GetClassNameW(window, type, 64);
  if (std::wstring(type) == L"TellurinSymmetryTool") {
    found->window = window;
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    found->caption = caption;
  }
  return TRUE;
}

TEST(ToolEndToEnd, ShowsTheNamedLevelAndAnUnchangedCloseEndsWithStatusZero) {
  std::random_device random;
  const fs::path dir = fs::temp_directory_path() / ("tool-end-to-end-" + std::to_string(random()));
  ASSERT_TRUE(fs::create_directory(dir));
  const fs::path level = dir / "LEVL0001.DAT";
  tellurin::testing::WriteAll(level, tellurin::testing::CrowdedLevel(5).bytes());

  std::wstring command = L"\"" + ToolPath() + L"\" \"" + level.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
      << GetLastError();

  // The caption names the level once it is read and both views are drawn.
  Found found;
  const std::wstring expected = L"LEVL0001.DAT - Tellurin Symmetry Tool";
  for (int wait = 0; wait < 6000 && found.caption != expected; ++wait) {
    found = Search(started.dwProcessId);
    if (found.caption != expected) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto shown = std::chrono::steady_clock::now();
  EXPECT_EQ(found.caption, expected);
  EXPECT_EQ(found.windows, 1);  // no message box beside it
  std::printf("start to level shown: %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(shown - start).count()));

  // Nothing changed: the close box ends the program without a question.
  if (found.window != nullptr) PostMessageW(found.window, WM_CLOSE, 0, 0);
  const DWORD ended = WaitForSingleObject(started.hProcess, 20000);
  EXPECT_EQ(ended, WAIT_OBJECT_0);
  DWORD status = 1;
  if (ended != WAIT_OBJECT_0) {
    TerminateProcess(started.hProcess, 2);
  } else {
    GetExitCodeProcess(started.hProcess, &status);
  }
  EXPECT_EQ(status, 0u);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
