// The window that grows, offscreen: on the screen it starts on (the test runs
// on a 1366 x 768 screen, and on 1920 x 1080 at 100 and 200 %), resized by the
// window system, zoomed by keys and wheel, dragged on at eight pixels a cell,
// and its size and zoom back at the next start.

#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QStatusBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "MainWindowFixture.h"
#include "preview/Readout.h"
#include "window/MainLayout.h"

using namespace tellurin;
using namespace window_test;

namespace {

class FrmMainGrowTest : public QObject, MainWindowFixture {
  Q_OBJECT

  PictureBox* view(const char* name) { return find<PictureBox>(name); }
  const ViewZoom& zoom() { return window->editor().zoom(); }

  // The views' boxes where the layout puts them for the window's inside now.
  void expectViewsLaidOut() {
    const QSize inside = window->centralWidget()->size();
    const ViewsLayout layout = LayOutViews(inside.width(), inside.height(), true);
    QCOMPARE(view("Picture1")->geometry(),
             QRect(layout.north.left, layout.north.top, layout.north.width, layout.north.height));
    QCOMPARE(view("Picture2")->geometry(),
             QRect(layout.south.left, layout.south.top, layout.south.width, layout.south.height));
    QCOMPARE(zoom().boxSide(), layout.north.width - 2 * kViewBorder);
  }

  void wheel(QWidget* target, QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }

 private slots:
  void initTestCase() { QVERIFY(startTestCase()); }
  void init() { QVERIFY(openWindow()); }
  void cleanup() { closeWindow(); }

  void opensWholeOnItsScreenWithTheLargestViewsThatFit() {
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()) || window->width() == window->minimumWidth(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(window->width())
                            .arg(window->height())
                            .arg(area.width())
                            .arg(area.height())));
    QVERIFY(window->frameGeometry().bottom() <= area.bottom());
    // Today's size where it fits; the views then at three pixels a cell.
    if (area.height() >= 670 + window->menuBar()->height() + window->statusBar()->height()) {
      QCOMPARE(window->centralWidget()->size(), QSize(805, 670));
      QCOMPARE(zoom().cellPixels(), 3);
    }
    QVERIFY(zoom().fitting());
    QCOMPARE(zoom().cellPixels(), zoom().fitCellPixels());
    expectViewsLaidOut();
    // Every control whole: the step bar, the lowest of them, and the views' captions above the views.
    const QWidget* bar = find<QWidget>("HScroll1");
    QVERIFY(
        window->centralWidget()->rect().contains(QRect(bar->mapTo(window->centralWidget(), QPoint()), bar->size())));
  }

  void theViewsFollowTheWindowsSize() {
    window->resize(1600, 1100);
    QTRY_COMPARE(window->centralWidget()->width(), 1600);
    expectViewsLaidOut();
    QCOMPARE(zoom().cellPixels(), zoom().fitCellPixels());
    QVERIFY(zoom().cellPixels() > 3);
    QCOMPARE(north().width(), 128 * zoom().cellPixels());
    QVERIFY(picturesShowTheEditorsViews());
    window->resize(window->minimumSize());
    QTRY_COMPARE(window->size(), window->minimumSize());
    expectViewsLaidOut();
    QCOMPARE(zoom().cellPixels(), 1);
  }

  void keysAndTheWheelZoom() {
    QVERIFY(activate());
    const int start = zoom().cellPixels();
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl++")));
    QCOMPARE(zoom().cellPixels(), start + 1);
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+=")));
    QCOMPARE(zoom().cellPixels(), start + 2);
    QVERIFY(!action("mnuFitViews")->isChecked());
    QVERIFY(label("Label2").startsWith(QStringLiteral("North Pole View (%1 %)").arg(100 * (start + 2))));
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+-")));
    QCOMPARE(zoom().cellPixels(), start + 1);
    QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+0")));
    QCOMPARE(zoom().cellPixels(), start);
    QVERIFY(action("mnuFitViews")->isChecked());

    // Ctrl + wheel: the cell under the cursor stays under it.
    QWidget* south = view("Picture2")->viewport();
    const QPoint at(90, 250);
    const MapCell under = CellAtPixel(View::South, at.x(), at.y(), zoom().place(View::South));
    wheel(south, at, 3 * 120, Qt::ControlModifier);
    QCOMPARE(zoom().cellPixels(), start + 3);
    QCOMPARE(CellAtPixel(View::South, at.x(), at.y(), zoom().place(View::South)), under);
    QVERIFY(picturesShowTheEditorsViews());
    // The plain wheel scrolls the zoomed view.
    view("Picture2")->verticalScrollBar()->setValue(50);
    const int before = zoom().scroll(View::South).y;
    QCOMPARE(before, 50);
    wheel(south, at, -120, Qt::NoModifier);
    QVERIFY(zoom().scroll(View::South).y > before);
    QCOMPARE(view("Picture2")->verticalScrollBar()->value(), zoom().scroll(View::South).y);
  }

  void scrollBarsAndTheMiddleButtonScrollAZoomedView() {
    for (int i = 0; i < 5; ++i) action("mnuZoomIn")->trigger();
    PictureBox* north = view("Picture1");
    QVERIFY(north->horizontalScrollBar()->isVisible());
    QCOMPARE(north->horizontalScrollBar()->maximum(), 128 * zoom().cellPixels() - zoom().visibleSide());
    north->horizontalScrollBar()->setValue(100);
    QCOMPARE(zoom().scroll(View::North).x, 100);
    QCOMPARE(north->place().left, -100);
    // A middle-button drag takes the picture along.
    QWidget* surface = north->viewport();
    QTest::mousePress(surface, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 200));
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 180), surface->mapToGlobal(QPointF(150, 180)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::MiddleButton, Qt::NoModifier, QPoint(150, 180));
    QCOMPARE(zoom().scroll(View::North).x, 150);
    QCOMPARE(north->horizontalScrollBar()->value(), 150);
    // Fitting again takes the scroll bars away.
    action("mnuFitViews")->trigger();
    QVERIFY(!north->horizontalScrollBar()->isVisible());
  }

  void aDragAtEightPixelsACellSelectsTheCellsUnderThePointer() {
    openSample();
    window->editor().ViewZoomed(View::North, 8 - zoom().cellPixels(), 0, 0);
    QCOMPARE(zoom().cellPixels(), 8);
    view("Picture1")->horizontalScrollBar()->setValue(240);
    view("Picture1")->verticalScrollBar()->setValue(400);
    QWidget* surface = view("Picture1")->viewport();
    const QPoint from(20, 30);
    const QPoint to(20 + 8 * 12, 30 + 8 * 6);
    const ViewPlace place = zoom().place(View::North);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), surface->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
    // Picture pixel (260, 430) is column 32, row 127 - 53; twelve cells right and six down.
    QCOMPARE(CellAtPixel(View::North, from.x(), from.y(), place), (MapCell{74, 32}));
    QCOMPARE(window->editor().selection(), std::optional(MapRegion{74 - 6, 32, 74, 32 + 12}));
    QVERIFY(window->editor().level() == SampleLevel());
  }

  void theSizeAndZoomComeBackAtTheNextStart() {
    // A size that every screen the test runs on holds (960 x 540 at 200 %).
    window->resize(850, 500);
    QTRY_COMPARE(window->size(), QSize(850, 500));
    action("mnuZoomIn")->trigger();
    const int zoomed = zoom().cellPixels();
    window->close();
    window = std::make_unique<frmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_COMPARE(window->size(), QSize(850, 500));
    QCOMPARE(zoom().cellPixels(), zoomed);
    QVERIFY(!zoom().fitting());

    // Maximized, it comes back maximized, and goes back to its size when restored.
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    QTRY_VERIFY(window->size() != QSize(850, 500));
    const QSize maximized = window->size();
    QTRY_COMPARE(window->centralWidget()->width(), maximized.width());
    const int grownSide = zoom().boxSide();
    window->close();
    window = std::make_unique<frmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(window->isMaximized());
    // Drawn at the size it has, not at the size it had before it was maximized.
    QTRY_COMPARE(window->size(), maximized);
    QTRY_COMPARE(window->centralWidget()->width(), maximized.width());
    QTRY_COMPARE(zoom().boxSide(), grownSide);
    window->showNormal();
    QTRY_COMPARE(window->size(), QSize(850, 500));
  }
};

}  // namespace

QTEST_MAIN(FrmMainGrowTest)
#include "FrmMainGrowTest.moc"
