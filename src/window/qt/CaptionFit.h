#pragma once

#include <QRect>
#include <QStringList>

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

// The window's captions were laid out for a face of Arial's widths; a wider
// face (DejaVu Sans, the usual one where Arial is missing) would not fit.
// Narrows the font of `holder` (the widget that holds the controls) step by
// step, first in width and then in size, until every caption of `window`
// is shown whole; the font as it is when it fits already.
void FitCaptionFont(QWidget* window, QWidget* holder);

}  // namespace tellurin
