#include "window/win32/ViewBox.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "window/win32/Layout.h"
#include "window/win32/WideText.h"

namespace tellurin::win32 {
namespace {

struct ViewState {
  HBITMAP bitmap = nullptr;
  std::uint8_t* bits = nullptr;  // 32-bit, top-down rows of blue, green, red, unused
  int factor = 1;
  ReadoutProvider readout;
  HWND tip = nullptr;
  TOOLINFOW tool{};
  std::wstring tipText;
  bool tracking = false;
  PointerHandler pointer;
  bool pressed = false;  // the left button went down here and has not come up
};

ViewState* StateOf(HWND view) { return reinterpret_cast<ViewState*>(GetWindowLongPtrW(view, GWLP_USERDATA)); }

BITMAPINFO PictureFormat() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = Raster::kSize;
  info.bmiHeader.biHeight = -Raster::kSize;  // top-down, as the raster
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

void CreatePicture(ViewState& state) {
  BITMAPINFO info = PictureFormat();
  void* bits = nullptr;
  state.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  state.bits = static_cast<std::uint8_t*>(bits);
  if (state.bits != nullptr) std::fill_n(state.bits, Raster::kSize * Raster::kSize * 4, std::uint8_t{0});
}

void CreateTip(HWND view, ViewState& state) {
  state.tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, view, nullptr, nullptr,
                              nullptr);
  if (state.tip == nullptr) return;
  state.tool.cbSize = sizeof state.tool;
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

void FollowCursor(HWND view, ViewState& state, int mouseX, int mouseY) {
  const int x = (mouseX - kViewBorder) / state.factor;
  const int y = (mouseY - kViewBorder) / state.factor;
  if (!state.readout || mouseX < kViewBorder || mouseY < kViewBorder || x >= Raster::kSize || y >= Raster::kSize) {
    HideTip(state);
    return;
  }
  if (!state.tracking) {
    TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, view, 0};
    TrackMouseEvent(&leave);
    state.tracking = true;
  }
  std::wstring text = Widen(state.readout(x, y));
  if (state.tip == nullptr) {
    state.tipText = text;
    return;
  }
  if (text != state.tipText) {
    state.tipText = std::move(text);
    state.tool.lpszText = state.tipText.data();
    SendMessageW(state.tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&state.tool));
  }
  POINT at{mouseX + 16, mouseY + 20};
  ClientToScreen(view, &at);
  SendMessageW(state.tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(state.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&state.tool));
}

// A picture pixel; negative offsets round down, so a cursor left of the
// picture never reads as its first column.
int PicturePixel(int mouse, int factor) {
  const int offset = mouse - kViewBorder;
  return offset >= 0 ? offset / factor : (offset - factor + 1) / factor;
}

void ReportPointer(ViewState& state, Pointer pointer, LPARAM lParam) {
  if (!state.pointer) return;
  const int x = PicturePixel(static_cast<short>(LOWORD(lParam)), state.factor);
  const int y = PicturePixel(static_cast<short>(HIWORD(lParam)), state.factor);
  state.pointer(pointer, x, y);
}

void Paint(HWND view, ViewState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(view, &paint);
  RECT box;
  GetClientRect(view, &box);
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
  if (state.bitmap != nullptr) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, state.bitmap);
    const int size = Raster::kSize * state.factor;
    // Whole factors and no blending: each picture pixel becomes a sharp square.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, kViewBorder, kViewBorder, size, size, memory, 0, 0, Raster::kSize, Raster::kSize, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  EndPaint(view, &paint);
}

LRESULT CALLBACK ViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewState* state = StateOf(view);
  switch (message) {
    case WM_NCCREATE: {
      auto owned = std::make_unique<ViewState>();
      CreatePicture(*owned);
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
      return 1;  // the picture covers the box
    case WM_MOUSEMOVE:
      FollowCursor(view, *state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (state->pressed) ReportPointer(*state, Pointer::Drag, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      // Captured, the view hears the button come up also off the view.
      SetCapture(view);
      state->pressed = true;
      ReportPointer(*state, Pointer::Press, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (!state->pressed) return 0;
      state->pressed = false;
      ReleaseCapture();
      ReportPointer(*state, Pointer::Release, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a message box, Alt+Tab): the drag ends where it was.
      if (state->pressed) {
        state->pressed = false;
        POINT at;
        GetCursorPos(&at);
        ScreenToClient(view, &at);
        ReportPointer(*state, Pointer::Release, MAKELPARAM(at.x, at.y));
      }
      return 0;
    case WM_MOUSELEAVE:
      HideTip(*state);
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
  return RegisterClassExW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void SetViewRaster(HWND view, const Raster& raster) {
  ViewState* state = StateOf(view);
  if (state == nullptr || state->bits == nullptr) return;
  GdiFlush();
  const auto source = raster.bytes();
  std::uint8_t* out = state->bits;
  for (std::size_t i = 0; i < source.size(); i += 3, out += 4) {
    out[0] = source[i + 2];
    out[1] = source[i + 1];
    out[2] = source[i];
    out[3] = 0;
  }
  InvalidateRect(view, nullptr, FALSE);
}

Raster ReadViewBitmap(HWND view) {
  Raster raster;
  ViewState* state = StateOf(view);
  if (state == nullptr || state->bitmap == nullptr) return raster;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(Raster::kSize) * Raster::kSize * 4);
  BITMAPINFO info = PictureFormat();
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, state->bitmap, 0, Raster::kSize, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != Raster::kSize) return raster;
  auto out = raster.bytes();
  for (std::size_t i = 0, o = 0; o < out.size(); i += 4, o += 3) {
    out[o] = pixels[i + 2];
    out[o + 1] = pixels[i + 1];
    out[o + 2] = pixels[i];
  }
  return raster;
}

void SetViewFactor(HWND view, int factor) {
  if (ViewState* state = StateOf(view)) {
    state->factor = factor < 1 ? 1 : factor;
    InvalidateRect(view, nullptr, FALSE);
  }
}

void SetViewReadout(HWND view, ReadoutProvider provider) {
  if (ViewState* state = StateOf(view)) state->readout = std::move(provider);
}

void SetViewPointerHandler(HWND view, PointerHandler handler) {
  if (ViewState* state = StateOf(view)) state->pointer = std::move(handler);
}

std::wstring ViewReadoutText(HWND view) {
  const ViewState* state = StateOf(view);
  return state == nullptr ? std::wstring() : state->tipText;
}

}  // namespace tellurin::win32
