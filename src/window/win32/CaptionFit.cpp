/*
 * Checks in the live main window whether captions are shown whole. ClippedCaptions goes through
 * the layout rows, reads the text and font of each visible control that has a caption, and
 * compares the size from CaptionExtent with the space from CaptionRoom, then with the enclosing
 * frame and the neighbouring controls. The rectangles it compares are in pixels relative to the
 * window's inside area. A control yields at most one line, for the first problem found.
 */
#include "window/win32/CaptionFit.h"

#include "window/Commands.h"
#include "window/win32/ControlIds.h"
#include "window/win32/Layout.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

bool HasCaption(ControlKind kind) {
  return kind == ControlKind::Frame || kind == ControlKind::Radio || kind == ControlKind::CheckBox ||
         kind == ControlKind::Button || kind == ControlKind::Label;
}

// A null source window means screen coordinates, which GetWindowRect gives; the 2 maps both
// corners of the rectangle.
RECT PlaceInside(HWND window, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Shown once the window is: the window itself may still be hidden at start.
bool Shown(HWND control) { return control != nullptr && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

// Rectangles that merely touch do not overlap: 0 to 10 and 10 to 20 share no pixel.
bool Overlap(const RECT& a, const RECT& b) {
  RECT common{};
  return IntersectRect(&common, &a, &b) != FALSE;
}

}  // namespace

// Narrows only the left and right edges; a label keeps its whole rectangle. For a check box from
// 10 to 110 with a 13 px check mark, at a scale of one, the caption has 10 + 13 + 4 = 27 to 110 -
// 2 = 108.
RECT CaptionRoom(ControlKind kind, const RECT& control, const Scale& scale) {
  RECT room = control;
  switch (kind) {
    case ControlKind::Radio:
    case ControlKind::CheckBox:
      room.left += GetSystemMetricsForDpi(SM_CXMENUCHECK, scale.dpi()) + scale.pixels(4);
      room.right -= scale.pixels(2);
      break;
    case ControlKind::Frame:
      // The caption interrupts the top edge a few pixels in from the corner.
      room.left += scale.pixels(kFrameCaptionInsets.left);
      room.right -= scale.pixels(kFrameCaptionInsets.right);
      break;
    case ControlKind::Button:
      room.left += scale.pixels(4);
      room.right -= scale.pixels(4);
      break;
    default:
      break;
  }
  return room;
}

SIZE CaptionExtent(HWND control, HFONT font, const std::wstring& caption) {
  // A button's access-key ampersand takes no room, a doubled one shows as one;
  // the window's labels show an ampersand as typed.
  wchar_t type[16] = {};
  GetClassNameW(control, type, 16);
  const bool accessKeys = lstrcmpiW(type, L"Button") == 0;
  const std::wstring shown = accessKeys ? Widen(ShownCaption(Narrow(caption))) : caption;
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The height is that of the font's line, the same whichever letters the caption has.
  size.cy = metrics.tmHeight;
  // The device context gets its old font back before release, since the measured font belongs to
  // the caller's control.
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

std::vector<std::wstring> ClippedCaptions(HWND window) {
  const Scale scale(WindowDpi(window));
  std::vector<std::wstring> found;
  for (const ControlRow& place : MainControlRows()) {
    if (!HasCaption(place.kind)) continue;
    HWND control = GetDlgItem(window, ControlId(place.id));
    // A hidden or absent control has no caption to clip.
    if (!Shown(control)) continue;
    const std::wstring caption = WindowText(control);
    if (caption.empty()) continue;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const SIZE size = CaptionExtent(control, font, caption);
    const RECT rect = PlaceInside(window, control);
    const RECT room = CaptionRoom(place.kind, rect, scale);
    const auto report = [&](const std::wstring& why) {
      found.push_back(caption + L": " + why + L" (text " + std::to_wstring(size.cx) + L" x " +
                      std::to_wstring(size.cy) + L" px)");
    };
    if (size.cx > room.right - room.left) {
      report(L"more than the room of " + std::to_wstring(room.right - room.left) + L" px");
      continue;
    }
    // A frame is left out because its caption sits in the top edge, not centred in its height.
    if (place.kind != ControlKind::Frame && size.cy > rect.bottom - rect.top) {
      report(L"higher than the control's " + std::to_wstring(rect.bottom - rect.top) + L" px");
      continue;
    }
    // Where the text itself lies: a push button centres it, the rest start it at the left.
    RECT text{room.left, rect.top, room.left + size.cx, rect.top + size.cy};
    // Half the unused width: a 60 px text in a room of 100 px moves right by 20.
    if (place.kind == ControlKind::Button) OffsetRect(&text, (room.right - room.left - size.cx) / 2, 0);
    if (place.kind != ControlKind::Frame) OffsetRect(&text, 0, (rect.bottom - rect.top - size.cy) / 2);
    if (place.frame != Control::None) {
      const RECT frame = PlaceInside(window, GetDlgItem(window, ControlId(place.frame)));
      // Keeps two scaled pixels free for the frame's right edge.
      if (text.right > frame.right - scale.pixels(2)) {
        report(L"reaches past its frame");
        continue;
      }
    }
    for (const ControlRow& other : MainControlRows()) {
      // Frames enclose other controls, so counting them would report captions that merely lie
      // inside one.
      if (other.id == place.id || other.kind == ControlKind::Frame) continue;
      HWND neighbour = GetDlgItem(window, ControlId(other.id));
      if (!Shown(neighbour)) continue;
      // Tests the text's rectangle, not the control's, so empty parts of two controls may overlap
      // without a report.
      if (Overlap(text, PlaceInside(window, neighbour))) {
        report(L"runs under control " + Widen(other.name));
        break;
      }
    }
  }
  return found;
}

}  // namespace tellurin::win32
