#pragma once

#include <QRect>
#include <QStringList>
#include <functional>

class QWidget;

namespace tellurin {

// Where a control draws its caption and the room it gives it, in the
// control's own coordinates; both empty when it has no caption.
struct CaptionPlace {
  QRect text;  // the caption's own extent
  QRect room;  // where the control lets it go
};

CaptionPlace PlaceOfCaption(QWidget* widget);

// One line for each caption of the window that is not shown whole: wider or
// taller than the room its control gives it, covered by a control stacked
// above it, or reaching past the frame or window that holds it.
QStringList ClippedCaptions(QWidget* window);

// Fits the captions of `window` by the program's rule (MainLayout.h): tries
// the font steps on `holder` (the widget that holds the controls) in order,
// `place` putting the controls at their places for each font (growing those
// that may grow), until every caption is shown whole; the desktop's font as
// it is when none of them fits.
void FitCaptions(QWidget* window, QWidget* holder, const std::function<void()>& place = {});

}  // namespace tellurin
