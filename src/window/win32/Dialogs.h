#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window/Toolkit.h"

namespace tellurin::win32 {

// The common file dialogs. An empty or missing folder leaves the start folder
// to the system. Both return empty texts when the user cancels.
std::string RunOpenDialog(HWND owner, const std::string& title, const std::vector<FileFilter>& filter,
                          const std::string& folder);
std::string RunSaveDialog(HWND owner, const std::string& title, const std::vector<FileFilter>& filter,
                          const std::string& folder);

// The filter as the dialogs take it: description, pattern, each ended by a
// zero character, and one more at the end.
std::wstring DialogFilter(const std::vector<FileFilter>& filter);

void RunMessageBox(HWND owner, const std::string& text, MessageIcon icon, const std::string& title);
// Save, Don't Save and Cancel; Esc and the close box are Cancel.
Answer RunSaveChangesQuestion(HWND owner, const std::string& text, const std::string& title);
// Replace and Cancel, Cancel the default; Esc and the close box are Cancel. True for Replace.
bool RunReplaceQuestion(HWND owner, const std::string& text, const std::string& title);
// Reload and Keep Mine, Keep Mine the default; Esc and the close box keep too.
inline constexpr int kReloadButton = 103;
inline constexpr int kKeepMineButton = 104;
Answer RunReloadQuestion(HWND owner, const std::string& text, const std::string& title);
// Delete and Cancel, Cancel the default; Esc and the close box are Cancel. True for Delete.
inline constexpr int kDeleteButton = 105;
bool RunDeleteQuestion(HWND owner, const std::string& text, const std::string& title);
// Whether Mirror or Turn in a region may cut the links that follow nothing: Cut Links, or Cancel (the default).
bool RunCutLinksQuestion(HWND owner, const std::string& text, const std::string& title);

}  // namespace tellurin::win32
