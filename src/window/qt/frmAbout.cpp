/*
 * Builds a fixed-size modal dialog from a table of control rows. The constructor turns the rows
 * into child widgets through MakeControl, then names them and places them in pixels converted from
 * twips. The description's height is left to a callback handed to FitCaptions, which finds the
 * label again by its name. The dialog is the widgets' parent and deletes them with itself.
 */
#include "window/qt/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "window/MainLayout.h"
#include "window/qt/ClippedCaptions.h"
#include "window/qt/Twips.h"

namespace tellurin {
namespace {

// Position and size are rounded separately, so a right edge can be a pixel off: left 20 and width
// 20 twips give 1 + 1 = 2, while 40 twips round to 3.
QRect PlaceOf(const ControlRow& row) {
  return TwipsRect(row.place.left, row.place.top, row.place.width, row.place.height);
}

QWidget* MakeControl(frmAbout* box, const ControlRow& row) {
  const QString caption = QString::fromUtf8(row.caption);
  switch (row.kind) {
    case ControlKind::Icon: {
      // The 48 x 48 icon on grey inside a two-pixel sunken border.
      auto* icon = new QLabel(box);
      icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      icon->setLineWidth(2);
      icon->setAlignment(Qt::AlignCenter);
      // Without this the label would not paint the grey set in its palette.
      icon->setAutoFillBackground(true);
      QPalette grey = icon->palette();
      grey.setColor(QPalette::Window, QColor(192, 192, 192));
      icon->setPalette(grey);
      icon->setPixmap(QPixmap(QStringLiteral(":/tellurin/icon.png")));
      return icon;
    }
    case ControlKind::Title:
    case ControlKind::Label:
    case ControlKind::Description: {
      auto* label = new QLabel(caption, box);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (row.kind == ControlKind::Title) {
        QFont font = label->font();
        // Integer arithmetic: 11 * 3 / 2 gives 16 pixels.
        font.setPixelSize(kControlFontPixels * 3 / 2);
        font.setBold(true);
        label->setFont(font);
      }
      label->setWordWrap(row.kind == ControlKind::Description);
      return label;
    }
    case ControlKind::EtchedRule: {
      auto* rule = new QFrame(box);
      rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      return rule;
    }
    case ControlKind::OkButton: {
      auto* ok = new QPushButton(caption, box);
      // Enter presses the default button; Esc rejects the dialog, which closes it the same way.
      ok->setDefault(true);
      QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);
      return ok;
    }
    default:
      return nullptr;
  }
}

}  // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QString::fromUtf8(kAboutTitle));
  setFixedSize(TwipsToPixels(kAboutWidthTwips), TwipsToPixels(kAboutHeightTwips));
  setModal(true);
  // Set before the controls exist, because the title derives its larger bold font from the one it
  // inherits here.
  setFont(ControlFont(font()));
  for (const ControlRow& row : AboutControlRows()) {
    QWidget* control = MakeControl(this, row);
    if (control == nullptr) continue;
    control->setObjectName(QString::fromUtf8(row.name));
    if (row.kind == ControlKind::EtchedRule) {
      // The row's height is not used: the etched line is two pixels high.
      control->setGeometry(TwipsToPixels(row.place.left), TwipsToPixels(row.place.top),
                           TwipsToPixels(row.place.width) + 1, 2);
      continue;
    }
    control->setGeometry(PlaceOf(row));
  }
  const auto growDescription = [this] {
    for (const ControlRow& row : AboutControlRows()) {
      if (row.kind != ControlKind::Description) continue;
      // The whole text shows, however wide the desktop's font runs.
      auto* label = findChild<QLabel*>(QString::fromUtf8(row.name));
      // growTo is a bottom edge, not a height. With the label at y 100 and growTo 3000 twips (200
      // pixels), at most 100 pixels remain. This must not be less than the row's own height, as
      // std::clamp needs ordered bounds.
      const int most = TwipsToPixels(row.growTo) - label->y();
      label->resize(label->width(),
                    std::clamp(label->heightForWidth(label->width()), TwipsToPixels(row.place.height), most));
    }
  };
  FitCaptions(this, this, growDescription);
}

}  // namespace tellurin
