#include "window/win32/Layout.h"

#include <array>

#include "preview/Raster.h"
#include "window/win32/CommandIds.h"

namespace tellurin::win32 {
namespace {

using K = ControlKind;

constexpr int kOwnerLefts[] = {120, 600, 1080, 1560};

constexpr ControlPlace OwnerButton(int group, int index, const wchar_t* caption) {
  return {OwnerId(group, index), K::Radio, caption, kFrameBlue + group, kOwnerLefts[index], 240, 375, 200};
}

constexpr std::array kPlaces = {
    ControlPlace{kFrameSymmetry, K::Frame, L"Symmetry", 0, 120, 600, 1815, 2415},
    ControlPlace{AxisId(0), K::Radio, L"| Vertical Axis", kFrameSymmetry, 120, 240, 1335, 255},
    ControlPlace{AxisId(1), K::Radio, L"- Horizontal Axis", kFrameSymmetry, 120, 600, 1575, 255},
    ControlPlace{AxisId(2), K::Radio, L"+ Both Axes", kFrameSymmetry, 120, 960, 1335, 255},
    ControlPlace{AxisId(3), K::Radio, L"\\ Diagonal Axis", kFrameSymmetry, 120, 1320, 1455, 255},
    ControlPlace{AxisId(4), K::Radio, L"/ Diagonal Axis", kFrameSymmetry, 120, 1680, 1455, 255},
    ControlPlace{AxisId(5), K::Radio, L"X Both Diagonals", kFrameSymmetry, 120, 2040, 1575, 255},
    ControlPlace{kMirrorLand, K::CheckBox, L"Mirror / Rotate Land", 0, 240, 3120, 1815, 255},
    ControlPlace{kMirrorObjects, K::CheckBox, L"Mirror / Rotate Objects", 0, 240, 3360, 1935, 255},

    ControlPlace{kFrameBlue, K::Frame, L"Replicate blue objects as", 0, 2040, 600, 2055, 495},
    OwnerButton(0, 0, L"B"), OwnerButton(0, 1, L"R"), OwnerButton(0, 2, L"Y"), OwnerButton(0, 3, L"G"),
    ControlPlace{kFrameRed, K::Frame, L"Replicate red objects as", 0, 2040, 1230, 2055, 495},
    OwnerButton(1, 0, L"B"), OwnerButton(1, 1, L"R"), OwnerButton(1, 2, L"Y"), OwnerButton(1, 3, L"G"),
    ControlPlace{kFrameYellow, K::Frame, L"Replicate yellow objects as", 0, 2040, 1870, 2055, 495},
    OwnerButton(2, 0, L"B"), OwnerButton(2, 1, L"R"), OwnerButton(2, 2, L"Y"), OwnerButton(2, 3, L"G"),
    ControlPlace{kFrameGreen, K::Frame, L"Replicate green objects as", 0, 2040, 2520, 2055, 495},
    OwnerButton(3, 0, L"B"), OwnerButton(3, 1, L"R"), OwnerButton(3, 2, L"Y"), OwnerButton(3, 3, L"G"),
    ControlPlace{kSymmetry, K::Button, L"&Mirror", 0, 2160, 3120, 1695, 495},

    ControlPlace{kFrameMoveMap, K::Frame, L"Move map", 0, 4200, 600, 1695, 2415},
    ControlPlace{kMoveUp, K::Button, L"&Up", kFrameMoveMap, 480, 240, 735, 495},
    ControlPlace{kMoveLeft, K::Button, L"&Left", kFrameMoveMap, 100, 750, 735, 495},
    ControlPlace{kMoveRight, K::Button, L"Ri&ght", kFrameMoveMap, 860, 750, 735, 495},
    ControlPlace{kMoveDown, K::Button, L"&Down", kFrameMoveMap, 480, 1280, 735, 495},
    ControlPlace{kStepLabelBy, K::Label, L"By", kFrameMoveMap, 240, 1845, 255, 255},
    ControlPlace{kStepText, K::StepBox, L"", kFrameMoveMap, 540, 1800, 615, 285},
    ControlPlace{kStepLabelMap, K::Label, L"Map", kFrameMoveMap, 1200, 1845, 375, 255},
    ControlPlace{kStepScroll, K::ScrollBar, L"", kFrameMoveMap, 540, 2040, 615, 255},
    ControlPlace{kRotate, K::Button, L"&Rotate 90\u00B0 Clockwise", 0, 3960, 3120, 1935, 495},

    ControlPlace{kLogo, K::Logo, L"", 0, 6120, 720, 5850, 2865},
    ControlPlace{kNorthCaption, K::CentredLabel, L"North Pole View", 0, 120, 3720, 5775, 255},
    ControlPlace{kNorthView, K::View, L"", 0, 120, 3960, 5760, 5760},
    ControlPlace{kSouthCaption, K::CentredLabel, L"South Pole View", 0, 6120, 3720, 5775, 255},
    ControlPlace{kSouthView, K::View, L"", 0, 6120, 3960, 5760, 5760},
};

}  // namespace

std::span<const ControlPlace> MainControlPlaces() { return kPlaces; }

const ControlPlace* FindPlace(int id) {
  for (const ControlPlace& place : kPlaces) {
    if (place.id == id) return &place;
  }
  return nullptr;
}

RECT PlaceOf(const ControlPlace& place, const Scale& scale) {
  int left = place.left;
  int top = place.top;
  if (const ControlPlace* frame = place.frame != 0 ? FindPlace(place.frame) : nullptr) {
    left += frame->left;
    top += frame->top;
  }
  RECT rect = scale.twipsRect(left, top, place.width, place.height);
  if (place.kind == ControlKind::View) {
    // The picture at a whole factor inside a sunken border, in the middle of its box.
    const int outer = Raster::kSize * scale.viewFactor() + 2 * kViewBorder;
    const int box = scale.pixels(Raster::kSize + 2 * kViewBorder);
    rect.left += (box - outer) / 2;
    rect.right = rect.left + outer;
    rect.bottom = rect.top + outer;
  }
  return rect;
}

int InsideWidthFor(int outerWidthTwips, const Scale& scale) {
  return scale.pixels(Scale::TwipsToPixels(outerWidthTwips - kBorderTwips));
}

}  // namespace tellurin::win32
