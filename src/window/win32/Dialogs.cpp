/*
 * Runs the system's modal dialogs for choosing files, showing messages and asking questions,
 * turning the program's strings into wide ones and the results back. Opening and saving share one
 * routine that differs in its flags and the function it calls. The questions try a task dialog
 * with captions of their own and fall back to a plain message box when it cannot be shown. Each
 * then turns the button pressed into an answer, and closing a question without choosing gives the
 * answer that changes nothing.
 */
#include "window/win32/Dialogs.h"

#include <commctrl.h>
#include <commdlg.h>

#include <iterator>
#include <span>

#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

// These ids keep clear of the system's own, such as IDCANCEL, which is 2, because both kinds come
// back in the same variable.
constexpr int kSaveButton = 100;
constexpr int kDiscardButton = 101;
constexpr int kReplaceButton = 102;

// Returns the chosen path, or an empty string when the user cancels or the dialog fails.
std::string RunFileDialog(bool save, HWND owner, const std::string& title, const std::vector<FileFilter>& filter,
                          const std::string& folder) {
  // The dialog structure holds only pointers, so these strings must live until the call has
  // returned.
  const std::wstring wideTitle = Widen(title);
  const std::wstring wideFilter = DialogFilter(filter);
  const std::wstring wideFolder = Widen(folder);
  std::wstring path(32768, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = wideFilter.empty() ? nullptr : wideFilter.c_str();
  dialog.nFilterIndex = 1;  // the first pair is preselected
  // Read as well as written: the dialog takes a name to start with from this buffer, and its
  // leading null means none.
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = wideFolder.empty() ? nullptr : wideFolder.c_str();
  dialog.lpstrTitle = wideTitle.c_str();
  // Saving over an existing file is what the commands ask for; the dialog does not question it.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | (save ? 0 : OFN_FILEMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) return {};
  // The buffer keeps its full length after the call; cut at the first null, the result carries no
  // trailing nulls.
  path.resize(wcslen(path.c_str()));
  return Narrow(path);
}

}  // namespace

// Builds the list of pairs the file dialogs expect: each text ends in a null and one more null
// closes the list. "Text" with "*.txt" gives 4 + 1 + 5 + 1 + 1 = 12 characters. No filters give an
// empty string, which the caller passes on as a null pointer.
std::wstring DialogFilter(const std::vector<FileFilter>& filter) {
  std::wstring text;
  for (const FileFilter& entry : filter) {
    text += Widen(entry.description);
    // Appended as a character on purpose: as a string literal, a null would end the text at once
    // and add nothing.
    text += L'\0';
    text += Widen(entry.pattern);
    text += L'\0';
  }
  if (!text.empty()) text += L'\0';
  return text;
}

std::string RunOpenDialog(HWND owner, const std::string& title, const std::vector<FileFilter>& filter,
                          const std::string& folder) {
  return RunFileDialog(false, owner, title, filter, folder);
}

std::string RunSaveDialog(HWND owner, const std::string& title, const std::vector<FileFilter>& filter,
                          const std::string& folder) {
  return RunFileDialog(true, owner, title, filter, folder);
}

void RunMessageBox(HWND owner, const std::string& text, MessageIcon icon, const std::string& title) {
  // The widened strings are temporaries that last until the whole statement ends, thus as long as
  // the box is open.
  MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(),
              MB_OK | (icon == MessageIcon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION));
}

namespace {

// A warning question with the program's own buttons and Cancel; Esc and the
// close box give IDCANCEL, as the Cancel button does. False when the task
// dialog could not be shown, and the caller falls back to a message box.
bool AskInTaskDialog(HWND owner, const std::wstring& text, const std::wstring& title,
                     std::span<const TASKDIALOG_BUTTON> buttons, int defaultButton, int& pressed,
                     TASKDIALOG_COMMON_BUTTON_FLAGS common = TDCBF_CANCEL_BUTTON) {
  TASKDIALOGCONFIG question{};
  question.cbSize = sizeof question;
  question.hwndParent = owner;
  // Cancellation is allowed explicitly, so Esc and the close box work even for a question without
  // a Cancel button.
  question.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  question.dwCommonButtons = common;
  question.pszWindowTitle = title.c_str();
  question.pszMainIcon = TD_WARNING_ICON;
  question.pszContent = text.c_str();
  question.cButtons = static_cast<UINT>(buttons.size());
  question.pButtons = buttons.data();
  question.nDefaultButton = defaultButton;
  // Preset so that the caller reads a cancellation, not a stray value, should no button be
  // reported.
  pressed = IDCANCEL;
  return SUCCEEDED(TaskDialogIndirect(&question, &pressed, nullptr, nullptr));
}

}  // namespace

Answer RunSaveChangesQuestion(HWND owner, const std::string& text, const std::string& title) {
  const std::wstring wideText = Widen(text);
  const std::wstring wideTitle = Widen(title);
  const TASKDIALOG_BUTTON buttons[] = {{kSaveButton, L"&Save"}, {kDiscardButton, L"Do&n't Save"}};
  int pressed = IDCANCEL;
  if (!AskInTaskDialog(owner, wideText, wideTitle, buttons, kSaveButton, pressed)) {
    // Without the task dialog: the plain message box with the same meaning.
    pressed = MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), MB_YESNOCANCEL | MB_ICONWARNING);
    if (pressed == IDYES) return Answer::Save;
    if (pressed == IDNO) return Answer::Discard;
    // Takes in everything else, also the zero that MessageBoxW returns when it fails, so changes
    // are never discarded without a clear No.
    return Answer::Cancel;
  }
  if (pressed == kSaveButton) return Answer::Save;
  if (pressed == kDiscardButton) return Answer::Discard;
  return Answer::Cancel;
}

namespace {

// One button that does the deed, and Cancel, the default: true for the deed.
bool AskToGoAhead(HWND owner, const std::string& text, const std::string& title, int button, const wchar_t* caption) {
  const std::wstring wideText = Widen(text);
  const std::wstring wideTitle = Widen(title);
  const TASKDIALOG_BUTTON buttons[] = {{button, caption}};
  int pressed = IDCANCEL;
  if (!AskInTaskDialog(owner, wideText, wideTitle, buttons, IDCANCEL, pressed)) {
    // MB_DEFBUTTON2 makes Cancel the default here too: pressing Enter without reading does nothing
    // in either form.
    return MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING) ==
           IDOK;
  }
  return pressed == button;
}

}  // namespace

bool RunReplaceQuestion(HWND owner, const std::string& text, const std::string& title) {
  return AskToGoAhead(owner, text, title, kReplaceButton, L"&Replace");
}

bool RunDeleteQuestion(HWND owner, const std::string& text, const std::string& title) {
  return AskToGoAhead(owner, text, title, kDeleteButton, L"&Delete");
}

bool RunCutLinksQuestion(HWND owner, const std::string& text, const std::string& title) {
  // Can share the id with the delete question, since an id is compared only within the one call
  // that shows it.
  return AskToGoAhead(owner, text, title, kDeleteButton, L"&Cut Links");
}

Answer RunReloadQuestion(HWND owner, const std::string& text, const std::string& title) {
  const std::wstring wideText = Widen(text);
  const std::wstring wideTitle = Widen(title);
  const TASKDIALOG_BUTTON buttons[] = {{kReloadButton, L"&Reload"}, {kKeepMineButton, L"&Keep Mine"}};
  int pressed = IDCANCEL;
  // The zero leaves out the Cancel button, as keeping one's own version is already the way out.
  // Esc still reports IDCANCEL, which the last line maps to KeepMine like anything other than
  // Reload.
  if (!AskInTaskDialog(owner, wideText, wideTitle, buttons, kKeepMineButton, pressed, 0)) {
    // Without the task dialog: OK reloads, Cancel keeps.
    return MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING) == IDOK
               ? Answer::Reload
               : Answer::KeepMine;
  }
  return pressed == kReloadButton ? Answer::Reload : Answer::KeepMine;
}

}  // namespace tellurin::win32
