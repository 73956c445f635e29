// The real main window, offscreen: the turn item, the preview, the asymmetry
// marks, the question before unsaved changes are lost, the step box leaving
// Undo and Redo to the level, centring, and where the save dialogs start.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "MainWindowFixture.h"
#include "ObjectExpectation.h"
#include "StrokeExpectation.h"
#include "level/LevelFile.h"
#include "symmetry/Balance.h"
#include "symmetry/BalanceTable.h"
#include "symmetry/Mirror.h"
#include "symmetry/Findings.h"
#include "symmetry/SymmetryCheck.h"
#include "window/Editor.h"
#include "window/qt/PictureBox.h"
#include "window/qt/frmMain.h"

using namespace tellurin;
using namespace window_test;

namespace {

// The parameter is a copy, so the caller's level stays as it was. Everything but the family keeps
// MirrorOptions' defaults, so comparing the result with a window's level holds only while the
// window starts with those same choices: mode, owners, land and objects.
LevelImage Applied(LevelImage image, SymmetryFamily family) {
  MirrorOptions options;
  options.family = family;
  MirrorLevel(image, options);
  return image;
}

// Qt Test runs each private slot as a test of its own, with `init` opening a new window before it
// and `cleanup` closing it after, so no test may lean on what another did to the window. A slot
// whose name ends in `_data` fills the table for the slot it is named after, which then runs once
// for each row. QObject has to stay the first base, as moc requires.
class FrmMainAidsTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  // A failure here keeps the whole class from running; one in `init` skips just the test it was
  // preparing. That is why both wrap the fixture's answer in QVERIFY.
  void initTestCase() { QVERIFY(startTestCase()); }
  void init() { QVERIFY(openWindow()); }
  void cleanup() { closeWindow(); }

  // Pins the menu by position as well as by name, so an item added or moved shifts the indexes
  // after it and they have to be changed together with the count. The separators stand at 1, 6, 15
  // and 18.
  void optionsMenuOffersTurnPreviewAndMarks() {
    const QList<QAction*> items = find<QMenu>("mnuOptions")->actions();
    // The count comes first because QCOMPARE leaves the test when it fails: with 20 items sure,
    // the indexes up to 19 below stay in range.
    QCOMPARE(items.size(), 20);
    QCOMPARE(items[0]->objectName(), QStringLiteral("mnuTurn"));
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->objectName(), QStringLiteral("mnuOptionsShowLines"));
    QCOMPARE(items[5]->objectName(), QStringLiteral("mnuShading"));
    QVERIFY(items[6]->isSeparator());
    // One row of what the menu has to show, used by both loops below. An empty QKeySequence stands
    // for an item without a shortcut.
    struct Item {
      const char* name;
      const char* caption;
      QKeySequence shortcut;
    };
    for (const Item& item : {Item{"mnuTurn", "&Turn Instead of Mirror", QKeySequence(Qt::CTRL | Qt::Key_T)},
                             Item{"mnuPreview", "&Preview Result", QKeySequence(Qt::CTRL | Qt::Key_P)},
                             Item{"mnuMarkAsymmetry", "&Mark Asymmetry", QKeySequence(Qt::CTRL | Qt::Key_M)}}) {
      QAction* a = action(item.name);
      QCOMPARE(a->text(), QString::fromLatin1(item.caption));
      QCOMPARE(a->shortcut(), item.shortcut);
      // The three switches start off. The item's name goes with the failure, since the line is the
      // same for each turn of the loop.
      QVERIFY2(a->isCheckable() && !a->isChecked(), item.name);
    }
    QCOMPARE(items[7], action("mnuPreview"));
    QCOMPARE(items[8], action("mnuMarkAsymmetry"));
    // The steps through the findings, then the walks and the balance window.
    QAction* paths = action("mnuShowPaths");
    QCOMPARE(paths->text(), QString("Show Pat&hs"));
    QVERIFY(paths->isCheckable() && !paths->isChecked());
    for (const Item& item :
         {Item{"mnuNextFinding", "Next Finding", QKeySequence(Qt::Key_F8)},
          Item{"mnuPreviousFinding", "Previous Finding", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
          Item{"mnuFixFinding", "F&ix Finding", QKeySequence(Qt::CTRL | Qt::Key_F8)},
          Item{"mnuFixFromCopy", "Fix From This &Copy", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8)},
          Item{"mnuBalance", "B&alance...", QKeySequence()}}) {
      QAction* a = action(item.name);
      QCOMPARE(a->text(), QString::fromLatin1(item.caption));
      QCOMPARE(a->shortcut(), item.shortcut);
      // These act once when chosen, so unlike the switches above they must not carry a check mark.
      QVERIFY2(!a->isCheckable(), item.name);
    }
    QCOMPARE(items[9], action("mnuNextFinding"));
    QCOMPARE(items[10], action("mnuPreviousFinding"));
    QCOMPARE(items[11], action("mnuFixFinding"));
    QCOMPARE(items[12], action("mnuFixFromCopy"));
    QCOMPARE(items[13], action("mnuAcceptFinding"));
    QCOMPARE(items[14], action("mnuUnacceptFinding"));
    QVERIFY(items[15]->isSeparator());
    QCOMPARE(items[16], paths);
    QCOMPARE(items[17], action("mnuBalance"));
    QVERIFY(items[18]->isSeparator());
    QAction* follow = action("mnuFollowFile");
    QCOMPARE(follow->text(), QString("&Follow File on Disk"));
    // The one switch tested here that starts on.
    QVERIFY(follow->isCheckable() && follow->isChecked());
    QCOMPARE(items[19], follow);
  }

  // Alt and a letter opens one item of a menu, never the first of two.
  void accessKeysDifferWithinEachMenu() {
    // The search goes through all descendants, so submenus are looked at too, each with its own
    // set of keys: the same letter may serve in two different menus.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
      QSet<QChar> keys;
      for (QAction* a : menu->actions()) {
        const int at = a->text().indexOf(QLatin1Char('&'));
        // An item without an ampersand, such as "Next Finding" or a separator, has no key (indexOf
        // gives -1), and an ampersand at the very end has no letter after it. "Show Pat&hs" has
        // its ampersand at 8 and so the key h.
        if (at < 0 || at + 1 >= a->text().size()) continue;
        // Lower case, because Alt+T and Alt+t are the same key to the user: "&Turn" and "&text"
        // would clash.
        const QChar key = a->text().at(at + 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(menu->title() + QStringLiteral(": ") + a->text()));
        keys.insert(key);
      }
    }
  }

  // F8 and Shift+F8 walk the findings in a ring, and only while the asymmetry marks are on. The
  // window has to be active first, because Qt gives a window's shortcuts to its actions only then.
  void findingKeysStepThroughTheMarks() {
    QVERIFY(activate());
    openSample();
    QVERIFY(!action("mnuNextFinding")->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(action("mnuNextFinding")->isEnabled());
    QVERIFY(action("mnuPreviousFinding")->isEnabled());
    const std::size_t count = window->editor().findingCount();
    // More than one, since the last check takes 2 from this unsigned count: with a single finding
    // it would wrap round to a huge number.
    QVERIFY(count > 1);
    QTest::keyClick(window.get(), Qt::Key_F8);
    // With no finding current yet, the first F8 goes to index 0, which the caption counts as
    // Finding 1.
    QCOMPARE(window->editor().currentFinding(), std::optional<std::size_t>(0));
    // The whole caption where it fits; else the finding said briefly, whole in the tooltip.
    auto* caption = find<QLabel>("Label2");
    const QString whole = QStringLiteral("North Pole View (300 %): Finding 1 of %1: ").arg(count);
    // Which form the caption takes depends on the font's widths, so the test accepts both. An
    // empty tooltip means the whole text fitted. Otherwise the label holds a brief wording made
    // for it, not the long one cut off, which is why an ellipsis (U+2026) at its end is a failure.
    if (caption->toolTip().isEmpty()) {
      QVERIFY2(caption->text().startsWith(whole), qPrintable(caption->text()));
    } else {
      QVERIFY2(caption->toolTip().startsWith(whole), qPrintable(caption->toolTip()));
      QVERIFY2(caption->text().startsWith(QStringLiteral("Finding 1 of %1: ").arg(count)), qPrintable(caption->text()));
      QVERIFY2(!caption->text().endsWith(QChar(0x2026)), qPrintable(caption->text()));
    }
    QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    QTest::keyClick(window.get(), Qt::Key_F8, Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_F8, Qt::ShiftModifier);
    // Back from 0 wraps to the last finding and then goes one further: with the sample's seven
    // findings the index runs 0, 6, 5.
    QCOMPARE(window->editor().currentFinding(), std::optional<std::size_t>(count - 2));
  }

  // The expected table is worked out by the core from the level the editor shows, so the test
  // checks that the window shows that table, whatever its figures are. The window is then followed
  // through an edit, its closing and one more edit.
  void balanceWindowShowsTheTableAndCopiesIt() {
    // Blue's object and a red one of another kind: not fair.
    LevelImage unfair = SampleLevel();
    // The record writes straight into the bytes of `unfair`, so nothing has to be stored back
    // before the level is saved.
    auto red = unfair.slot(1);
    red.bytes()[1] = 2;
    red.setOwner(kOwnerRed);
    red.setPosX(200);
    red.setPosY(200);
    const QString path = files.filePath(QStringLiteral("LEVL0001.DAT"));
    // The level goes through a file instead of straight into the editor, because the copied text
    // checked further down starts with the file's name.
    QVERIFY(SaveLevelFile(path.toStdString(), unfair).ok);
    window->editor().OpenPath(path.toStdString());
    action("mnuBalance")->trigger();
    QWidget* balance = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QStringLiteral("frmBalance")) balance = widget;
    // Checked before anything is read from it: the pointer stays null when no top-level window
    // bears the name.
    QVERIFY(balance != nullptr);
    QVERIFY(balance->isVisible());
    QVERIFY(balance->windowModality() == Qt::NonModal);
    auto* grid = FindNamed<QTableWidget>(balance, "grdBalance");
    const BalanceTable table = MakeBalanceTable(MeasureBalance(window->editor().shownLevel()));
    QCOMPARE(grid->rowCount(), static_cast<int>(table.rows.size()));
    QCOMPARE(grid->columnCount(), kPlayerCount);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("blue"));
    // The row names are the row headers: in sight however far the columns scroll, and it opens at the left.
    QVERIFY(grid->verticalHeader()->isVisible());
    QCOMPARE(grid->verticalHeaderItem(1)->text(), QString::fromStdString(table.rows[1].label));
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    // Kept above the main window, which never covers it.
    QVERIFY(balance->windowFlags().testFlag(Qt::Tool));
    // The sample level is not fair: its differing rows stand out.
    int differing = 0;
    for (int r = 0; r < grid->rowCount(); ++r) {
      const bool differs = table.rows[static_cast<std::size_t>(r)].differs;
      differing += differs ? 1 : 0;
      // Bold serves two purposes, headings and differing rows, while the tint marks differing rows
      // alone. A heading that does not differ is therefore bold on the plain background.
      QCOMPARE(grid->item(r, 1)->font().bold(), differs || table.rows[static_cast<std::size_t>(r)].heading);
      QCOMPARE(grid->item(r, 0)->background().color() == QColor(255, 214, 214), differs);
      QCOMPARE(grid->verticalHeaderItem(r)->background().color() == QColor(255, 214, 214), differs);
    }
    // Without this the loop could pass on a table where no row differs, and the tint would not
    // have been tested.
    QVERIFY(differing > 0);
    FindNamed<QPushButton>(balance, "cmdCopyBalance")->click();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("LEVL0001.DAT\n") + QString::fromStdString(BalanceTableText(table)));

    // Beside the main window, not over it, and whole on the screen.
    const QRect area = balance->screen()->availableGeometry();
    // Overlap is allowed only where the screen has no room beside the main window; the balance
    // window then stands against the work area's right edge. QRect::right() is the last pixel
    // inside on both sides, so the two compare directly.
    QVERIFY(!balance->frameGeometry().intersects(window->frameGeometry()) ||
            balance->frameGeometry().right() == area.right());
    QVERIFY(area.contains(balance->frameGeometry()));
    // The columns show whole when there is nothing to scroll or no bar is shown. It is a lambda
    // because the same has to hold again after the table is refilled.
    const auto columnsShowWhole = [&] {
      return grid->horizontalScrollBar()->maximum() == 0 || !grid->horizontalScrollBar()->isVisible();
    };
    QVERIFY(columnsShowWhole());

    // An edit redoes the table, its columns still whole; once closed it is left alone.
    find<QPushButton>("cmdSymmetry")->click();
    // No row differs now, but the mirrored sample parts its players by water.
    const QString verdict = FindNamed<QLabel>(balance, "lblBalanceVerdict")->text();
    QCOMPARE(verdict, QStringLiteral("not balanced: no player can reach another"));
    // Lets waiting layout and resize events run, since the scroll bar's range is only up to date
    // after them.
    QApplication::processEvents();
    QVERIFY(columnsShowWhole());
    // `balance` is read again after this, so closing has to hide the window and not delete it. The
    // rotation that follows must not bring it back.
    balance->close();
    QVERIFY(!window->editor().balanceShown());
    find<QPushButton>("cmdRotate")->click();
    QVERIFY(!balance->isVisible());
  }

  void turnItemRenamesTheButtonWhichThenTurns() {
    QVERIFY(activate());
    openSample();
    auto* button = find<QPushButton>("cmdSymmetry");
    auto* frame = find<QGroupBox>("fraSymmetry");
    // Both places are taken before the switch: the longer or shorter caption must not shift or
    // resize the controls.
    const QRect buttonPlace = button->geometry();
    const QRect framePlace = frame->geometry();

    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(action("mnuTurn")->isChecked());
    QCOMPARE(button->text(), QStringLiteral("&Turn"));
    QCOMPARE(frame->title(), QStringLiteral("Symmetry (turn)"));
    QCOMPARE(button->geometry(), buttonPlace);
    QCOMPARE(frame->geometry(), framePlace);

    QTest::mouseClick(button, Qt::LeftButton);
    // The same button now turns, from the same starting level, while the checkpoint keeps the name
    // "Symmetry" that a mirroring has too.
    QVERIFY(window->editor().level() == Applied(SampleLevel(), SymmetryFamily::Turn));
    QVERIFY(window->editor().family() == SymmetryFamily::Turn);
    QCOMPARE(window->editor().checkpoints().lastCheckpointType(), std::string("Symmetry"));

    action("mnuTurn")->trigger();
    QVERIFY(!action("mnuTurn")->isChecked());
    QCOMPARE(button->text(), QStringLiteral("&Mirror"));
    QCOMPARE(frame->title(), QStringLiteral("Symmetry"));
  }

  // A left-button drag on a view selects a region; both views dash it; Esc
  // clears it; Mirror Region changes only it and its images, and Undo takes it back.
  void dragSelectsARegionAndMirrorRegionWorksInIt() {
    QVERIFY(activate());
    openSample();
    const LevelImage level = window->editor().level();
    // The picture's pixels are the box's inside its frame: its viewport.
    QWidget* view = find<PictureBox>("Picture1")->viewport();
    auto* button = find<QPushButton>("cmdSymmetry");
    const QPoint origin(0, 0);
    // From the middle of cell (row 0, column 0) to that of (row 9, column 9).
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, origin + QPoint(1, 382));
    // Built by hand to carry what a real drag carries: no button caused the event, but the left
    // one is held. Point (28, 355) is the middle of cell (9, 9) at three pixels a cell: 9 * 3 + 1
    // across and (127 - 9) * 3 + 1 down.
    QMouseEvent move(QEvent::MouseMove, QPointF(origin + QPoint(28, 355)),
                     view->mapToGlobal(QPointF(origin + QPoint(28, 355))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, origin + QPoint(28, 355));
    // Both corners belong to the region: rows 0 to 9 and columns 0 to 9, ten of each.
    QCOMPARE(window->editor().selection(), std::optional(MapRegion{0, 0, 9, 9}));
    QCOMPARE(button->text(), QStringLiteral("&Mirror Region"));
    QVERIFY(action("mnuSelectNone")->isEnabled());
    // The region's corner dashes white then black; the top-right image's corner starts with a gap.
    QCOMPARE(north().pixelColor(0, 354), QColor(255, 255, 255));
    // Pixel row 354 is the top of map row 9, as row 127 is drawn at the top: (127 - 9) * 3 = 354.
    QCOMPARE(north().pixelColor(3, 354), QColor(0, 0, 0));
    // Columns 0 to 9 mirror to 127 down to 118, so this image's corner lies at x = 118 * 3 = 354.
    // Its gap comes first, so the white is looked for three pixels on, at 357, and the black at
    // 360.
    QCOMPARE(north().pixelColor(357, 354), QColor(255, 255, 255));
    QCOMPARE(north().pixelColor(360, 354), QColor(0, 0, 0));
    const QImage south = find<PictureBox>("Picture2")->image();
    // The south view is shifted by half the map each way, 64 cells or 192 pixels, and wraps: x = 0
    // becomes 192, and y = 354 becomes 354 + 192 - 384 = 162.
    QCOMPARE(south.pixelColor(192, 162), QColor(255, 255, 255));
    QCOMPARE(south.pixelColor(195, 162), QColor(0, 0, 0));

    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->editor().selection());
    QCOMPARE(button->text(), QStringLiteral("&Mirror"));
    QVERIFY(north() == RasterToImage(window->editor().northPicture()));

    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    // A default MapRegion is what Ctrl+A has to select.
    QCOMPARE(window->editor().selection(), std::optional(MapRegion{}));
    // A click without a drag clears it.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, origin + QPoint(100, 100));
    QVERIFY(!window->editor().selection());

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, origin + QPoint(1, 382));
    // No move event comes between press and release this time, so the release by itself has to set
    // the region's far corner.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, origin + QPoint(28, 355));
    QCOMPARE(window->editor().selection(), std::optional(MapRegion{0, 0, 9, 9}));
    QTest::mouseClick(button, Qt::LeftButton);
    LevelImage expected = level;
    MirrorOptions options;
    options.region = MapRegion{0, 0, 9, 9};
    QVERIFY(MirrorLevel(expected, options).ok);
    QVERIFY(window->editor().level() == expected);
    // Makes sure the region matters on this level: if mirroring the whole map gave the same
    // result, the comparison above could not tell the two apart.
    QVERIFY(!(expected == Applied(level, SymmetryFamily::Mirror)));
    QCOMPARE(window->editor().checkpoints().lastCheckpointType(), std::string("Symmetry in Region"));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window->editor().level() == level);
  }

  // The preview changes what is shown and nothing else. After each control the picture has to
  // differ from the one before, while the level and the number of checkpoints stay as they were at
  // the start.
  void previewRepaintsForEveryControlAndLeavesTheLevel() {
    QVERIFY(activate());
    openSample();
    const LevelImage level = window->editor().level();
    const int checkpoints = window->editor().checkpoints().checkpointCount();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(action("mnuPreview")->isChecked());
    // The mirrored sample parts its players by water: said whole, or briefly where the label is short.
    QVERIFY2(label("Label2").startsWith(QStringLiteral("North Pole View (300 %, preview): not balanced")),
             qPrintable(label("Label2")));
    QCOMPARE(label("Label1"), QStringLiteral("South Pole View (300 %, preview)"));
    // `shownLevel` gives the previewed result while `level` keeps the real one; the loop below
    // checks that side.
    QVERIFY(window->editor().shownLevel() == Applied(level, SymmetryFamily::Mirror));

    // The changes pile up, each starting from what the one before left. chkMirrorObjects is
    // clicked second and fourth, so it is back in its first state for the axis and the turn. When
    // adding a step, choose one that visibly alters the picture at that point, or the loop fails.
    const std::function<void()> changes[] = {
        [&] { find<QRadioButton>("optBlue_3")->click(); },  [&] { find<QCheckBox>("chkMirrorObjects")->click(); },
        [&] { find<QCheckBox>("chkMirrorLand")->click(); }, [&] { find<QCheckBox>("chkMirrorObjects")->click(); },
        [&] { find<QRadioButton>("optAxis_4")->click(); },  [&] { action("mnuTurn")->trigger(); },
    };
    int step = 0;
    for (const auto& change : changes) {
      const QImage before = north();
      change();
      // The step's number, counted from 0, tells which change left the picture as it was.
      QVERIFY2(north() != before, qPrintable(QString::number(step)));
      QVERIFY(north() == RasterToImage(window->editor().northPicture()));
      QVERIFY(window->editor().level() == level);
      QCOMPARE(window->editor().checkpoints().checkpointCount(), checkpoints);
      ++step;
    }
  }

  void marksCountWhatTheCheckReports() {
    QVERIFY(activate());
    openSample();
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(action("mnuMarkAsymmetry")->isChecked());
    // The family, the mode and the owner map given here have to be the ones the window starts
    // with, or the report would describe another symmetry than the caption does.
    const SymmetryReport report = CheckSymmetry(SampleLevel(), SymmetryFamily::Mirror, 2, kStartOwnerMap);
    // The raised cell of the top-right quarter and the three missing copies of
    // the bottom-left one; the blue object without its copies.
    QCOMPARE(report.differingCells, 4);
    QCOMPARE(report.objectsBreakingSymmetry().size(), std::size_t{1});
    // The findings list counts each missing copy, while the report counts the object that lacks
    // them once. So 4 cells + 3 copies make 7 findings, yet the caption speaks of 1 object.
    const std::size_t findings = ListFindings(report, SampleLevel()).order.size();
    QCOMPARE(findings, std::size_t{7});  // four cells apart, three missing copies
    QVERIFY2(label("Label2").startsWith(
                 QStringLiteral("North Pole View (300 %): 7 findings, 4 cells and 1 object \u00b7 balanced")),
             qPrintable(label("Label2")));
    QCOMPARE(label("Label1"), QStringLiteral("South Pole View (300 %)"));
    // The top-right raised cell (100, 100) is tinted: its square starts at (300, 81).
    const QColor tinted = north().pixelColor(301, 82);
    // The tint is tested by its proportion of red to green, not as an exact colour. The pixel read
    // is the middle one of the cell's three by three.
    QVERIFY2(tinted.red() > 2 * tinted.green(), qPrintable(tinted.name()));

    // With both switches on, the check is made on the previewed level: the mirrored result has no
    // findings left, so the caption says symmetrical.
    action("mnuPreview")->trigger();
    QVERIFY2(label("Label2").startsWith(QStringLiteral("North Pole View (300 %, preview): symmetrical \u00b7 ")),
             qPrintable(label("Label2")));
    action("mnuPreview")->trigger();
    action("mnuMarkAsymmetry")->trigger();
    QVERIFY2(label("Label2").startsWith(QStringLiteral("North Pole View (300 %): balanced")),
             qPrintable(label("Label2")));
  }

  // A mirroring that cannot be done must leave the picture and the shown level as they are and say
  // why in both captions.
  void refusedPreviewSaysSoAndLongCaptionsFit() {
    LevelImage crowded = SampleLevel();
    // With the sample's own object in slot 0 that makes 501, and four-way symmetry would need 4 *
    // 501 = 2004 slots.
    for (int s = 1; s <= 500; ++s) {  // 501 objects in the source sector: four-way copies do not fit
      auto slot = crowded.slot(s);
      slot.bytes()[1] = 1;
      slot.setPosX(40);
      slot.setPosY(40);
    }
    const QString path = files.filePath(QStringLiteral("LEVL0003.DAT"));
    QVERIFY(SaveLevelFile(path.toStdString(), crowded).ok);
    window->editor().OpenPath(path.toStdString());
    action("mnuPreview")->trigger();
    QVERIFY2(label("Label2").startsWith(QStringLiteral("North Pole View (300 %, preview: too many objects to mirror)")),
             qPrintable(label("Label2")));
    QCOMPARE(label("Label1"), QStringLiteral("South Pole View (300 %, preview: too many objects to mirror)"));
    QVERIFY(north() == RasterToImage(window->editor().northPicture()));
    // The shown level falls back to the opened one, with no half-made copies in it.
    QVERIFY(window->editor().shownLevel() == crowded);

    // With the marks too the caption is longer than its label: cut, and whole in its tooltip.
    action("mnuMarkAsymmetry")->trigger();
    auto* caption = find<QLabel>("Label2");
    // Here the text is really cut, so the ellipsis must be there, unlike the brief wording used
    // for a current finding. The tooltip then holds what the label could not.
    QVERIFY(caption->text().endsWith(QChar(0x2026)));
    QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    QVERIFY(caption->toolTip().startsWith(
        QStringLiteral("North Pole View (300 %, preview: too many objects to mirror): ")));
    QVERIFY(caption->toolTip().contains(QStringLiteral(" findings, ")));
  }

  // A tool chosen by its key and by its toolbar button; a stroke dragged on
  // the north view; the level saved is what the core's brush gives.
  void aStrokeOnAViewSavesWhatTheBrushGives_data() { TwoZooms(); }

  // Runs once for each zoom that TwoZooms lists, with `k` as the pixels a cell. The stroke made
  // with the mouse is compared with the same stroke made by calling the brush directly, first in
  // the editor and then in the saved file.
  void aStrokeOnAViewSavesWhatTheBrushGives() {
    QFETCH(int, k);
    QVERIFY(activate());
    const QString path = openSample();
    Editor& editor = window->editor();
    ZoomTo(editor, k);
    editor.BrushRadiusChosen(3);
    const LevelImage before = editor.level();

    // Lower is chosen first so that the click on Raise has something to change: tool, toolbar and
    // menu must all follow it.
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(editor.tool(), EditTool::Lower);
    auto* toolbar = find<QToolBar>("tbToolBar");
    auto* raise = toolbar->findChild<QAction*>(QStringLiteral("tbRaise"));
    auto* lower = toolbar->findChild<QAction*>(QStringLiteral("tbLower"));
    QVERIFY(raise != nullptr && lower != nullptr);
    QVERIFY(lower->isChecked());
    QTest::mouseClick(toolbar->widgetForAction(raise), Qt::LeftButton);
    QCOMPARE(editor.tool(), EditTool::Raise);
    QVERIFY(raise->isChecked());
    QVERIFY(!lower->isChecked());
    QVERIFY(action("mnuToolRaise")->isChecked());

    const ViewPlace place = editor.zoom().place(View::North);
    // The middle of a cell in the box, with row 127 at the top. At k = 3 and no scrolling, cell
    // (0, 0) gives (1, 3 * 127 + 1) = (1, 382).
    const auto pixel = [&](MapCell cell) {
      return QPoint(place.left + k * cell.column + k / 2, place.top + k * (127 - cell.row) + k / 2);
    };
    const auto [from, to] = tellurin::testing::StrokeInSight(place);
    QWidget* view = find<PictureBox>("Picture1")->viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, pixel(from));
    // One single jump over ten columns and three rows. The editor has to fill in the cells
    // between, as RaisedByTheCore does with StrokeSteps, or the stroke would be two separate dabs.
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel(to)), view->mapToGlobal(QPointF(pixel(to))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, pixel(to));
    QCOMPARE(QString::fromStdString(editor.checkpoints().lastCheckpointType()), QStringLiteral("Raise Land"));

    // The brush and the copies are read from the editor after the stroke, so nothing may change
    // them between the drag and this line.
    const LevelImage expected = tellurin::testing::RaisedByTheCore(editor, before, from, to);
    QVERIFY(editor.level() == expected);
    // A stroke that did nothing on both sides would pass the comparison above.
    QVERIFY(!(expected == before));

    SeenMessage saved;
    bool seen = false;
    // Set up before Ctrl+S, because the message is modal and needs an answer while it is open.
    AnswerMessage(&saved, &seen);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(seen);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), static_cast<qsizetype>(kLevelSize));
    // The file's bytes come as char, which may be signed: a byte of 200 would then read as -56 and
    // not equal 200, hence the cast. The size is checked first, as this form of std::equal takes
    // the second range to be at least as long as the first.
    QVERIFY(std::equal(bytes.begin(), bytes.end(), expected.bytes().begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
    QVERIFY(activate());
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(editor.tool(), EditTool::Select);
  }

  void objectsEditedOnAViewSaveWhatTheCoreGives_data() { TwoZooms(); }

  // Click, drag, Ctrl+D, Delete with a link (the question), Undo and Save,
  // as the designer does them: the file holds what the core makes.
  void objectsEditedOnAViewSaveWhatTheCoreGives() {
    QFETCH(int, k);
    QVERIFY(activate());
    Editor& editor = window->editor();
    ZoomTo(editor, k);
    // The zoom is set before this is read: the scene puts its objects where this place shows them.
    const ViewPlace place = editor.zoom().place(View::North);
    const tellurin::testing::ObjectScene scene = tellurin::testing::ObjectSceneFor(place);
    QVERIFY(scene.shown >= 0 && scene.linkedShown >= 0);
    const QString path = writeLevel(QStringLiteral("LEVL0002.DAT"), scene.level);
    editor.OpenPath(path.toStdString());
    // Opening the level must not scroll or zoom the view, as all the pixels of the session were
    // worked out for `place`.
    QCOMPARE(editor.zoom().place(View::North), place);
    const tellurin::testing::ObjectSession session = tellurin::testing::ObjectSessionFor(scene, place);
    QWidget* view = find<PictureBox>("Picture1")->viewport();
    const auto point = [](tellurin::testing::BoxPixel p) { return QPoint(p.x, p.y); };
    // `held` tells a drag from plain hovering: the left button for moving the object, none for
    // bringing the pointer to where Ctrl+D shall place the copy.
    const auto moveTo = [view](QPoint at, Qt::MouseButtons held) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                       Qt::NoModifier);
      QApplication::sendEvent(view, &move);
    };

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point(session.press));
    QCOMPARE(editor.selectedObjects(), std::vector<int>{scene.shown});
    // Slots count from 0 but the user sees numbers from 1, so slot 7 reads "object 8".
    QVERIFY(find<QLabel>("lblStatus")->text().contains(QStringLiteral("selected: object %1").arg(scene.shown + 1)));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, point(session.press));
    moveTo(point(session.release), Qt::LeftButton);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point(session.release));
    QCOMPARE(QString::fromStdString(editor.checkpoints().lastCheckpointType()), QStringLiteral("Move Object"));
    QVERIFY(editor.level() == session.afterMove);

    // Ctrl+D takes its place from the last pointer position, so this move has to come right before
    // the key.
    moveTo(point(session.placeAt), Qt::NoButton);
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(QString::fromStdString(editor.checkpoints().lastCheckpointType()), QStringLiteral("Place Object"));
    QVERIFY(editor.level() == session.afterPlace);

    // The drag has moved the object, so its mark is looked up in the level as it is now;
    // `session.press` would point at the old place.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      point(tellurin::testing::MarkPixel(editor.level(), scene.shown, place)));
    QCOMPARE(editor.selectedObjects(), std::vector<int>{scene.shown});
    QString question;
    bool asked = false;
    WhenModal<QMessageBox>(
        [&question](QMessageBox* box) {
          question = box->text();
          // The button is found by its caption, ampersand included. A changed caption would leave
          // the question open with nobody to answer it.
          for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("&Delete")) button->click();
        },
        &asked);
    QTest::keyClick(window.get(), Qt::Key_Delete);
    QTRY_VERIFY(asked);
    // Slots 1 and 0 appear as objects 2 and 1. The linked record has three mirrored copies, each
    // with its own link to a copy of the object, so the one named and the 3 more make four links.
    QCOMPARE(question,
             QStringLiteral("Object 2 links to object 1 (and 3 more links name the objects); delete and leave "
                            "the links empty?"));
    QVERIFY(editor.level() == session.afterDelete);
    QVERIFY(activate());  // the question had the keyboard
    // One Undo has to bring back the objects and the emptied links together.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor.level() == session.afterPlace);

    SeenMessage saved;
    bool seen = false;
    AnswerMessage(&saved, &seen);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(seen);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), static_cast<qsizetype>(kLevelSize));
    // The file must hold the level as it was before the deletion, since that was undone before
    // saving.
    QVERIFY(std::equal(bytes.begin(), bytes.end(), session.afterPlace.bytes().begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  }

  // The panel starts hidden, and the same menu item shows and hides it. It is waited for with
  // QTRY_VERIFY, which keeps events running until the layout has made room.
  void theObjectPanelStandsBesideTheViews() {
    QVERIFY(activate());
    auto* panel = window->findChild<QWidget*>(QStringLiteral("objectPanel"));
    QVERIFY(panel != nullptr && panel->isHidden());
    action("mnuObjectPanel")->trigger();
    QTRY_VERIFY(panel->isVisible());
    const QRect south = find<PictureBox>("Picture2")->geometry();
    QVERIFY2(!panel->geometry().intersects(south), "the panel covers the south view");
    // geometry() is measured in the parent's coordinates, so this holds only while the panel and
    // the view have the same parent.
    QVERIFY(panel->geometry().left() >= south.right());
    // Only the first 18 characters, the length of "No object selected", are compared; whatever
    // follows them is left open.
    QCOMPARE(find<QLabel>("lblObjectPanel")->text().left(18), QStringLiteral("No object selected"));
    action("mnuObjectPanel")->trigger();
    QTRY_VERIFY(panel->isHidden());
  }

  // F7 shows the Findings panel below the Object panel's place; its list is
  // what F8 steps through, and a click on a line makes that finding current.
  void theFindingsPanelListsWhatF8StepsThrough() {
    QVERIFY(activate());
    openSample();
    auto* panel = window->findChild<QWidget*>(QStringLiteral("findingsPanel"));
    QVERIFY(panel != nullptr && panel->isHidden());
    QTest::keyClick(window.get(), Qt::Key_F7);
    QTRY_VERIFY(panel->isVisible());
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    auto* list = find<QListWidget>("lstFindings");
    QCOMPARE(static_cast<std::size_t>(list->count()), window->editor().findingCount());
    QVERIFY(find<QLabel>("lblFindings")->text().endsWith(QStringLiteral(" findings on the whole map")));
    const QRect south = find<PictureBox>("Picture2")->geometry();
    QVERIFY2(!panel->geometry().intersects(south), "the panel covers the south view");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(window->editor().currentFinding(), std::optional<std::size_t>(2));
    QTest::keyClick(window.get(), Qt::Key_F8);
    // F8 goes on from the clicked finding, 2 to 3, and the list follows. Clicking and stepping
    // therefore share one current finding.
    QCOMPARE(list->currentRow(), 3);
    // With the Object panel too, each takes its part of the column.
    action("mnuObjectPanel")->trigger();
    auto* objects = window->findChild<QWidget*>(QStringLiteral("objectPanel"));
    QTRY_VERIFY(objects->isVisible());
    QVERIFY(objects->geometry().bottom() < panel->geometry().top());
    action("mnuObjectPanel")->trigger();
    QTest::keyClick(window.get(), Qt::Key_F7);
    QTRY_VERIFY(panel->isHidden());
  }

  // One row for each answer to the question, with whether the window then closes. The button is
  // stored as an int because that is the column's type.
  void closeBoxAsksAboutUnsavedChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("save") << static_cast<int>(QMessageBox::Save) << true;
    QTest::newRow("discard") << static_cast<int>(QMessageBox::Discard) << true;
    QTest::newRow("cancel") << static_cast<int>(QMessageBox::Cancel) << false;
  }

  void closeBoxAsksAboutUnsavedChanges() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    const QString path = openSample();
    // The rotation makes the unsaved change, seen as the star after the file's name in the title.
    QTest::mouseClick(find<QPushButton>("cmdRotate"), Qt::LeftButton);
    QCOMPARE(window->windowTitle(), QStringLiteral("LEVL0001.DAT* - Tellurin Symmetry Tool"));
    const LevelImage rotated = window->editor().level();

    QString question;
    int buttons = 0;
    SeenMessage saved;
    bool savedSeen = false;
    bool seen = false;
    WhenModal<QMessageBox>(
        [&](QMessageBox* box) {
          question = box->text();
          buttons = static_cast<int>(box->buttons().size());
          // Save brings up a second message, so its answer is set up before the click that causes
          // it; the other two answers bring none.
          if (answer == QMessageBox::Save) AnswerMessage(&saved, &savedSeen);
          box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
        },
        &seen);
    // The question is answered inside this call. close() gives false when the window refuses to
    // close, as it must after Cancel.
    const bool closed = window->close();

    QVERIFY(seen);
    QCOMPARE(question, QStringLiteral("Save changes to LEVL0001.DAT?"));
    QCOMPARE(buttons, 3);
    QCOMPARE(closed, closes);
    QCOMPARE(window->isVisible(), !closes);
    // The placement, stored at the close (the recent levels were stored when the level opened).
    const QStringList placement = storedSettings().filter(QRegularExpression(QStringLiteral("^(?!RecentLevel)")));
    // The filter drops the recent levels, leaving the placement's six entries after a real close
    // and none after Cancel, when nothing may be stored yet.
    QCOMPARE(placement.size(), closes ? 6 : 0);
    LevelImage onDisk;
    QVERIFY(ReadLevelFile(path.toStdString(), onDisk).ok);
    // Only Save may write the rotated level. After Discard and Cancel the file still holds the
    // level as it was opened.
    QCOMPARE(onDisk == rotated, answer == QMessageBox::Save);
    QCOMPARE(savedSeen, answer == QMessageBox::Save);
    if (savedSeen) QCOMPARE(saved.text, path + QStringLiteral(" saved"));
  }

  // Leaving and opening another level ask the same question as the close box, and Cancel must keep
  // the window, the history and the star in the title.
  void exitAndOpenAskAndCancelChangesNothing() {
    openSample();
    QTest::mouseClick(find<QPushButton>("cmdRotate"), Qt::LeftButton);
    const int checkpoints = window->editor().checkpoints().checkpointCount();
    for (const char* item : {"mnuFileExit", "mnuFileOpen"}) {
      // Fresh for each item, so that the first question cannot count for the second.
      bool seen = false;
      WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, &seen);
      action(item)->trigger();
      QVERIFY2(seen, item);
      QVERIFY(window->isVisible());
      QCOMPARE(window->editor().checkpoints().checkpointCount(), checkpoints);
    }
    QCOMPARE(window->windowTitle(), QStringLiteral("LEVL0001.DAT* - Tellurin Symmetry Tool"));
  }

  // A line edit has an undo of its own and would normally take Ctrl+Z while it has the focus. Here
  // the keys must reach the level instead and leave the typed text alone.
  void undoKeysReachTheLevelFromTheStepBox() {
    QVERIFY(activate());
    openSample();
    const LevelImage opened = window->editor().level();
    QTest::mouseClick(find<QPushButton>("MoveUp"), Qt::LeftButton);
    const LevelImage moved = window->editor().level();
    auto* step = find<QLineEdit>("txtRotate");
    step->setFocus();
    QTRY_VERIFY(step->hasFocus());
    // Gives the box something it could undo itself. Without the typed x, its text would stay the
    // same whichever side took the key.
    QTest::keyClicks(step, QStringLiteral("x"));
    QCOMPARE(step->text(), QStringLiteral("1/8x"));

    QTest::keyClick(step, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window->editor().level() == opened);
    QTest::keyClick(step, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(window->editor().level() == moved);
    // With Redo disabled the key does nothing, to the level or to the box.
    QTest::keyClick(step, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(window->editor().level() == moved);
    QCOMPARE(step->text(), QStringLiteral("1/8x"));
  }

  void storedPlacementOnAPresentScreenBringsTheWindowBack() {
    const QRect screen = window->screen()->geometry();
    // The window from `init` goes first: the settings are read by a window made after they are
    // written.
    window.reset();
    QSettings settings(QSettings::UserScope, QStringLiteral("Tellurin Symmetry Tool"));
    settings.beginGroup(QStringLiteral("Settings"));
    // The place is stored as text, in units of fifteen to the pixel: 40 pixels from a screen edge
    // at 0 are stored as 600.
    settings.setValue(QStringLiteral("MainLeft"), QString::number((screen.left() + 40) * 15));
    settings.setValue(QStringLiteral("MainTop"), QString::number((screen.top() + 30) * 15));
    // Writes the values out, so that the new window's own look at the settings finds them.
    settings.sync();
    window = std::make_unique<frmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->frameGeometry().topLeft(), QPoint(screen.left() + 40, screen.top() + 30));

    // A place on no present screen: the window is centred as without one.
    window.reset();
    // At fifteen units to the pixel this is 200000 pixels left of the origin. MainTop keeps its
    // valid value, so one coordinate off the screens is enough to drop the place.
    settings.setValue(QStringLiteral("MainLeft"), QStringLiteral("-3000000"));
    settings.sync();
    window = std::make_unique<frmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    windowIsCentredFrameIncluded();
  }

  // Runs as a test on the window from `init`, where no place is set by the test, and also serves
  // the test above as its last check.
  void windowIsCentredFrameIncluded() {
    const QRect screen = window->screen()->availableGeometry();
    // Measured with the frame and within the work area, not the full screen. Centres are whole
    // pixels, so an odd and an even width cannot meet exactly; hence the one pixel allowed below.
    const QPoint off = window->frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
  }

  // The level is opened by its path, so no dialog has been used that could have set the folder.
  // Saving the level and saving the north picture both have to start beside it.
  void saveDialogsStartInTheFolderOfALevelOpenedWithoutTheDialog() {
    QVERIFY(QDir(files.path()).mkpath(QStringLiteral("dropped")));
    const QString folder = files.filePath(QStringLiteral("dropped"));
    const QString path = folder + QStringLiteral("/LEVL0002.DAT");
    QVERIFY(SaveLevelFile(path.toStdString(), SampleLevel()).ok);
    window->editor().OpenPath(path.toStdString());
    for (const char* item : {"mnuFileSaveAs", "mnuNorth"}) {
      QString started;
      bool seen = false;
      WhenModal<QFileDialog>(
          [&started](QFileDialog* dialog) {
            // Read while the dialog is open, then it is rejected, so neither item writes a file.
            started = dialog->directory().absolutePath();
            dialog->reject();
          },
          &seen);
      action(item)->trigger();
      QVERIFY2(seen, item);
      // Both sides go through absolutePath, so that two spellings of one folder do not count as
      // different.
      QCOMPARE(started, QDir(folder).absolutePath());
    }
  }
};

}  // namespace

// Makes the main function with its QApplication and runs the slots. The moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FrmMainAidsTest)
#include "FrmMainAidsTest.moc"
