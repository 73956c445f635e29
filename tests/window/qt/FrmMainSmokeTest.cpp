// The real main window, offscreen: controls found by name, clicked and read
// back through the editor's state.

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QUrl>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "level/LevelFile.h"
#include "preview/HeightPicture.h"
#include "window/Editor.h"
#include "window/qt/PictureBox.h"
#include "window/qt/frmAbout.h"
#include "window/qt/frmMain.h"
#include "MainWindowFixture.h"

using namespace tellurin;
using namespace window_test;

namespace {

// Drives the real main window with Qt Test. The runner calls the private slots in the order they
// are declared, and a slot whose name ends in _data supplies the rows for the test of the same
// name. Around each test or row, init() and cleanup() have the fixture open and close a window.
// The tests act on controls by click, key, trigger or sent event, then compare the controls, the
// pictures and the editor behind them. Dialogs run inside the call that opens them, so the handler
// that answers one is registered before that call.
class FrmMainTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  // The fixture's result is wrapped in QVERIFY because a failure in initTestCase() makes Qt Test
  // skip the tests altogether, instead of letting them run without their setup.
  void initTestCase() { QVERIFY(startTestCase()); }
  // Runs again for each data row, so a choice made in one row does not carry over to the next
  // through the window. A failure here skips the test body, which would otherwise use the window
  // pointer unchecked.
  void init() { QVERIFY(openWindow()); }
  void cleanup() { closeWindow(); }

  void startState() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Tellurin Symmetry Tool"));
    // Object names are matched with their case, hence the capital M of MnuRedo. QVERIFY2 prints
    // the name, since the failing line alone would not say which turn of the loop it was.
    for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuUndo", "MnuRedo"}) {
      QVERIFY2(!action(name)->isEnabled(), name);
    }
    for (const char* name : {"mnuOptionsShowLines", "mnuOptionsShowObjects", "mnuOptionsShowSouthPole", "mnuShading"}) {
      QVERIFY2(action(name)->isCheckable() && action(name)->isChecked(), name);
    }
    // Comparing against i == 2 checks both sides at once: button 2 is on and the other five are
    // off.
    for (int i = 0; i < 6; ++i) {
      const QByteArray name = "optAxis_" + QByteArray::number(i);
      QCOMPARE(find<QRadioButton>(name.constData())->isChecked(), i == 2);
    }
    // The owner groups start as blue to red, red to yellow, yellow to green, green to blue.
    const std::pair<const char*, int> owners[] = {{"optBlue", 1}, {"optRed", 2}, {"optYellow", 3}, {"optGreen", 0}};
    // The number after the underscore is the owner a copy gets: 0 blue, 1 red, 2 yellow, 3 green.
    // So optBlue_1 being checked means that copies of blue objects turn red.
    for (const auto& [group, selected] : owners) {
      for (int i = 0; i < 4; ++i) {
        const QByteArray name = QByteArray(group) + '_' + QByteArray::number(i);
        QCOMPARE(find<QRadioButton>(name.constData())->isChecked(), i == selected);
      }
    }
    QVERIFY(find<QCheckBox>("chkMirrorLand")->isChecked());
    QVERIFY(find<QCheckBox>("chkMirrorObjects")->isChecked());
    QCOMPARE(find<QLineEdit>("txtRotate")->text(), QStringLiteral("1/8"));
    // Position p stands for a step of 2^p cells on a map 128 cells wide. The start position 4
    // gives 16 cells, which is the 1/8 shown in txtRotate, and the top position 6 gives 64 cells,
    // or 1/2.
    auto* scroll = find<QScrollBar>("HScroll1");
    QCOMPARE(scroll->minimum(), 0);
    QCOMPARE(scroll->maximum(), 6);
    QCOMPARE(scroll->value(), 4);
    QCOMPARE(scroll->pageStep(), 1);

    // Today's size on a screen that holds it; it can grow, and shrink as far
    // as the views at one pixel a cell below the whole controls.
    QCOMPARE(window->width(), 805);
    QCOMPARE(window->centralWidget()->height(), 670);
    QCOMPARE(window->minimumWidth(), 805);
    // MinInsideHeight() covers the inside of the window, so the heights of the menu bar and the
    // status bar are added to reach the minimum of the whole window.
    QCOMPARE(window->minimumHeight(),
             MinInsideHeight() + window->menuBar()->sizeHint().height() + window->statusBar()->sizeHint().height());
    QVERIFY(window->maximumWidth() > 4000);
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);

    // The empty level: water everywhere, the bottom-left quarter of the north
    // view highlighted, which the south view shows at its top right.
    QVERIFY(picturesShowTheEditorsViews());
    // A view is 128 cells at 3 pixels each, so 384 pixels a side, with row 0 at the bottom. Pixel
    // (50, 300) is column 16, row (383 - 300) / 3 = 27, inside the highlighted quarter; pixel (50,
    // 50) is row 111, outside it.
    const QImage north = find<PictureBox>("Picture1")->image();
    const QImage south = find<PictureBox>("Picture2")->image();
    QCOMPARE(north.size(), QSize(384, 384));
    QCOMPARE(north.pixelColor(50, 50), QColor(135, 156, 227));
    QCOMPARE(north.pixelColor(50, 300), QColor(185, 206, 255));
    // The south view has its quadrants exchanged, an offset of 192 pixels both ways. South (300,
    // 50) is north (108, 242), which is column 36, row 47, so it is highlighted. South (50, 300)
    // is north (242, 108) in the top right quarter, so it is plain.
    QCOMPARE(south.pixelColor(300, 50), QColor(185, 206, 255));
    QCOMPARE(south.pixelColor(50, 300), QColor(135, 156, 227));
  }

  // One row for each control whose place is fixed. The numbers are relative to the direct parent,
  // so a control inside a frame counts from that frame and not from the window.
  void layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // in the parent; a size of 0 is not checked
    QTest::newRow("toolbar") << "tbToolBar" << QRect(0, 0, 805, 28);
    QTest::newRow("vertical axis") << "optAxis_0" << QRect(8, 16, 89, 17);
    QTest::newRow("both diagonals") << "optAxis_5" << QRect(8, 136, 105, 17);
    QTest::newRow("land box") << "chkMirrorLand" << QRect(16, 208, 121, 17);
    QTest::newRow("objects box") << "chkMirrorObjects" << QRect(16, 224, 129, 17);
    QTest::newRow("owner button") << "optYellow_2" << QRect(72, 16, 0, 0);
    QTest::newRow("mirror") << "cmdSymmetry" << QRect(144, 208, 113, 33);
    QTest::newRow("rotate") << "cmdRotate" << QRect(264, 208, 129, 33);
    QTest::newRow("up") << "MoveUp" << QRect(32, 16, 49, 33);
    QTest::newRow("left") << "MoveLeft" << QRect(7, 50, 49, 33);
    QTest::newRow("right") << "MoveRight" << QRect(57, 50, 49, 33);
    QTest::newRow("down") << "MoveDown" << QRect(32, 85, 49, 33);
    QTest::newRow("step box") << "txtRotate" << QRect(36, 120, 41, 19);
    QTest::newRow("step bar") << "HScroll1" << QRect(36, 136, 41, 17);
    QTest::newRow("logo") << "Image1" << QRect(408, 48, 390, 191);
    QTest::newRow("north caption") << "Label2" << QRect(8, 248, 388, 16);
    QTest::newRow("north view") << "Picture1" << QRect(8, 264, 388, 388);
    QTest::newRow("south caption") << "Label1" << QRect(408, 248, 388, 16);
    QTest::newRow("south view") << "Picture2" << QRect(408, 264, 388, 388);
  }

  void layout() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    // findChild() gives null for an unknown name, so the pointer is verified before use and a
    // renamed control fails its own row instead of crashing the run.
    auto* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->pos(), place.topLeft());
    // QSize::isEmpty() is true as soon as one side is zero or less, so a row such as optYellow_2
    // with 0 x 0 has only its position compared.
    if (!place.size().isEmpty()) QCOMPARE(widget->size(), place.size());
  }

  void choicesReachTheEditorWithTheirValues() {
    // Each control reports what the user chose; the editor keeps it and the
    // control keeps showing it.
    find<QRadioButton>("optAxis_3")->click();
    QCOMPARE(int(window->editor().symmetryType()), 3);
    QVERIFY(find<QRadioButton>("optAxis_3")->isChecked());
    find<QRadioButton>("optYellow_1")->click();
    // Index 2 of owners is yellow, in the order blue, red, yellow, green. The value 1 is red,
    // which differs from the start value 3, so the click has to arrive for this to hold.
    QCOMPARE(int(window->editor().symmetryChoices().owners[2]), 1);
    QVERIFY(find<QRadioButton>("optYellow_1")->isChecked());
    // The box starts ticked, so one click clears it. The land choice is read as well, to catch the
    // two boxes being wired to the same flag.
    find<QCheckBox>("chkMirrorObjects")->click();
    QVERIFY(!window->editor().symmetryChoices().objects);
    QVERIFY(window->editor().symmetryChoices().land);
    QVERIFY(!find<QCheckBox>("chkMirrorObjects")->isChecked());
    // setValue() emits valueChanged just as a drag does, so the editor is reached over the same
    // path as with the mouse.
    find<QScrollBar>("HScroll1")->setValue(1);
    QCOMPARE(window->editor().stepPosition(), 1);
    action("mnuPreview")->trigger();
    QVERIFY(window->editor().viewMarks().preview);
    QVERIFY(action("mnuPreview")->isChecked());
    action("mnuTurn")->trigger();
    QCOMPARE(window->editor().family(), SymmetryFamily::Turn);
    QVERIFY(action("mnuTurn")->isChecked());
  }

  // Qt makes radio buttons exclusive among those with the same parent unless a button group says
  // otherwise. If two colours shared a parent, choosing optBlue_0 could clear the red or green
  // choice, so those two are checked to be at their start values still.
  void ownerFramesHoldTheirGroups() {
    // Each group sits in its own frame, so choosing in one leaves the others alone.
    find<QRadioButton>("optBlue_0")->click();
    QVERIFY(find<QRadioButton>("optBlue_0")->isChecked());
    QVERIFY(find<QRadioButton>("optRed_2")->isChecked());
    QVERIFY(find<QRadioButton>("optGreen_0")->isChecked());
    QCOMPARE(find<QRadioButton>("optBlue_0")->parentWidget()->objectName(), QStringLiteral("fraBlue"));
    QCOMPARE(find<QRadioButton>("optGreen_3")->parentWidget()->objectName(), QStringLiteral("fraGreen"));
  }

  // The texts are compared exactly, including the & that marks the access key, the dots and the
  // trailing space of "&About ". An empty QKeySequence is also an expectation: the item must have
  // no shortcut.
  void menus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("open") << "mnuFileOpen"
                          << "mnuFile"
                          << "&Open..." << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("save") << "mnuFileSave"
                          << "mnuFile"
                          << "&Save" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("save as") << "mnuFileSaveAs"
                             << "mnuFile"
                             << "Save &As..." << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // The two picture items belong to the submenu mnuSavepic and not to mnuFile itself, and the
    // test looks for the item in the direct menu only.
    QTest::newRow("north") << "mnuNorth"
                           << "mnuSavepic"
                           << "North Pole" << QKeySequence(Qt::Key_F5);
    QTest::newRow("south") << "mnuSouth"
                           << "mnuSavepic"
                           << "South Pole" << QKeySequence();
    QTest::newRow("export heights") << "mnuExportHeights"
                                    << "mnuFile"
                                    << "Export &Heights..." << QKeySequence();
    QTest::newRow("import heights") << "mnuImportHeights"
                                    << "mnuFile"
                                    << "&Import Heights..." << QKeySequence();
    QTest::newRow("exit") << "mnuFileExit"
                          << "mnuFile"
                          << "E&xit" << QKeySequence();
    QTest::newRow("undo") << "mnuUndo"
                          << "mnuEdit"
                          << "&Undo" << QKeySequence(Qt::CTRL | Qt::Key_Z);
    QTest::newRow("redo") << "MnuRedo"
                          << "mnuEdit"
                          << "&Redo" << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("lines") << "mnuOptionsShowLines"
                           << "mnuOptions"
                           << "Sho&w Symmetry Lines" << QKeySequence();
    QTest::newRow("objects") << "mnuOptionsShowObjects"
                             << "mnuOptions"
                             << "Show O&bjects" << QKeySequence();
    QTest::newRow("south view") << "mnuOptionsShowSouthPole"
                                << "mnuOptions"
                                << "Show South Pole &View" << QKeySequence();
    QTest::newRow("shading") << "mnuShading"
                             << "mnuOptions"
                             << "Hi&ghlight Source" << QKeySequence();
    QTest::newRow("help") << "mnuHelpFile"
                          << "mnuHelp"
                          << "He&lp" << QKeySequence(Qt::Key_F1);
    QTest::newRow("about") << "mnuHelpAbout"
                           << "mnuHelp"
                           << "&About " << QKeySequence();
  }

  void menus() {
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QAction* item = window->findChild<QAction*>(name);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), text);
    QCOMPARE(item->shortcut(), shortcut);
    auto* owner = window->findChild<QMenu*>(menu);
    QVERIFY(owner != nullptr);
    QVERIFY(owner->actions().contains(item));
  }

  void menuBarOrder() {
    QStringList titles;
    for (QAction* top : window->menuBar()->actions()) titles << top->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Tools", "O&ptions", "&Help"}));
    const QList<QAction*> file = find<QMenu>("mnuFile")->actions();
    // Checked before the list is indexed: a failed QCOMPARE leaves the function, so positions 3 to
    // 8 below are known to exist.
    QCOMPARE(file.size(), 9);
    // A submenu appears in its parent's list as its menuAction(), so that is what the position is
    // compared with, not the QMenu.
    QCOMPARE(file[3], find<QMenu>("mnuSavepic")->menuAction());
    QCOMPARE(find<QMenu>("mnuSavepic")->title(), QStringLiteral("Sa&ve Image"));
    QCOMPARE(file[4], action("mnuExportHeights"));
    QCOMPARE(file[5], action("mnuImportHeights"));
    QCOMPARE(file[6], find<QMenu>("mnuRecent")->menuAction());
    QCOMPARE(find<QMenu>("mnuRecent")->title(), QStringLiteral("Recent &Levels"));
    QVERIFY(file[7]->isSeparator());
    QCOMPARE(file[8], action("mnuFileExit"));
  }

  // File > Recent Levels after Open and Save As, a level that is gone, and the list after a restart.
  void recentLevelsFollowOpenAndSaveAs() {
    // The list is newest first. Opening 0011 and 0012 and then saving as 0013 should give 0013,
    // 0012, 0011, so the order also shows that Save As puts the new name in front.
    const QString first = writeLevel(QStringLiteral("LEVL0011.DAT"));
    const QString second = writeLevel(QStringLiteral("LEVL0012.DAT"));
    window->editor().OpenPath(first.toStdString());
    window->editor().OpenPath(second.toStdString());
    SeenMessage saved;
    bool savedSeen = false;
    bool seenDialog = false;
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
          // The answer to the message box is armed inside the file dialog's handler, because the
          // box appears only after the dialog is accepted. Armed earlier, it would be waiting
          // while the file dialog is the open modal window.
          AnswerMessage(&saved, &savedSeen);
          TypeFileName(dialog, files.filePath(QStringLiteral("LEVL0013.DAT")));
          // QFileDialog makes accept() protected, while in QDialog it is public. The cast gets
          // past that, and since accept() is virtual the file dialog's own version still runs.
          static_cast<QDialog*>(dialog)->accept();
        },
        &seenDialog);
    action("mnuFileSaveAs")->trigger();
    QVERIFY(seenDialog);
    QTRY_VERIFY(savedSeen);
    QVERIFY(find<QMenu>("mnuRecent")->toolTipsVisible());
    const QStringList names{QStringLiteral("LEVL0013.DAT"), QStringLiteral("LEVL0012.DAT"),
                            QStringLiteral("LEVL0011.DAT")};
    for (int i = 0; i < 3; ++i) {
      // The items are numbered from 1 and the names from 0. For i = 0 this is mnuRecent1 with the
      // text "&1 LEVL0013.DAT", where the & makes the digit the access key, and the full path is
      // in the tooltip. The temporary string lives until the end of the statement, long enough for
      // the lookup.
      QAction* item = action(("mnuRecent" + std::to_string(i + 1)).c_str());
      QCOMPARE(item->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]));
      QCOMPARE(item->toolTip(), QDir::cleanPath(files.filePath(names[i])));
      QVERIFY(item->isVisible() && item->isEnabled());
    }
    // The fourth item exists even with three levels in the list; unused places are hidden, not
    // removed.
    QVERIFY(!action("mnuRecent4")->isVisible());

    // Gone: said once, and off the list; the level shown stays.
    QVERIFY(QFile::remove(first));
    SeenMessage gone;
    bool goneSeen = false;
    AnswerMessage(&gone, &goneSeen);
    // The third item is LEVL0011.DAT, the file just removed. Afterwards two levels remain, so the
    // third place must be hidden again.
    action("mnuRecent3")->trigger();
    QTRY_VERIFY(goneSeen);
    QCOMPARE(gone.text, QStringLiteral("LEVL0011.DAT is no longer in %1. It was taken off the recent levels.")
                            .arg(QDir::cleanPath(files.path())));
    QVERIFY(!action("mnuRecent3")->isVisible());
    QCOMPARE(QString::fromStdString(window->editor().levelPath()), files.filePath(QStringLiteral("LEVL0013.DAT")));

    // A new start of the window reads the list as it was left.
    window.reset();
    // The old window is reset first because make_unique() builds the new one before the assignment
    // would destroy the old one. Without the reset both would be alive while the new one reads the
    // list.
    window = std::make_unique<tellurin::frmMain>();
    QCOMPARE(action("mnuRecent1")->text(), QStringLiteral("&1 LEVL0013.DAT"));
    QCOMPARE(action("mnuRecent2")->text(), QStringLiteral("&2 LEVL0012.DAT"));
    QVERIFY(!action("mnuRecent3")->isVisible());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  void saveAsAsksBeforeReplacingAFile() {
    // A bare name gets ".DAT"; the file dialog does not ask, the editor's question does.
    openSample();
    // The file already on disk differs from the open sample in one height, 123 at (5, 5). If it
    // were replaced despite Cancel, the comparison at the end would show it.
    LevelImage other = SampleLevel();
    other.setHeight(5, 5, 123);
    const QString existing = writeLevel(QStringLiteral("LEVL0003.DAT"), other);
    QString question;
    QStringList buttons;
    bool cancelIsDefault = false;
    bool seenDialog = false;
    bool seenQuestion = false;
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
          // Registered before the dialog is accepted, since the question comes up as a result of
          // accepting. Its default button is read while the box is open, because the box cannot be
          // relied on after the click.
          WhenModal<QMessageBox>(
              [&](QMessageBox* box) {
                question = box->text();
                for (QAbstractButton* button : box->buttons()) buttons << button->text();
                cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
                box->button(QMessageBox::Cancel)->click();
              },
              &seenQuestion);
          // The name is typed without an ending, yet the question names LEVL0003.DAT. The ending
          // must therefore be added before the editor looks whether the file exists.
          TypeFileName(dialog, files.filePath(QStringLiteral("LEVL0003")));
          static_cast<QDialog*>(dialog)->accept();
        },
        &seenDialog);
    action("mnuFileSaveAs")->trigger();
    QVERIFY(seenDialog);
    QVERIFY(seenQuestion);
    QCOMPARE(question, QStringLiteral("LEVL0003.DAT already exists. Replace it?"));
    QCOMPARE(buttons.size(), 2);
    QVERIFY(buttons.contains(QStringLiteral("&Replace")));
    QVERIFY(cancelIsDefault);
    // The file is read back from disk instead of trusting the window, and the title must still
    // name LEVL0001.DAT: a cancelled Save As neither writes nor renames.
    LevelImage onDisk;
    QVERIFY(ReadLevelFile(existing.toStdString(), onDisk).ok);
    QVERIFY(onDisk == other);
    QCOMPARE(window->windowTitle(), QStringLiteral("LEVL0001.DAT - Tellurin Symmetry Tool"));
  }

  void readOnlyLevelSaysSoInTheTitle() {
    const QString path = writeLevel(QStringLiteral("LEVL0004.DAT"));
    // The write permission is taken away before the level is opened, so that the file is already
    // read-only when the title is made. It is given back to the owner at the end.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    window->editor().OpenPath(path.toStdString());
    QCOMPARE(window->windowTitle(), QStringLiteral("LEVL0004.DAT (read-only) - Tellurin Symmetry Tool"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  }

  void toolbarSaveWorksWhileTheMenuItemIsDisabled() {
    auto* toolbar = find<QToolBar>("tbToolBar");
    QList<QAction*> buttons;
    // A toolbar lists its separators as actions too. Taking the named ones only gives stable
    // positions: 0 open, 1 save, 2 duplicate, 3 select, and 8 for the height tool.
    for (QAction* button : toolbar->actions())
      if (!button->objectName().isEmpty()) buttons << button;
    QCOMPARE(buttons.size(), 9);  // the gaps have no names
    QCOMPARE(buttons[2]->objectName(), QStringLiteral("tbDuplicate"));
    QCOMPARE(buttons[2]->toolTip(), QStringLiteral("Duplicate Object"));
    QVERIFY(!buttons[2]->icon().isNull());
    QCOMPARE(buttons[3]->objectName(), QStringLiteral("tbSelect"));
    QVERIFY(buttons[3]->isChecked());
    QCOMPARE(buttons[8]->toolTip(), QStringLiteral("Set Height"));
    QCOMPARE(buttons[0]->objectName(), QStringLiteral("tbOpen"));
    QCOMPARE(buttons[0]->toolTip(), QStringLiteral("Open"));
    QCOMPARE(buttons[1]->objectName(), QStringLiteral("tbSave"));
    QCOMPARE(buttons[1]->toolTip(), QStringLiteral("Save"));
    QVERIFY(!buttons[0]->icon().isNull());
    QVERIFY(!buttons[1]->icon().isNull());
    QVERIFY(!action("mnuFileSave")->isEnabled());
    QVERIFY(buttons[1]->isEnabled());

    // With no file named, the button asks for a name as Save As does.
    QString dialogTitle;
    bool seen = false;
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
          dialogTitle = dialog->windowTitle();
          dialog->reject();
        },
        &seen);
    // The click goes to the button widget, not to the menu action. mnuFileSave is disabled at this
    // point, and triggering a disabled action does nothing, so the button needs a way of its own
    // to the command.
    QTest::mouseClick(toolbar->widgetForAction(buttons[1]), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(dialogTitle, QStringLiteral("Save As"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tellurin Symmetry Tool"));
    SeenMessage message;

    // Once a level is open the same button saves it and says so.
    openSample();
    AnswerMessage(&message, &seen);
    QTest::mouseClick(toolbar->widgetForAction(buttons[1]), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(message.text, files.filePath(QStringLiteral("LEVL0001.DAT")) + QStringLiteral(" saved"));
    QCOMPARE(message.icon, QMessageBox::Information);
  }

  void messagesShowPathsAsPlainText() {
    // A path is never taken for markup.
    const QString odd = writeLevel(QStringLiteral("<b>LEVL.DAT"));
    window->editor().OpenPath(odd.toStdString());
    QString text;
    // Starts as AutoText, the format a message box has unless told otherwise, so the final check
    // holds only if the box was really set to PlainText. With AutoText, Qt may take the "<b>" in
    // the name for markup and leave it out of what is shown, although text() would still return
    // it.
    Qt::TextFormat format = Qt::AutoText;
    bool seen = false;
    WhenModal<QMessageBox>(
        [&](QMessageBox* box) {
          text = box->text();
          format = box->textFormat();
          box->button(QMessageBox::Ok)->click();
        },
        &seen);
    action("mnuFileSave")->trigger();
    QVERIFY(seen);
    QCOMPARE(text, odd + QStringLiteral(" saved"));
    QCOMPARE(format, Qt::PlainText);
  }

  void openedLevelIsNamedAndSavable() {
    openSample();
    QCOMPARE(window->windowTitle(), QStringLiteral("LEVL0001.DAT - Tellurin Symmetry Tool"));
    QVERIFY(action("mnuFileSave")->isEnabled());
    QVERIFY(action("mnuFileSaveAs")->isEnabled());
    QCOMPARE(window->editor().level().height(10, 10), 500);
    QVERIFY(picturesShowTheEditorsViews());
  }

  void buttonsRunTheirCommandsAndUndoRedoRetraceThem() {
    openSample();
    // The levels are kept as copies, not references, so later commands cannot change them and each
    // undo can be compared with the exact earlier state.
    const LevelImage opened = window->editor().level();

    QTest::mouseClick(find<QPushButton>("cmdSymmetry"), Qt::LeftButton);
    const LevelImage mirrored = window->editor().level();
    // Row and column 10 mirror to 127 - 10 = 117. Cell (100, 100) held 900 in the sample but lies
    // in the quarter that is overwritten; its source is (27, 27) with height 0, so it becomes 0.
    QCOMPARE(mirrored.height(117, 117), 500);  // mode 2 carries the bottom-left quarter to the top right
    QCOMPARE(mirrored.height(100, 100), 0);
    QVERIFY(action("mnuUndo")->isEnabled());
    QVERIFY(picturesShowTheEditorsViews());

    QTest::mouseClick(find<QPushButton>("cmdRotate"), Qt::LeftButton);
    const LevelImage rotated = window->editor().level();
    QVERIFY(!(rotated == mirrored));
    QVERIFY(picturesShowTheEditorsViews());

    QTest::mouseClick(find<QPushButton>("MoveRight"), Qt::LeftButton);
    const LevelImage moved = window->editor().level();
    QVERIFY(!(moved == rotated));

    action("mnuUndo")->trigger();
    QVERIFY(window->editor().level() == rotated);
    QVERIFY(action("MnuRedo")->isEnabled());
    action("mnuUndo")->trigger();
    QVERIFY(window->editor().level() == mirrored);
    // Three commands were run, so the third undo must reach the level as opened. This fails if a
    // command records more than one step, or none.
    action("mnuUndo")->trigger();
    QVERIFY(window->editor().level() == opened);
    QVERIFY(picturesShowTheEditorsViews());

    action("MnuRedo")->trigger();
    QVERIFY(window->editor().level() == mirrored);
    // The two redos repeat the rotation and then the move. With nothing left to redo after that,
    // the menu item must go grey.
    action("MnuRedo")->trigger();
    action("MnuRedo")->trigger();
    QVERIFY(window->editor().level() == moved);
    QVERIFY(!action("MnuRedo")->isEnabled());
    QVERIFY(picturesShowTheEditorsViews());
  }

  void eachMoveButtonShiftsItsWay_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The raised cell (10, 10) moves by the start step of 16 cells.
    QTest::newRow("up") << "MoveUp" << 26 << 10;
    // Rows grow upwards and the map wraps at 128 cells. Down gives 10 - 16 = -6, which becomes
    // 122, and left does the same to the column; up and right give 10 + 16 = 26 without wrapping.
    QTest::newRow("down") << "MoveDown" << 122 << 10;
    QTest::newRow("left") << "MoveLeft" << 10 << 122;
    QTest::newRow("right") << "MoveRight" << 10 << 26;
  }

  void eachMoveButtonShiftsItsWay() {
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(int, column);
    openSample();
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(window->editor().level().height(row, column), 500);
    QCOMPARE(window->editor().level().height(10, 10), 0);
  }

  void greyedLandBoxLeavesTheLandAlone() {
    // A greyed box is not a ticked one: Mirror then skips the land.
    openSample();
    auto* land = find<QCheckBox>("chkMirrorLand");
    // isChecked() is also true for a partly checked box, so only the check state tells grey from
    // ticked. Had Mirror treated grey as ticked, (100, 100) would drop from 900 to 0 and (117,
    // 117) would rise to 500.
    land->setTristate(true);
    land->setCheckState(Qt::PartiallyChecked);
    QTest::mouseClick(find<QPushButton>("cmdSymmetry"), Qt::LeftButton);
    QCOMPARE(window->editor().level().height(100, 100), 900);
    QCOMPARE(window->editor().level().height(117, 117), 0);
  }

  // Each row picks a choice that differs both from the owner itself and from the start choice of
  // its group. Blue starts at 1 and is set to 3, for example, so a click that gets lost cannot
  // pass.
  void ownerChoicesReachTheCopies_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("choice");
    QTest::newRow("blue as green") << 0 << "optBlue" << 3;
    QTest::newRow("red as blue") << 1 << "optRed" << 0;
    QTest::newRow("yellow as red") << 2 << "optYellow" << 1;
    QTest::newRow("green as yellow") << 3 << "optGreen" << 2;
  }

  void ownerChoicesReachTheCopies() {
    QFETCH(int, owner);
    QFETCH(QString, group);
    QFETCH(int, choice);
    LevelImage level = SampleLevel();
    level.slot(0).setOwner(static_cast<std::uint8_t>(owner));
    window->editor().OpenPath(writeLevel(QStringLiteral("LEVL0002.DAT"), level).toStdString());

    // Mode 0 keeps the left half of the map. The sample object stands at column 10, so it stays in
    // slot 0 with its owner and its copy goes to slot 1 with the chosen one.
    find<QRadioButton>("optAxis_0")->click();  // two-way: one copy, right after the kept object
    window->findChild<QRadioButton*>(group + QStringLiteral("_%1").arg(choice))->click();
    QTest::mouseClick(find<QPushButton>("cmdSymmetry"), Qt::LeftButton);
    QCOMPARE(int(window->editor().level().slot(0).Owner()), owner);
    QCOMPARE(int(window->editor().level().slot(1).Owner()), choice);
  }

  void modeButtonsSetTheMode() {
    // Mode 2 is the start mode, so it comes last: this way each click changes the mode, and the
    // return to 2 is tested as well.
    for (int mode : {0, 1, 3, 4, 5, 2}) {
      const QByteArray name = "optAxis_" + QByteArray::number(mode);
      QTest::mouseClick(find<QRadioButton>(name.constData()), Qt::LeftButton);
      QCOMPARE(int(window->editor().symmetryType()), mode);
      QVERIFY(picturesShowTheEditorsViews());
    }
    // Mode 0 keeps the left half: its highlight reaches the top left of the north view.
    QTest::mouseClick(find<QRadioButton>("optAxis_0"), Qt::LeftButton);
    // Pixel (50, 50) is column 16, row 111. In the start mode it is plain water, so the bright
    // colour shows that the picture was redrawn for the new mode.
    QCOMPARE(find<PictureBox>("Picture1")->image().pixelColor(50, 50), QColor(185, 206, 255));
  }

  // The text and the step in cells must agree: 1/4 of 128 cells is 32, which is position 5, since
  // 2^5 = 32. Both ends of the bar are included.
  void stepSelectorShowsTheStep_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::newRow("smallest") << 0 << "1/128" << 1;
    QTest::newRow("quarter") << 5 << "1/4" << 32;
    QTest::newRow("half") << 6 << "1/2" << 64;
  }

  void stepSelectorShowsTheStep() {
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, step);
    find<QScrollBar>("HScroll1")->setValue(position);
    QCOMPARE(find<QLineEdit>("txtRotate")->text(), text);
    QCOMPARE(int(window->editor().scrollInc()), step);
  }

  void stepBarMovesOneStepAPage() {
    auto* bar = find<QScrollBar>("HScroll1");
    // This is the action Qt performs for a click in the trough. With a page step of 1 it goes from
    // 4 to 5, where Qt's default page step of 10 would run to the end at 6.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(bar->value(), 5);
    QCOMPARE(find<QLineEdit>("txtRotate")->text(), QStringLiteral("1/4"));
  }

  void optionItemsToggleOnceAClick_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("lines") << "mnuOptionsShowLines";
    QTest::newRow("objects") << "mnuOptionsShowObjects";
    QTest::newRow("shading") << "mnuShading";
    QTest::newRow("south view") << "mnuOptionsShowSouthPole";
  }

  void optionItemsToggleOnceAClick() {
    QFETCH(QString, name);
    QAction* item = window->findChild<QAction*>(name);
    QVERIFY(item != nullptr);
    // The four items start checked, so one trigger must clear the mark. A checkable action flips
    // itself when triggered; a handler that flipped it again would leave it as it was, which the
    // next check catches.
    item->trigger();
    QVERIFY(!item->isChecked());
    // Only the north view is compared here, because in the row for mnuOptionsShowSouthPole the
    // south view is hidden at this point. Both views are compared after the second trigger.
    QVERIFY(find<PictureBox>("Picture1")->image() == RasterToImage(window->editor().northPicture()));
    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(picturesShowTheEditorsViews());
  }

  void linesOptionRepaintsWithoutLines() {
    // The middle line of mode 2 runs at x = 191; the water beside it is plain.
    QCOMPARE(find<PictureBox>("Picture1")->image().pixelColor(191, 50), QColor(0, 0, 0));
    action("mnuOptionsShowLines")->trigger();
    // x = 191 is the last pixel of column 63 (63 * 3 + 2), just left of the middle. At y = 50 it
    // is above the highlighted quarter, so without the line the plain water colour is expected.
    QCOMPARE(find<PictureBox>("Picture1")->image().pixelColor(191, 50), QColor(135, 156, 227));
  }

  void southViewOptionHidesItAndTheNorthViewTakesItsPlace() {
    QAction* south = action("mnuOptionsShowSouthPole");
    auto* north = find<PictureBox>("Picture1");
    south->trigger();
    QVERIFY(find<PictureBox>("Picture2")->isHidden());
    QVERIFY(find<QLabel>("Label1")->isHidden());
    // Today's window is as high as one view: the north view keeps its size...
    QCOMPARE(north->size(), QSize(388, 388));
    // ...and in a taller window takes the room of both.
    window->resize(805, window->height() + 400);
    // The view was 388 high and gains the 400 added to the window, giving 788. In width that is
    // also the span of both views, from 8 to 408 + 388 = 796. The layout may follow only once
    // events are handled, hence the waiting comparison.
    QTRY_COMPARE(north->size(), QSize(788, 788));
    // Whole pixels a cell: 6 * 128 = 768 fits in 788, while 7 * 128 = 896 does not.
    QCOMPARE(window->editor().zoom().cellPixels(), 6);
    south->trigger();
    QVERIFY(!find<PictureBox>("Picture2")->isHidden());
    // The window is still 400 taller here. With two views side by side the width sets the limit
    // again, so the size returns to 388 and the cells to 3 pixels.
    QTRY_COMPARE(north->size(), QSize(388, 388));
    QCOMPARE(window->editor().zoom().cellPixels(), 3);
  }

  void shortcutsFollowTheEnabledState() {
    // Qt delivers a window's shortcuts only while that window is active, so the keys are sent
    // after the activation has been confirmed.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    openSample();
    const LevelImage opened = window->editor().level();

    QTest::mouseClick(find<QPushButton>("MoveUp"), Qt::LeftButton);
    const LevelImage moved = window->editor().level();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window->editor().level() == opened);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(window->editor().level() == moved);
    QVERIFY(!action("MnuRedo")->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);  // disabled: nothing happens
    QVERIFY(window->editor().level() == moved);
  }

  // Filters are compared as exact text and in order, so the spacing inside a name counts, and the
  // first one must also be the one selected. The last column tells a save dialog from an open
  // dialog.
  void fileDialogsOfferTheirFilters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("saving");
    QTest::newRow("open") << "mnuFileOpen" << QStringList{"Tellurin Level Files (LEVL*.DAT)", "Level Files (*.DAT)"}
                          << false;
    QTest::newRow("save as") << "mnuFileSaveAs" << QStringList{"TellurinLevelFiles (LEVL*.DAT)"} << true;
    QTest::newRow("north picture") << "mnuNorth" << QStringList{"Bitmap (*.BMP)"} << true;
    QTest::newRow("south picture") << "mnuSouth" << QStringList{"Bitmap (*.BMP)"} << true;
    QTest::newRow("export heights") << "mnuExportHeights"
                                    << QStringList{"16-bit Grey PNG (*.png)", "Raw 16-bit Heights (*.r16)"} << true;
    QTest::newRow("import heights") << "mnuImportHeights"
                                    << QStringList{"Height Pictures (*.png *.r16)", "16-bit Grey PNG (*.png)",
                                                   "Raw 16-bit Heights (*.r16)"}
                                    << false;
  }

  void fileDialogsOfferTheirFilters() {
    QFETCH(QString, name);
    QFETCH(QStringList, filters);
    QFETCH(bool, saving);
    // Save As is disabled until a level is open, and triggering it then would bring up no dialog
    // at all.
    openSample();
    const QString before = window->windowTitle();
    QStringList seenFilters;
    QString selected;
    // Starts as the opposite of what the row expects, so the comparison can succeed only with the
    // value read from the dialog.
    bool acceptsSave = !saving;
    bool seen = false;
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
          seenFilters = dialog->nameFilters();
          selected = dialog->selectedNameFilter();
          acceptsSave = dialog->acceptMode() == QFileDialog::AcceptSave;
          dialog->reject();
        },
        &seen);
    window->findChild<QAction*>(name)->trigger();
    QVERIFY(seen);
    QCOMPARE(seenFilters, filters);
    QCOMPARE(selected, filters.first());
    QCOMPARE(acceptsSave, saving);
    QCOMPARE(window->windowTitle(), before);  // cancelled: nothing renamed
  }

  void openDialogFindsLevelsWhateverTheCase() {
    QVERIFY(QDir(files.path()).mkpath(QStringLiteral("dialog")));
    writeLevel(QStringLiteral("dialog/LEVL0001.DAT"));
    const QString lower = writeLevel(QStringLiteral("dialog/levl0002.dat"));
    // This file and notes.txt are there to be left out: neither name fits LEVL*.DAT in either
    // case. The notes file stays empty because only its name matters.
    writeLevel(QStringLiteral("dialog/other.dat"));
    QFile notes(files.filePath(QStringLiteral("dialog/notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();

    QStringList listed;
    bool loaded = false;
    bool seen = false;
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
          dialog->setDirectory(files.filePath(QStringLiteral("dialog")));
          // "listView" is the name Qt's own file dialog gives its list of files. If the view is
          // not found, rows() stays empty, the wait runs out and loaded reports the failure.
          auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
          auto rows = [&] {
            QStringList names;
            if (view == nullptr) return names;
            const QModelIndex root = view->rootIndex();
            for (int i = 0; i < view->model()->rowCount(root); ++i) {
              names << view->model()->index(i, 0, root).data().toString();
            }
            // Sorted so that the order in which the folder was read does not matter. Capitals sort
            // before small letters, which puts LEVL0001.DAT ahead of levl0002.dat.
            names.sort();
            return names;
          };
          // The folder is read in the background; give it time to list everything it will.
          loaded = QTest::qWaitFor([&] { return rows().size() >= 2; }, 5000);
          // The wait above ends as soon as two names are there. A third name that should have been
          // filtered out could still arrive later, and this pause lets it show up in the list.
          QTest::qWait(200);
          listed = rows();
          TypeFileName(dialog, QStringLiteral("levl0002.dat"));
          static_cast<QDialog*>(dialog)->accept();  // what the dialog's own button does
        },
        &seen);
    QTest::mouseClick(find<QToolBar>("tbToolBar")->widgetForAction(find<QToolBar>("tbToolBar")->actions()[0]),
                      Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(loaded);
    QCOMPARE(listed, (QStringList{"LEVL0001.DAT", "levl0002.dat"}));
    // The path must keep the small letters of the file on disk; where file names are
    // case-sensitive, an upper-case version would name another file.
    QCOMPARE(QString::fromStdString(window->editor().levelPath()), lower);
    QCOMPARE(window->windowTitle(), QStringLiteral("levl0002.dat - Tellurin Symmetry Tool"));
  }

  void importHeightsThroughTheMenuIsOneUndoStep() {
    openSample();
    const LevelImage opened = window->editor().level();
    // The expected result is the open level with nothing but its heights replaced, so comparing
    // whole levels also shows that the import leaves the rest alone.
    LevelImage flat = opened;
    HeightSamples heights{};
    heights.fill(777);
    SetHeights(flat, heights);
    const std::vector<std::uint8_t> picture = EncodeHeights(heights, HeightFormat::Png);
    QFile file(files.filePath(QStringLiteral("flat.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(picture.data()), static_cast<qint64>(picture.size()));
    // Closing flushes the written bytes; until then the picture might be incomplete on disk when
    // the import reads it.
    file.close();

    bool seen = false;
    SeenMessage message;
    bool seenMessage = false;
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
          AnswerMessage(&message, &seenMessage);
          TypeFileName(dialog, QStringLiteral("flat.png"));
          static_cast<QDialog*>(dialog)->accept();
        },
        &seen);
    action("mnuImportHeights")->trigger();
    QVERIFY(seen);
    QVERIFY(seenMessage);
    QCOMPARE(message.icon, QMessageBox::Information);
    // The samples are all 777, so lowest and highest are equal. Only the end of the text is
    // compared, which leaves its beginning open.
    QVERIFY(message.text.endsWith(QStringLiteral("(128 x 128, 16-bit grey PNG): lowest 777, highest 777.")));
    QVERIFY(window->editor().level() == flat);
    QCOMPARE(window->windowTitle(), QStringLiteral("LEVL0001.DAT* - Tellurin Symmetry Tool"));
    // A single undo must bring back the complete level. If the import were recorded in several
    // steps, the comparison would find part of the heights still changed.
    action("mnuUndo")->trigger();
    QVERIFY(window->editor().level() == opened);
  }

  void f5StartsTheNorthExport() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QString target = files.filePath(QStringLiteral("north.bmp"));
    SeenMessage message;
    bool seenDialog = false;
    bool seenMessage = false;
    WhenModal<QFileDialog>(
        [&](QFileDialog* dialog) {
          AnswerMessage(&message, &seenMessage);
          TypeFileName(dialog, target);
          static_cast<QDialog*>(dialog)->accept();  // what the dialog's own button does
        },
        &seenDialog);
    // The key press returns only after the dialog and the message have been answered, so the
    // results can be checked directly. No level is opened first: the export works on the empty
    // level too.
    QTest::keyClick(window.get(), Qt::Key_F5);
    QVERIFY(seenDialog);
    QVERIFY(seenMessage);
    const QString written = target;  // as typed
    QCOMPARE(message.text, written + QStringLiteral(" image saved"));
    // The picture is read back from the file. It has the full 384 pixels a side, and the bright
    // pixel at (50, 300) shows that the highlight of the source quarter is exported with it.
    QImage picture(written);
    QCOMPARE(picture.size(), QSize(384, 384));
    QCOMPARE(picture.pixelColor(50, 300), QColor(185, 206, 255));
  }

  void f1ReportsAMissingHelpFile() {
    // The test program's folder holds no help text.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    SeenMessage message;
    bool seen = false;
    // Armed before the key press, because the box opens during it. The text must hold the full
    // path next to the test program, and the third argument of QVERIFY2 below prints the real text
    // when it does not.
    AnswerMessage(&message, &seen);
    QTest::keyClick(window.get(), Qt::Key_F1);
    QVERIFY(seen);
    QVERIFY2(message.text.contains(QCoreApplication::applicationDirPath() + QStringLiteral("/Readme-Help.txt")),
             qPrintable(message.text));
    QCOMPARE(message.icon, QMessageBox::Warning);
  }

  void aboutBoxClosesWithEnterOrEsc_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("esc") << int(Qt::Key_Escape);
  }

  void aboutBoxClosesWithEnterOrEsc() {
    QFETCH(int, key);
    QString title;
    QString description;
    QString version;
    bool okIsDefault = false;
    // Starts as true, so the test fails if the handler never runs. The texts are read inside the
    // handler, while the dialog is certain to exist.
    bool stillOpen = true;
    bool seen = false;
    WhenModal<frmAbout>(
        [&](frmAbout* about) {
          title = about->windowTitle();
          version = about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
          description = about->findChild<QLabel*>(QStringLiteral("lblDescription"))->text();
          okIsDefault = about->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault();
          QTest::keyClick(about, static_cast<Qt::Key>(key));
          stillOpen = about->isVisible();
          // If the key did not close the dialog, it is closed here. Otherwise the trigger below
          // would not return and the test would hang instead of failing.
          if (stillOpen) about->reject();
        },
        &seen);
    action("mnuHelpAbout")->trigger();
    QVERIFY(seen);
    QVERIFY(!stillOpen);
    QCOMPARE(title, QStringLiteral("About Tellurin Symmetry Tool"));
    QCOMPARE(version, QStringLiteral("Version 1.5"));
    QCOMPARE(description,
             QStringLiteral("This tool converts Tellurin Level Data files into two or four-way symmetrical levels. "
                            "Note all land and objects not located in the replicated sector of the map will be lost."));
    QVERIFY(okIsDefault);
  }

  void aboutBoxShowsAllItsText() {
    // Shown without being modal, so the test can look at it directly. As a local it is destroyed
    // at the end of the function, before cleanup() closes its parent window.
    frmAbout about(window.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(391, 205));
    auto* description = about.findChild<QLabel*>(QStringLiteral("lblDescription"));
    // heightForWidth() is the height the wrapped text needs at the label's present width. A label
    // lower than that would cut off its last lines.
    QVERIFY(description->height() >= description->heightForWidth(description->width()));
    QVERIFY(!about.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
    QVERIFY(about.findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text().contains(QStringLiteral("2026")));
  }

  void closingStoresThePlacement() {
    window->close();
    const QStringList keys = storedSettings();
    QCOMPARE(keys.size(), 6);  // the place, whether maximized, the zoom
    QSettings settings(QSettings::UserScope, QString::fromLatin1(kAppTitle));
    settings.beginGroup(QStringLiteral("Settings"));
    // The place is stored as pixels times 15, measured with the window frame: a frame 805 pixels
    // wide is stored as "12075". The window object outlives close(), so its geometry can still be
    // read for the comparison.
    QCOMPARE(settings.value(QStringLiteral("MainWidth")).toString(),
             QString::number(window->frameGeometry().width() * 15));
    QCOMPARE(settings.value(QStringLiteral("MainHeight")).toString(),
             QString::number(window->frameGeometry().height() * 15));
    QCOMPARE(settings.value(QStringLiteral("MainLeft")).toString(), QString::number(window->frameGeometry().x() * 15));
  }

  void closingWhileMinimizedStoresNothing() {
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    window->close();
    // Only the placement is left out, as a minimized window has no useful place to come back to;
    // the zoom is still written.
    QCOMPARE(storedSettings(), QStringList{QStringLiteral("Zoom")});
  }

  void dropAcceptsOneLevelFile_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");
    // The same path is built again in the test, which creates the file there for each row and
    // deletes it afterwards. The two expressions must stay alike, or the first row would name a
    // file that does not exist.
    const QString level = QDir(QDir::tempPath()).filePath(QStringLiteral("drop-LEVL0009.DAT"));
    QTest::newRow("one file") << QList<QUrl>{QUrl::fromLocalFile(level)} << true;
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(level), QUrl::fromLocalFile(level)} << false;
    QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(QDir::tempPath())} << false;
    QTest::newRow("missing file") << QList<QUrl>{QUrl::fromLocalFile(level + QStringLiteral(".gone"))} << false;
    QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/LEVL0001.DAT"))} << false;
    QTest::newRow("no address") << QList<QUrl>{} << false;
  }

  void dropAcceptsOneLevelFile() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, accepted);
    const QString level = QDir(QDir::tempPath()).filePath(QStringLiteral("drop-LEVL0009.DAT"));
    QVERIFY(SaveLevelFile(level.toStdString(), SampleLevel()).ok);

    QMimeData data;
    // The row without addresses carries a level's name as plain text instead, to show that text
    // which looks like a file name is not enough.
    if (urls.isEmpty()) {
      data.setText(QStringLiteral("LEVL0001.DAT"));
    } else {
      data.setUrls(urls);
    }
    QDragEnterEvent enter(QPoint(400, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);

    // The drop is sent even when the drag was refused, which a real drag would not do. The drop
    // handler must therefore turn down the data by itself, and levelPath() stays empty in the
    // refused rows.
    QDropEvent drop(QPointF(400, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    QCOMPARE(QString::fromStdString(window->editor().levelPath()), accepted ? level : QString());
    QFile::remove(level);
  }

  // Each row gives a pixel inside the picture and the text for it. North (31, 353) is column 31 /
  // 3 = 10 and row (383 - 353) / 3 = 10, and it lies on the object's mark, so the cell line is
  // followed by an object line.
  void tooltipReadsTheCellAndObjectUnderTheCursor_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("text");
    // The sample's blue object stands at (20, 20): its mark covers (30, 352)..(33, 355).
    QTest::newRow("north, on the object")
        << "Picture1" << QPoint(31, 353) << "Row 10, column 10, height 500\nObject 1: type 2, subtype 1, blue";
    QTest::newRow("north, bottom-left cell") << "Picture1" << QPoint(0, 383) << "Row 0, column 0, height 0";
    // The south view shows the north view with its quadrants exchanged.
    QTest::newRow("south, on the object") << "Picture2" << QPoint(31 + 192, 353 - 192)
                                          << "Row 10, column 10, height 500\nObject 1: type 2, subtype 1, blue";
    // Adding 192 to both coordinates turns (191, 191) into north (383, 383), the bottom-right
    // corner: row 0, column 127. One pixel further right or down would cross into another
    // quadrant.
    QTest::newRow("south, middle") << "Picture2" << QPoint(191, 191) << "Row 0, column 127, height 0";
  }

  void tooltipReadsTheCellAndObjectUnderTheCursor() {
    QFETCH(QString, picture);
    QFETCH(QPoint, pixel);
    QFETCH(QString, text);
    openSample();
    const LevelImage before = window->editor().level();
    // The event goes to the viewport because the pixels count from the picture's corner; the box
    // around it has a frame that would shift them.
    QWidget* box = find<PictureBox>(picture.toLatin1().constData())->viewport();
    const QPoint at = pixel;
    QHelpEvent help(QEvent::ToolTip, at, box->mapToGlobal(at));
    QCoreApplication::sendEvent(box, &help);
    QTRY_COMPARE(QToolTip::text(), text);
    QVERIFY(window->editor().level() == before);
  }

  // A FIFO in place of the settings file: the window starts with the default
  // settings and writes none, instead of waiting for a writer that never comes.
  void aSettingsFileThatIsNoFileIsLeftAlone() {
    // The window from init() is closed first, so it cannot write its settings to the path once the
    // FIFO is there. The old file is then removed because mkfifo() fails if the name exists.
    closeWindow();
    const QString path = QDir(settingsDir.path()).filePath(QString::fromLatin1(tellurin::kAppTitle) + ".conf");
    QFile::remove(path);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and here
    // nobody does. The alarm set next ends the process by signal after 120 seconds if that
    // happens; alarm(0) calls it off once the window has closed.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ::alarm(120);  // a window blocked on the FIFO ends the test, not the whole run's time
    window = std::make_unique<tellurin::frmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->close();  // stores the placement: not into the FIFO
    ::alarm(0);
    const QFileInfo fifo(path);
    // Both parts are needed: the path must still exist and must still not be a regular file, which
    // shows that the window did not replace the FIFO with a new settings file.
    QVERIFY(fifo.exists() && !fifo.isFile());
    // Removed so that the next test can have an ordinary settings file at this path again.
    QFile::remove(path);
  }

  // Last: ending the program at once also ends any event loop started after it.
  void exitEndsWithoutStoring() {
    action("mnuFileExit")->trigger();
    QVERIFY(!window->isVisible());
    window->close();  // whatever closes the window afterwards, nothing is stored
    // Destroying the window before the settings are read brings its destructor into the check as
    // well. cleanup() still runs afterwards, with the window pointer already null.
    window.reset();
    QVERIFY(storedSettings().isEmpty());
  }
};

}  // namespace

// Supplies main(), which creates the application object and runs the slots above. The .moc file
// after it is needed because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(FrmMainTest)
#include "FrmMainSmokeTest.moc"
