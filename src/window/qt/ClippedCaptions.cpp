/*
 * Measures where each caption is drawn and reports those that don't show in full, then searches
 * for a font that cures it. PlaceOfCaption gives a caption's extent and its room in the control's
 * own coordinates; ClippedCaptions compares the two and follows the text up through the parents to
 * the window. FitCaptions uses an empty report as its test of success, so it keeps no measurements
 * of its own and places the controls before each check.
 */
#include "window/qt/ClippedCaptions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QWidget>

#include "window/Commands.h"
#include "window/MainLayout.h"

namespace tellurin {
namespace {

QString ShownText(const QString& caption) { return QString::fromStdString(ShownCaption(caption.toStdString())); }

}  // namespace

CaptionPlace PlaceOfCaption(QWidget* widget) {
  const QFontMetrics metrics = widget->fontMetrics();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (button->text().isEmpty()) return {};
    // A toolbar button shows its picture only.
    if (auto* tool = qobject_cast<QToolButton*>(button);
        tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
      return {};
    QStyleOptionButton option;
    // initFrom copies the button's rectangle, font and state, which the style needs to work out
    // the contents area below.
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button) != nullptr) element = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(button) != nullptr) element = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(element, &option, button);
    const QSize size(metrics.horizontalAdvance(ShownText(button->text())), metrics.height());
    // Push buttons centre their caption; check boxes and option buttons start it at the left.
    QRect text(room.topLeft(), size);
    if (element == QStyle::SE_PushButtonContents)
      text.moveCenter(room.center());
    else
      text.moveTop(room.top() + (room.height() - size.height()) / 2);
    return {text, room};
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty()) return {};
    const QRect room = label->contentsRect();
    // With the mnemonic flag the "&" of a caption such as "&Find" is not measured as a drawn
    // character.
    int flags = static_cast<int>(label->alignment()) | Qt::TextShowMnemonic;
    // A wrapped label breaks at the room's width, so text that is too long shows up as too tall
    // instead.
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    const QRect text = metrics.boundingRect(room, flags, label->text());
    return {text, room};
  }
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
    if (frame->title().isEmpty()) return {};
    // The caption sits in the top border, where the layout puts it.
    const QRect text(kFrameCaptionInsets.left, 0, metrics.horizontalAdvance(ShownText(frame->title())),
                     metrics.height());
    return {text, QRect(0, 0, frame->width() - kFrameCaptionInsets.right, frame->height())};
  }
  return {};
}

// One line for each caption of the window that is not shown whole.
QStringList ClippedCaptions(QWidget* window) {
  QStringList found;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // isVisibleTo asks whether the widget would show if the window were shown, so the check also
    // works before the window is on the screen.
    if (!widget->isVisibleTo(window)) continue;
    const CaptionPlace place = PlaceOfCaption(widget);
    if (place.text.isNull()) continue;
    const QString name = widget->objectName();
    const auto report = [&](const QString& why) {
      found << QStringLiteral("%1: %2 (text %3 px wide, %4 high)")
                   .arg(name, why)
                   .arg(place.text.width())
                   .arg(place.text.height());
    };
    if (!place.room.contains(place.text)) {
      report(QStringLiteral("more than the control's room of %1 x %2 px")
                 .arg(place.room.width())
                 .arg(place.room.height()));
      // One line for each caption: text too big for its own control is not followed up the
      // parents.
      continue;
    }
    // Up the chain of parents: every holder must show the text, and no
    // control stacked above the text in any holder may cover it.
    QWidget* child = widget;
    QRect text = place.text;
    while (child != window && child->parentWidget() != nullptr) {
      QWidget* holder = child->parentWidget();
      // The text moves into the holder's coordinates: text at x 4 in a child at x 100 lies at x
      // 104 in the holder. Each round adds one level.
      text.translate(child->pos());
      if (!holder->rect().contains(text)) {
        report(QStringLiteral("reaches past %1").arg(holder->objectName()));
        break;
      }
      const QObjectList& siblings = holder->children();
      bool covered = false;
      // Qt keeps children in stacking order, so only siblings after this child can lie above it.
      for (qsizetype i = siblings.indexOf(child) + 1; i < siblings.size() && !covered; ++i) {
        auto* above = qobject_cast<QWidget*>(siblings[i]);
        // A child that is a window of its own is positioned on the screen, not in the holder, so
        // its geometry can't be compared here.
        if (above == nullptr || above->isWindow() || !above->isVisibleTo(window)) continue;
        if (above->geometry().intersects(text)) {
          report(QStringLiteral("covered by %1").arg(above->objectName()));
          covered = true;
        }
      }
      if (covered) break;
      child = holder;
    }
  }
  return found;
}

void FitCaptions(QWidget* window, QWidget* holder, const std::function<void()>& place) {
  if (place) place();
  if (ClippedCaptions(window).isEmpty()) return;
  const QFont start = holder->font();
  // pixelSize() is -1 for a font set in points; QFontInfo then gives the size really used.
  const int pixelSize = start.pixelSize() > 0 ? start.pixelSize() : QFontInfo(start).pixelSize();
  const bool fitted = FitFont([&](const FontStep& step) {
    // Each step starts from the first font, so reductions don't add up: from 13 px, a step with
    // smaller = 1 gives 12 px whatever was tried before.
    QFont font = start;
    font.setPixelSize(pixelSize - step.smaller);
    font.setStretch(step.stretch);
    holder->setFont(font);
    if (place) place();
    return ClippedCaptions(window).isEmpty();
  });
  if (fitted) return;
  holder->setFont(start);  // nothing fits: the face as chosen, clipped where it must be
  if (place) place();
}

}  // namespace tellurin
