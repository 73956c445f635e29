// Times a click on Mirror in the real window, to both views repainted, with a
// full object table and the preview and the marks on. A measurement, not a
// test: scripts/time-windows-window.sh runs it under Wine.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "EditorFixture.h"
#include "WindowTestSupport.h"
#include "window/Editor.h"
#include "window/win32/ControlIds.h"
#include "window/win32/MainWindow.h"

int main() {
  using namespace tellurin;
  namespace fs = std::filesystem;
  if (!win32::MainWindow::RegisterClasses(GetModuleHandleW(nullptr))) return 1;
  win32::MainWindow window(false);
  window.show(SW_SHOWNOACTIVATE);

  // 500 objects in the source quarter of the four-way mode: the Mirror fills all 2000 slots.
  LevelImage full = tellurin::testing::RandomLevel(9);
  for (int s = 0; s < kSlotCount; ++s) {
    auto slot = full.slot(s);
    std::fill(slot.bytes().begin(), slot.bytes().end(), std::uint8_t{0});
    if (s >= kSlotCount / 4) continue;
    slot.bytes()[0] = 1;
    slot.bytes()[1] = static_cast<std::uint8_t>(1 + s % 5);
    slot.setOwner(static_cast<std::uint8_t>(s % 4));
    slot.setPosX(static_cast<std::uint8_t>((s * 37) % 128));
    slot.setPosY(static_cast<std::uint8_t>((s * 91) % 128));
  }
  const fs::path path = fs::temp_directory_path() / "LEVL-TIMING.DAT";
  tellurin::testing::WriteAll(path, full.bytes());
  window.editor().OpenPath(path.string());
  SendMessageW(window.handle(), WM_COMMAND, win32::CommandId(Command::Preview), 0);
  SendMessageW(window.handle(), WM_COMMAND, win32::CommandId(Command::MarkAsymmetry), 0);
  win32::testing::Pump(window);

  HWND mirror = GetDlgItem(window.handle(), win32::ControlId(Control::cmdSymmetry));
  HWND north = GetDlgItem(window.handle(), win32::ControlId(Control::Picture1));
  HWND south = GetDlgItem(window.handle(), win32::ControlId(Control::Picture2));
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  for (int round = 0; round < 40; ++round) {
    // Undo between rounds, so that every click mirrors the same asymmetrical level.
    if (round > 0) SendMessageW(window.handle(), WM_COMMAND, win32::CommandId(Command::Undo), 0);
    win32::testing::Pump(window);
    LARGE_INTEGER before, after;
    QueryPerformanceCounter(&before);
    SendMessageW(mirror, BM_CLICK, 0, 0);
    UpdateWindow(north);
    UpdateWindow(south);
    GdiFlush();
    QueryPerformanceCounter(&after);
    times.push_back(static_cast<double>(after.QuadPart - before.QuadPart) * 1000.0 /
                    static_cast<double>(frequency.QuadPart));
  }
  std::sort(times.begin(), times.end());
  int used = 0;
  for (int s = 0; s < kSlotCount; ++s) used += window.editor().level().slot(s).isEmpty() ? 0 : 1;
  std::printf("objects after the Mirror: %d of %d\n", used, kSlotCount);
  std::printf(
      "Mirror click to both views repainted (2000 objects, preview and marks on), %zu clicks: "
      "median %.2f ms, slowest %.2f ms\n",
      times.size(), times[times.size() / 2], times.back());
  std::error_code ignored;
  fs::remove(path, ignored);
  return 0;
}
