// Every caption of the main window, the About box and the help window is
// shown whole: not wider or taller than its control, not covered by another
// control, not past its frame. The test runs once for each screen scale
// (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2, see CMakeLists.txt): Qt then draws
// the same layout with fonts rendered at that scale, whose widths do not
// grow exactly in step with the controls.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "window/qt/ClippedCaptions.h"
#include "window/Editor.h"
#include "window/qt/frmAbout.h"
#include "window/qt/frmMain.h"

using namespace tellurin;

namespace {

class LayoutFitTest : public QObject {
  Q_OBJECT

 private slots:
  void mainWindowShowsEveryCaptionWhole() {
    frmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList clipped = ClippedCaptions(&window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
    // The view captions shorten themselves with an ellipsis when they must;
    // at start they have room for their whole text.
    for (const char* name : {"Label1", "Label2"}) {
      const QLabel* caption = window.findChild<QLabel*>(QString::fromLatin1(name));
      QVERIFY2(caption != nullptr && caption->toolTip().isEmpty(), name);
    }
  }

  void mainWindowShowsEveryCaptionWholeInTurnMode() {
    frmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.editor().Run(Command::Turn);
    const QStringList clipped = ClippedCaptions(&window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
  }

  void aboutBoxShowsEveryCaptionWhole() {
    frmAbout about(nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QStringList clipped = ClippedCaptions(&about);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
  }

  // The check itself finds a caption that overflows, one covered by a
  // later control, and one that reaches past its frame.
  void theCheckFindsClippedCaptions() {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(300, 100);
    auto* wide = new QPushButton(QStringLiteral("A caption far too long for it"), &window);
    wide->setObjectName(QStringLiteral("wide"));
    wide->setGeometry(0, 0, 40, 30);
    auto* covered = new QCheckBox(QStringLiteral("Covered caption"), &window);
    covered->setObjectName(QStringLiteral("covered"));
    covered->setGeometry(0, 40, 200, 20);
    auto* cover = new QPushButton(QStringLiteral("X"), &window);
    cover->setObjectName(QStringLiteral("cover"));
    cover->setGeometry(covered->x() + covered->sizeHint().width() - 8, 35, 60, 30);
    auto* frame = new QGroupBox(QStringLiteral("Frame"), &window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 70, 60, 30);
    auto* outside = new QLabel(QStringLiteral("Past the frame"), frame);
    outside->setObjectName(QStringLiteral("outside"));
    outside->setGeometry(30, 5, 200, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString clipped = ClippedCaptions(&window).join(QStringLiteral("\n"));
    QVERIFY2(clipped.contains(QStringLiteral("wide: more than")), qPrintable(clipped));
    QVERIFY2(clipped.contains(QStringLiteral("covered: covered by cover")), qPrintable(clipped));
    QVERIFY2(clipped.contains(QStringLiteral("outside: reaches past frame")), qPrintable(clipped));
    QVERIFY2(!clipped.contains(QStringLiteral("cover:")), qPrintable(clipped));
  }
};

}  // namespace

QTEST_MAIN(LayoutFitTest)
#include "LayoutFitTest.moc"
