/*
 * Implements a child window that shows a square picture, with scroll bars, a readout tip and mouse
 * handling. Each view owns a ViewState, created in WM_NCCREATE, reached through GWLP_USERDATA and
 * freed in WM_NCDESTROY. SetViewRaster and UpdateViewRaster copy pixels into the state's bitmap
 * and invalidate; Paint later draws from that bitmap. Mouse and scroll messages do not move the
 * picture themselves: they call the handlers, and the picture moves when SetViewPlace is called
 * with a new place.
 */
#include "window/win32/ViewBox.h"

#include "window/ViewZoom.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

struct ViewState {
  HBITMAP bitmap = nullptr;
  std::uint8_t* bits = nullptr;  // 32-bit, top-down rows of blue, green, red, unused
  int side = 0;                  // the bitmap's width and height
  // left and top are the picture's corner in client coordinates: negative when scrolled, positive
  // when a margin surrounds it.
  ViewPlace place;
  ReadoutProvider readout;
  HWND tip = nullptr;
  TOOLINFOW tool{};
  // Owns the characters that tool.lpszText points to once a readout has been shown, and is also
  // what ViewReadoutText returns.
  std::wstring tipText;
  // Whether WM_MOUSELEAVE has been asked for since the tip was last hidden.
  bool tracking = false;
  PointerHandler pointer;
  ZoomHandler zoom;
  ScrollHandler scroll;
  bool pressed = false;  // the left button went down here and has not come up
  bool panning = false;  // the middle button went down here
  // The pointer and the scroll position at the moment the middle button went down; a pan is
  // measured from these.
  POINT panFrom{};
  POINT panScroll{};
  WheelNotches wheel;  // Ctrl + wheel, counted in notches
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it, which the
// public functions test for.
ViewState* StateOf(HWND view) { return reinterpret_cast<ViewState*>(GetWindowLongPtrW(view, GWLP_USERDATA)); }

BITMAPINFO PictureFormat(int side) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = side;
  info.bmiHeader.biHeight = -side;  // top-down, as the raster
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A bitmap of `side` pixels, black, in place of the one before.
void CreatePicture(ViewState& state, int side) {
  if (state.bitmap != nullptr) DeleteObject(state.bitmap);
  BITMAPINFO info = PictureFormat(side);
  void* bits = nullptr;
  state.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  state.bits = static_cast<std::uint8_t*>(bits);
  // Zero when the bitmap could not be made: no point then counts as on the picture, and the next
  // SetViewRaster with a raster of another side tries again.
  state.side = state.bits != nullptr ? side : 0;
  if (state.bits != nullptr) std::fill_n(state.bits, static_cast<std::size_t>(side) * side * 4, std::uint8_t{0});
}

int BoxSideOf(HWND view) {
  // The client area without the scroll bars, where they show.
  RECT inside{};
  GetClientRect(view, &inside);
  const LONG style = GetWindowLongW(view, GWL_STYLE);
  int side = inside.right;
  // Adds the bar back, so the result is the same with and without bars: 483 of client width plus a
  // bar of 17 gives 500. Without this, showing the bars would change the very size that decides
  // whether they show.
  if (style & WS_VSCROLL) side += GetSystemMetrics(SM_CXVSCROLL);
  return side;
}

void CreateTip(HWND view, ViewState& state) {
  state.tip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, view, nullptr, nullptr, nullptr);
  if (state.tip == nullptr) return;
  state.tool.cbSize = sizeof state.tool;
  // A tracking tip appears and moves only by the messages sent from FollowCursor and HideTip, at
  // the exact position given.
  state.tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  state.tool.hwnd = view;
  state.tool.uId = 1;
  state.tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(state.tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&state.tool));
  // A width limit lets the two lines of a readout break where the text says.
  SendMessageW(state.tip, TTM_SETMAXTIPWIDTH, 0, 1000);
}

void HideTip(ViewState& state) {
  if (state.tip != nullptr) SendMessageW(state.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&state.tool));
  state.tipText.clear();
  state.tracking = false;
}

bool OnPicture(HWND view, const ViewState& state, int x, int y) {
  RECT inside{};
  GetClientRect(view, &inside);
  // With the picture's corner at -100, x = 30 is column 130 of the picture. The point must lie
  // inside both the client area and the picture, as either can be the smaller.
  const int px = x - state.place.left;
  const int py = y - state.place.top;
  return x >= 0 && y >= 0 && x < inside.right && y < inside.bottom && px >= 0 && py >= 0 && px < state.side &&
         py < state.side;
}

void FollowCursor(HWND view, ViewState& state, int x, int y) {
  if (!state.readout || !OnPicture(view, state, x, y)) {
    HideTip(state);
    return;
  }
  if (!state.tracking) {
    // The request for WM_MOUSELEAVE is used up when that message comes; HideTip then clears
    // tracking, so the next move over the picture asks again.
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, view, 0};
    TrackMouseEvent(&leave);
    state.tracking = true;
  }
  std::wstring text = Widen(state.readout(x, y));
  // Without a tip window the text is still kept for ViewReadoutText.
  if (state.tip == nullptr) {
    state.tipText = text;
    return;
  }
  if (text != state.tipText) {
    state.tipText = std::move(text);
    // Must be set again after the move, because the string's buffer may now be another one.
    state.tool.lpszText = state.tipText.data();
    SendMessageW(state.tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&state.tool));
  }
  // Below and to the right of the pointer, so the tip does not cover the spot being read. The
  // tracking position is in screen coordinates.
  POINT at{x + 16, y + 20};
  ClientToScreen(view, &at);
  SendMessageW(state.tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(state.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&state.tool));
}

void ReportPointer(ViewState& state, Pointer pointer, LPARAM lParam) {
  // The halves are signed: during a captured drag the pointer can be left of the view, and 0xFFFB
  // must read as -5, not 65531.
  if (state.pointer) state.pointer(pointer, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// A corner at -120 means scrolled by 120; a positive corner is a margin and counts as no scroll.
POINT ScrollOf(const ViewState& state) { return {std::max(0, -state.place.left), std::max(0, -state.place.top)}; }

void Paint(HWND view, ViewState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(view, &paint);
  RECT box;
  GetClientRect(view, &box);
  // The grey margin round a smaller picture, drawn round it so that nothing flickers.
  const RECT picture{state.place.left, state.place.top, state.place.left + state.side, state.place.top + state.side};
  HRGN margin = CreateRectRgnIndirect(&box);
  HRGN covered = CreateRectRgnIndirect(&picture);
  // The box minus the picture: what is left is the margin, which is empty when the picture fills
  // the box.
  CombineRgn(margin, margin, covered, RGN_DIFF);
  FillRgn(dc, margin, GetSysColorBrush(COLOR_BTNFACE));
  DeleteObject(covered);
  DeleteObject(margin);
  if (state.bitmap != nullptr) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, state.bitmap);
    // Only what the box shows of the picture, pixel for pixel.
    const int left = std::max<int>(0, picture.left);
    const int top = std::max<int>(0, picture.top);
    // With the picture's corner at -120, its side 800 and a box 500 wide, left is 0, the width is
    // 500 and the source starts at column 120.
    BitBlt(dc, left, top, std::min<int>(box.right, picture.right) - left,
           std::min<int>(box.bottom, picture.bottom) - top, memory, left - picture.left, top - picture.top, SRCCOPY);
    // The bitmap has to leave the device context, since one still selected cannot be deleted when
    // CreatePicture or WM_NCDESTROY comes to it.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  EndPaint(view, &paint);
}

// A scroll bar's message: the picture pixel it asks for at the box's corner.
int ScrolledTo(HWND view, int bar, int code, int cellPixels) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(view, bar, &info);
  const int line = ScrollLinePixels(cellPixels);
  switch (code) {
    case SB_LINEUP:
      // The results are not clamped here: near the ends a step can go below nMin or beyond nMax.
      return info.nPos - line;
    case SB_LINEDOWN:
      return info.nPos + line;
    case SB_PAGEUP:
      return info.nPos - static_cast<int>(info.nPage);
    case SB_PAGEDOWN:
      return info.nPos + static_cast<int>(info.nPage);
    case SB_TOP:
      return info.nMin;
    case SB_BOTTOM:
      return info.nMax;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The full 32-bit position; the scroll message itself carries only 16 bits of it.
      return info.nTrackPos;
    default:
      return info.nPos;
  }
}

LRESULT CALLBACK ViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewState* state = StateOf(view);
  switch (message) {
    case WM_NCCREATE: {
      // Made this early because the cases below use the state without a null test. The break leads
      // on to DefWindowProcW, whose result lets the creation continue.
      auto owned = std::make_unique<ViewState>();
      CreatePicture(*owned, Raster::kSize);
      SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owned.release()));
      break;
    }
    case WM_CREATE:
      CreateTip(view, *state);
      return 0;
    case WM_PAINT:
      Paint(view, *state);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture and its margin cover the box
    case WM_HSCROLL:
    case WM_VSCROLL: {
      if (!state->scroll) return 0;
      const POINT at = ScrollOf(*state);
      const bool across = message == WM_HSCROLL;
      const int to = ScrolledTo(view, across ? SB_HORZ : SB_VERT, LOWORD(wParam), state->place.cellPixels);
      state->scroll(across ? to : at.x, across ? at.y : to);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) {
        // The delta is added on even when no zoom handler is set; a turn that yields no steps
        // calls nothing.
        const int steps = state->wheel.add(delta);
        // Unlike the other mouse messages, WM_MOUSEWHEEL gives screen coordinates.
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(view, &at);
        if (steps != 0 && state->zoom) state->zoom(steps, at.x, at.y);
      } else if (state->scroll && (GetWindowLongW(view, GWL_STYLE) & WS_VSCROLL)) {
        const POINT at = ScrollOf(*state);
        // A turn away from the user has a positive delta and scrolls up. Multiplying before
        // dividing keeps the part of a notch that fine wheels send; a quarter notch divided first
        // would be 0.
        state->scroll(at.x, at.y - delta * kWheelScrollLines * ScrollLinePixels(state->place.cellPixels) / kWheelNotch);
      }
      return 0;
    }
    case WM_MOUSEMOVE: {
      const int x = static_cast<short>(LOWORD(lParam));
      const int y = static_cast<short>(HIWORD(lParam));
      if (state->panning) {
        // The picture follows the hand: grabbed at scroll 200 and moved 30 to the right, it asks
        // for 170. Measuring from the start of the pan keeps rounding or refused steps from adding
        // up.
        if (state->scroll)
          state->scroll(state->panScroll.x - (x - state->panFrom.x), state->panScroll.y - (y - state->panFrom.y));
        return 0;
      }
      FollowCursor(view, *state, x, y);
      // Moves with no button held too: the status line and the brush follow them.
      ReportPointer(*state, state->pressed ? Pointer::Drag : Pointer::Hover, lParam);
      return 0;
    }
    case WM_MBUTTONDOWN:
      SetCapture(view);
      state->panning = true;
      state->panFrom = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      state->panScroll = ScrollOf(*state);
      return 0;
    case WM_MBUTTONUP:
      if (state->panning) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED before it returns.
        state->panning = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDOWN:
      // Captured, the view hears the button come up also off the view.
      SetCapture(view);
      state->pressed = true;
      ReportPointer(*state, (wParam & MK_CONTROL) != 0 ? Pointer::PressAdding : Pointer::Press, lParam);
      return 0;
    case WM_LBUTTONUP:
      // No press is open when the button went down elsewhere or a lost capture has already ended
      // the drag.
      if (!state->pressed) return 0;
      // Must come before ReleaseCapture: the WM_CAPTURECHANGED it sends would otherwise find
      // pressed still set and report a second Release.
      state->pressed = false;
      ReleaseCapture();
      ReportPointer(*state, Pointer::Release, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      state->panning = false;
      // Another window took the mouse (a message box, Alt+Tab): the drag ends where it was.
      if (state->pressed) {
        state->pressed = false;
        // This message carries a window handle and no position, so the cursor is asked for its
        // place.
        POINT at;
        GetCursorPos(&at);
        ScreenToClient(view, &at);
        ReportPointer(*state, Pointer::Release, MAKELPARAM(at.x, at.y));
      }
      return 0;
    case WM_MOUSELEAVE:
      HideTip(*state);
      // While the button is held the drag goes on outside the view, so no Leave is reported.
      if (!state->pressed && state->pointer) state->pointer(Pointer::Leave, 0, 0);
      return 0;
    case WM_NCDESTROY:
      if (state != nullptr) {
        if (state->bitmap != nullptr) DeleteObject(state->bitmap);
        delete state;
        SetWindowLongPtrW(view, GWLP_USERDATA, 0);
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(view, message, wParam, lParam);
}

}  // namespace

bool RegisterViewBoxClass(HINSTANCE instance) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = ViewProc;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_CROSS);
  type.lpszClassName = kViewBoxClass;
  // A class that is already registered counts as success, so a repeated call does no harm.
  return RegisterClassExW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void SetViewRaster(HWND view, const Raster& raster) {
  ViewState* state = StateOf(view);
  if (state == nullptr) return;
  // A raster of another size needs a new bitmap, since the loop below writes as many pixels as the
  // raster holds.
  if (state->side != raster.side()) CreatePicture(*state, raster.side());
  if (state->bits == nullptr) return;
  // GDI may still have batched drawing on the bitmap; it must finish before the bits are written
  // directly.
  GdiFlush();
  const auto source = raster.bytes();
  std::uint8_t* out = state->bits;
  for (std::size_t i = 0; i < source.size(); i += 3, out += 4) {
    // Red, green, blue in the raster becomes blue, green, red, 0 in the bitmap: 10, 20, 30 is
    // stored as 30, 20, 10, 0.
    out[0] = source[i + 2];
    out[1] = source[i + 1];
    out[2] = source[i];
    out[3] = 0;
  }
  // Without erasing, as Paint covers the whole box.
  InvalidateRect(view, nullptr, FALSE);
}

void UpdateViewRaster(HWND view, const Raster& raster, const std::vector<PixelBox>& boxes) {
  ViewState* state = StateOf(view);
  if (state == nullptr) return;
  // Parts can be copied only into a bitmap of the same size that already holds the rest; otherwise
  // the whole raster goes over.
  if (state->side != raster.side() || state->bits == nullptr) return SetViewRaster(view, raster);
  GdiFlush();
  const auto source = raster.bytes();
  const int side = state->side;
  for (const PixelBox& box : boxes) {
    // The box's edges are inclusive and may lie outside the picture: on a side of 800, columns -3
    // to 900 become 0 to 799.
    const int left = std::max(0, box.left);
    const int right = std::min(side - 1, box.right);
    const int top = std::max(0, box.top);
    const int bottom = std::min(side - 1, box.bottom);
    // A box wholly outside the picture is empty after the clipping.
    if (left > right || top > bottom) continue;
    for (int y = top; y <= bottom; ++y) {
      const std::uint8_t* in =
          source.data() + raster.rowBytes() * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(left);
      // Four bytes per pixel and no padding between rows: row 2, column 5 at a side of 800 is
      // pixel 1605, byte 6420.
      std::uint8_t* out = state->bits + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                                             static_cast<std::size_t>(left));
      for (int x = left; x <= right; ++x, in += 3, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = 0;
      }
    }
    // Where the box shows it: the picture's corner stands at the place.
    const RECT shown{state->place.left + left, state->place.top + top, state->place.left + right + 1,
                     state->place.top + bottom + 1};
    // The rectangle excludes its right and bottom edges, hence the + 1 on the inclusive bounds
    // above.
    InvalidateRect(view, &shown, FALSE);
  }
}

// Reads back what the bitmap holds, turning the pixels into red, green, blue again. Without a view
// or bitmap it gives a default Raster; if not all rows can be read, one of the view's side with
// nothing copied into it.
Raster ReadViewBitmap(HWND view) {
  ViewState* state = StateOf(view);
  if (state == nullptr || state->bitmap == nullptr) return Raster();
  Raster raster(state->side);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(state->side) * state->side * 4);
  BITMAPINFO info = PictureFormat(state->side);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, state->bitmap, 0, state->side, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != state->side) return raster;
  auto out = raster.bytes();
  // i steps over 4-byte bitmap pixels and o over 3-byte raster pixels, so both stay on the same
  // pixel.
  for (std::size_t i = 0, o = 0; o < out.size(); i += 4, o += 3) {
    out[o] = pixels[i + 2];
    out[o + 1] = pixels[i + 1];
    out[o + 2] = pixels[i];
  }
  return raster;
}

void SetViewPlace(HWND view, const ViewPlace& place) {
  ViewState* state = StateOf(view);
  if (state == nullptr) return;
  state->place = place;
  // Scroll bars only while the picture is larger than the box; they then take
  // their room from the box, which the editor counts on.
  const int box = BoxSideOf(view);
  const bool bars = state->side > box;
  // Must come before GetClientRect below, because the bars take room from the client area and the
  // page size has to be what remains.
  ShowScrollBar(view, SB_BOTH, bars ? TRUE : FALSE);
  if (bars) {
    RECT inside{};
    GetClientRect(view, &inside);
    for (const int bar : {SB_HORZ, SB_VERT}) {
      const int visible = bar == SB_HORZ ? inside.right : inside.bottom;
      const int at = bar == SB_HORZ ? -place.left : -place.top;
      // With a range of 0 to side - 1 and the visible part as the page, the furthest position is
      // side - visible: 800 with 483 visible stops at 317, where the picture's last pixel meets
      // the edge.
      SCROLLINFO info{
          sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, state->side - 1, static_cast<UINT>(visible), at, 0};
      SetScrollInfo(view, bar, &info, TRUE);
    }
  }
  InvalidateRect(view, nullptr, FALSE);
}

int ViewBoxSide(HWND view) { return BoxSideOf(view); }

void SetViewReadout(HWND view, ReadoutProvider provider) {
  // Replaces the provider before it; with an empty one FollowCursor hides the tip.
  if (ViewState* state = StateOf(view)) state->readout = std::move(provider);
}

void SetViewPointerHandler(HWND view, PointerHandler handler) {
  if (ViewState* state = StateOf(view)) state->pointer = std::move(handler);
}

void SetViewZoomHandler(HWND view, ZoomHandler handler) {
  if (ViewState* state = StateOf(view)) state->zoom = std::move(handler);
}

void SetViewScrollHandler(HWND view, ScrollHandler handler) {
  if (ViewState* state = StateOf(view)) state->scroll = std::move(handler);
}

std::wstring ViewReadoutText(HWND view) {
  const ViewState* state = StateOf(view);
  // Empty while no readout is shown, since HideTip clears the text.
  return state == nullptr ? std::wstring() : state->tipText;
}

}  // namespace tellurin::win32
