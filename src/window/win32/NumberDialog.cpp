/*
 * Builds a small dialog template in memory and runs it as a modal box that asks for a number or a
 * line of text. Both public functions fill an Asked on their stack, have AskingForm lay out the
 * words of the template, and pass the address of the Asked as the dialog's parameter. NumberProc
 * keeps that address in DWLP_USER, fills the controls from it, and writes the answer back before
 * EndDialog. The answer is read only when the dialog returns IDOK.
 */
#include "window/win32/NumberDialog.h"

#include <cstdint>
#include <cwchar>
#include <vector>

namespace tellurin::win32 {

namespace {

constexpr WORD kPromptId = 10;
constexpr WORD kNumberId = 11;

struct Asked {
  std::wstring prompt;
  int value;
  int low;
  int high;
  // Written only after the range check passes, so it holds an answer only when the dialog ends
  // with IDOK.
  int chosen = 0;
  bool text = false;  // a line of text, not a number
  // In text mode both the starting text and, after OK, the answer.
  std::wstring typed{};
};

// A dialog template in memory: DLGTEMPLATE and its items, each on a DWORD
// boundary, with the class given by its ordinal.
class Template {
 public:
  void word(WORD w) { bytes_.push_back(w); }
  void text(const std::wstring& s) {
    for (const wchar_t c : s) bytes_.push_back(static_cast<WORD>(c));
    bytes_.push_back(0);
  }
  void align() {
    // The units are 16-bit words, so an odd count means the next item would start off a DWORD
    // boundary: 27 words become 28.
    if (bytes_.size() % 2 != 0) bytes_.push_back(0);
  }
  void dword(DWORD d) {
    word(LOWORD(d));
    word(HIWORD(d));
  }
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD kind, const std::wstring& caption) {
    align();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (const short v : {x, y, cx, cy}) word(static_cast<WORD>(v));
    word(id);
    // 0xFFFF says that a class ordinal follows in place of a class name.
    word(0xFFFF);
    word(kind);
    text(caption);
    word(0);  // no creation data
  }
  const WORD* data() const { return bytes_.data(); }

 private:
  std::vector<WORD> bytes_;
};

INT_PTR CALLBACK NumberProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* asked = reinterpret_cast<Asked*>(GetWindowLongPtrW(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      asked = reinterpret_cast<Asked*>(lParam);
      // Later messages carry no pointer to the Asked, so it is stored here for the lookup at the
      // top.
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      SetDlgItemTextW(box, kPromptId, asked->prompt.c_str());
      if (asked->text) {
        SetDlgItemTextW(box, kNumberId, asked->typed.c_str());
      } else {
        SetDlgItemInt(box, kNumberId, static_cast<UINT>(asked->value), FALSE);
      }
      // Selects the whole content, so that typing replaces the starting value.
      SendDlgItemMessageW(box, kNumberId, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(box, kNumberId));
      return FALSE;  // the focus was set here
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && asked->text) {
        HWND edit = GetDlgItem(box, kNumberId);
        // One more than the length, for the closing null that GetWindowTextW writes; the resize to
        // the count it returns drops that null again.
        std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        typed.resize(static_cast<std::size_t>(GetWindowTextW(edit, typed.data(), static_cast<int>(typed.size()))));
        asked->typed = typed;
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        BOOL read = FALSE;
        const UINT number = GetDlgItemInt(box, kNumberId, &read, FALSE);
        // read stays FALSE for an empty box or a number too large for a UINT. Both sides are
        // compared as long long: 3000000000 stays above high instead of turning negative, and the
        // later cast to int fits because high is an int.
        if (!read || static_cast<long long>(number) < asked->low || static_cast<long long>(number) > asked->high) {
          MessageBeep(MB_ICONWARNING);
          SetFocus(GetDlgItem(box, kNumberId));
          SendDlgItemMessageW(box, kNumberId, EM_SETSEL, 0, -1);
          return TRUE;
        }
        asked->chosen = static_cast<int>(number);
        EndDialog(box, IDOK);
        return TRUE;
      }
      // Esc and the caption's close button arrive here too, as the dialog manager turns them into
      // IDCANCEL.
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// The box's template: a prompt, an edit box (for digits only, or any text), OK and Cancel.
Template AskingForm(const std::wstring& title, bool text) {
  Template form;
  // DS_SHELLFONT: the desktop's dialog face; in dialog units.
  form.dword(DS_MODALFRAME | DS_SETFONT | DS_SHELLFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  form.dword(0);
  // Must equal the number of item calls below, since the dialog manager reads that many items.
  form.word(4);  // items
  for (const short v : {short{0}, short{0}, short{220}, short{82}}) form.word(static_cast<WORD>(v));
  form.word(0);  // no menu
  form.word(0);  // the standard class
  form.text(title);
  // The point size and the face name must follow the title because the style has DS_SETFONT.
  form.word(8);
  form.text(L"MS Shell Dlg");
  form.item(SS_LEFT, 7, 7, 206, 28, kPromptId, 0x0082, L"");
  form.item((text ? 0 : ES_NUMBER) | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 38, text ? 206 : 80, 14, kNumberId,
            0x0081, L"");
  form.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 109, 61, 50, 14, IDOK, 0x0080, L"OK");
  form.item(BS_PUSHBUTTON | WS_TABSTOP, 163, 61, 50, 14, IDCANCEL, 0x0080, L"Cancel");
  return form;
}

}  // namespace

std::optional<int> AskNumberBox(HWND owner, const std::wstring& title, const std::wstring& prompt, int value, int low,
                                int high) {
  const Template form = AskingForm(title, false);
  const std::wstring range = L" (" + std::to_wstring(low) + L" to " + std::to_wstring(high) + L")";
  Asked asked{.prompt = prompt + range, .value = value, .low = low, .high = high};
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(form.data()), owner,
                              NumberProc, reinterpret_cast<LPARAM>(&asked));
  // A dialog that could not be opened gives a result other than IDOK, so it reads as a Cancel.
  if (result != IDOK) return std::nullopt;
  return asked.chosen;
}

std::optional<std::wstring> AskTextBox(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                       const std::wstring& value) {
  const Template form = AskingForm(title, true);
  // The number fields are placeholders: with text set, NumberProc does not read them.
  Asked asked{.prompt = prompt, .value = 0, .low = 0, .high = 0, .text = true, .typed = value};
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(form.data()), owner,
                              NumberProc, reinterpret_cast<LPARAM>(&asked));
  if (result != IDOK) return std::nullopt;
  return asked.typed;
}

}  // namespace tellurin::win32
