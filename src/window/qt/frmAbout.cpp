#include "window/qt/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "window/qt/CaptionFit.h"
#include "window/qt/Twips.h"

namespace tellurin {
namespace {

QLabel* AboutLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Tellurin Symmetry Tool"));
  setFixedSize(TwipsToPixels(5865), TwipsToPixels(3075));
  setModal(true);
  setFont(ControlFont(font()));

  // The 48 x 48 icon on grey inside a two-pixel sunken border.
  auto* picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setGeometry(TwipsRect(120, 240, 780, 780));
  picIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  picIcon->setLineWidth(2);
  picIcon->setAlignment(Qt::AlignCenter);
  picIcon->setAutoFillBackground(true);
  QPalette grey = picIcon->palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  picIcon->setPalette(grey);
  picIcon->setPixmap(QPixmap(QStringLiteral(":/tellurin/icon.png")));

  QLabel* title =
      AboutLabel(this, "lblTitle", QStringLiteral("Tellurin Symmetry Tool"), TwipsRect(1050, 240, 4092, 480));
  QFont titleFont = title->font();
  titleFont.setPixelSize(kControlFontPixels * 3 / 2);
  titleFont.setBold(true);
  title->setFont(titleFont);

  // Down to the description: a line of any common face fits, with room to spare.
  AboutLabel(this, "lblVersion", QStringLiteral("Version 1.5"), TwipsRect(1050, 780, 4092, 330));
  QLabel* description = AboutLabel(this, "lblDescription",
                                   QStringLiteral("This tool converts Tellurin Level Data files into two or four-way "
                                                  "symmetrical levels. Note all land and objects not located in the "
                                                  "replicated sector of the map will be lost."),
                                   TwipsRect(1050, 1125, 4095, 690));
  description->setWordWrap(true);
  // The whole text shows, however wide the desktop's font runs: the label may
  // grow downwards into the free space above the rule.
  description->resize(description->width(),
                      std::max(description->height(), description->heightForWidth(description->width())));

  auto* rule = new QFrame(this);
  rule->setObjectName(QStringLiteral("Line1"));
  rule->setGeometry(0, TwipsToPixels(2520), TwipsToPixels(5880) + 1, 2);
  rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  AboutLabel(this, "lblDisclaimer", QStringLiteral("\u00A9 2026 The Tellurin Symmetry Tool project"),
             TwipsRect(240, 2640, 3870, 345));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(TwipsRect(4245, 2640, 1467, 345));
  // Enter presses the default button; Esc rejects the dialog, which closes it the same way.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  FitCaptionFont(this, this);
}

}  // namespace tellurin
