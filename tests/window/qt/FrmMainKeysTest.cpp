// The main window from the keyboard, offscreen: the File menu's keys, the Tab
// order, the access keys, the step box's look; the help window; and where a
// second window of the program opens.

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "CommandEffects.h"
#include "MainWindowFixture.h"
#include "level/LevelFile.h"
#include "window/Editor.h"
#include "window/qt/MainWidgets.h"
#include "window/qt/QtToolkit.h"
#include "window/qt/WindowCascade.h"
#include "window/qt/frmMain.h"

using namespace tellurin;
using namespace window_test;

namespace {

class FrmMainKeysTest : public QObject, MainWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(startTestCase()); }
  void init() { QVERIFY(openWindow()); }
  void cleanup() { closeWindow(); }

  // ---- File menu keys ----

  void ctrlOShowsTheOpenDialog() {
    QVERIFY(activate());
    QString title;
    bool seen = false;
    WhenModal<QFileDialog>(
        [&title](QFileDialog* dialog) {
          title = dialog->windowTitle();
          dialog->reject();
        },
        &seen);
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Open"));
  }

  void ctrlSSavesTheOpenLevel() {
    const QString path = openSample();
    QVERIFY(activate());
    SeenMessage message;
    bool seen = false;
    AnswerMessage(&message, &seen);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(message.text, path + QStringLiteral(" saved"));
  }

  void ctrlShiftSShowsTheSaveAsDialog() {
    openSample();
    QVERIFY(activate());
    bool seen = false;
    bool saving = false;
    WhenModal<QFileDialog>(
        [&saving](QFileDialog* dialog) {
          saving = dialog->acceptMode() == QFileDialog::AcceptSave;
          dialog->reject();
        },
        &seen);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(seen);
    QVERIFY(saving);
  }

  // ---- Tab order and access keys ----

  void tabVisitsTheControlsInReadingOrder() {
    QVERIFY(activate());
    find<QRadioButton>("optAxis_2")->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), QStringLiteral("optAxis_2"));
    // One stop for each option group, on its selected button.
    const QStringList expected{"optAxis_2",     "optBlue_1",        "optRed_2",    "optYellow_3", "optGreen_0",
                               "chkMirrorLand", "chkMirrorObjects", "cmdSymmetry", "cmdRotate",   "MoveUp",
                               "MoveLeft",      "MoveRight",        "MoveDown",    "HScroll1",    "optAxis_2"};
    QStringList visited{focused()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << focused();
    }
    QCOMPARE(visited, expected);

    // Backwards the same way.
    QStringList back{focused()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      back << focused();
    }
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, expected);
  }

  // The step bar, reached with Tab, shows that it has the focus.
  void stepBarShowsItsFocus() {
    QVERIFY(activate());
    auto* bar = find<QScrollBar>("HScroll1");
    find<QPushButton>("MoveDown")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!bar->hasFocus());
    const QImage without = bar->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(bar->grab().toImage() != without);
  }

  void enteringAGroupLandsOnItsSelectedButton() {
    QVERIFY(activate());
    // Chosen with the arrow keys inside the group...
    find<QRadioButton>("optAxis_2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(window->editor().symmetryType(), 3);
    QCOMPARE(focused(), QStringLiteral("optAxis_3"));
    // ... or with the mouse, in another group.
    QTest::mouseClick(find<QRadioButton>("optYellow_0"), Qt::LeftButton);
    QCOMPARE(int(window->editor().symmetryChoices().owners[2]), 0);

    find<QCheckBox>("chkMirrorLand")->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), QStringLiteral("chkMirrorLand"));
    const QStringList expected{"optGreen_0", "optYellow_0", "optRed_2", "optBlue_1", "optAxis_3"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      visited << focused();
    }
    QCOMPARE(visited, expected);
  }

  void theStepBarTakesTheArrowKeys() {
    QVERIFY(activate());
    auto* bar = find<QScrollBar>("HScroll1");
    bar->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(window->editor().stepPosition(), 5);
    QCOMPARE(find<QLineEdit>("txtRotate")->text(), QStringLiteral("1/4"));
  }

  void theStepBoxLooksReadOnlyAndTabPassesItBy() {
    auto* step = find<QLineEdit>("txtRotate");
    QCOMPARE(step->palette().color(QPalette::Base), step->palette().color(QPalette::Window));
    QVERIFY(!(step->focusPolicy() & Qt::TabFocus));
  }

  void accessKeysPressTheMainButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("mirror") << "cmdSymmetry" << int(Qt::Key_M);
    QTest::newRow("rotate") << "cmdRotate" << int(Qt::Key_R);
    QTest::newRow("up") << "MoveUp" << int(Qt::Key_U);
    QTest::newRow("left") << "MoveLeft" << int(Qt::Key_L);
    QTest::newRow("right") << "MoveRight" << int(Qt::Key_G);
    QTest::newRow("down") << "MoveDown" << int(Qt::Key_D);
  }

  void accessKeysPressTheMainButtons() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QVERIFY(activate());
    auto* pressed = window->findChild<QPushButton*>(button);
    QVERIFY(pressed != nullptr);
    QSignalSpy clicks(pressed, &QPushButton::clicked);
    QTest::keyClick(window.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1);  // the button shows itself pressed a moment first
    // Each key belongs to one button only.
    for (QPushButton* other : window->findChildren<QPushButton*>()) {
      if (other != pressed) QVERIFY2(other->shortcut() != pressed->shortcut(), qPrintable(other->objectName()));
    }
  }

  void theSaveChangesQuestionHasAccessKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("save") << int(Qt::Key_S) << int(Answer::Save);
    QTest::newRow("discard") << int(Qt::Key_D) << int(Answer::Discard);
  }

  void theSaveChangesQuestionHasAccessKeys() {
    QFETCH(int, key);
    QFETCH(int, answer);
    QMainWindow owner;
    const MainWidgets none;
    FileWatch unused([] {});
    QtToolkit toolkit(owner, none, unused);
    bool seen = false;
    WhenModal<QMessageBox>(
        [key](QMessageBox* box) {
          // An access key works in the active window only.
          box->activateWindow();
          if (!QTest::qWaitForWindowActive(box)) qWarning("the question never became active");
          QTest::keyClick(box, static_cast<Qt::Key>(key), Qt::AltModifier);
          // The button shows itself pressed a moment first. A key that missed
          // answers Cancel, so the test fails instead of waiting for ever.
          if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 3000)) box->button(QMessageBox::Cancel)->click();
        },
        &seen);
    const Answer given = toolkit.Ask(Question::SaveChanges, "Save the changes?", "Tellurin Symmetry Tool");
    QVERIFY(seen);
    QCOMPARE(int(given), answer);
  }

  // ---- The help window ----

  void helpWindowShowsTheTextAndFindsWithCtrlF() {
    QMainWindow owner;
    owner.show();
    const MainWidgets none;
    FileWatch unused([] {});
    QtToolkit toolkit(owner, none, unused);
    QString text = QStringLiteral("Tellurin Symmetry Tool\nRotate 90\u00B0 Clockwise\n");
    for (int line = 0; line < 60; ++line) text += QStringLiteral("filler line %1\n").arg(line);
    text += QStringLiteral("the needle here\nand another needle\n");
    toolkit.ShowHelpText("Tellurin Symmetry Tool Help", text.toStdString());

    auto* help = owner.findChild<QWidget*>(QStringLiteral("helpWindow"));
    QVERIFY(help != nullptr);
    QVERIFY(help->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowTitle(), QStringLiteral("Tellurin Symmetry Tool Help"));
    auto* shown = help->findChild<QPlainTextEdit*>(QStringLiteral("helpText"));
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->toPlainText(), text);
    QVERIFY(shown->isReadOnly());
    // Columns line up when every character is as wide as every other (some
    // monospaced faces do not say they are fixed pitch, so that is not asked).
    const QFontMetrics metrics(shown->font());
    for (const QChar c : QStringLiteral("iW.m|_0"))
      QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('M')));
    QCOMPARE(shown->lineWrapMode(), QPlainTextEdit::NoWrap);

    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    shown->setFocus();
    QTest::keyClicks(shown, QStringLiteral("typed"));
    QCOMPARE(shown->toPlainText(), text);

    auto* findBox = help->findChild<QLineEdit*>(QStringLiteral("helpFind"));
    QVERIFY(findBox != nullptr);
    QVERIFY(!findBox->isVisible());
    QTest::keyClick(shown, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(findBox->isVisible());
    QTRY_VERIFY(findBox->hasFocus());
    QTest::keyClicks(findBox, QStringLiteral("needle"));
    QCOMPARE(shown->textCursor().selectedText(), QStringLiteral("needle"));
    const int first = shown->textCursor().blockNumber();
    QCOMPARE(shown->textCursor().block().text(), QStringLiteral("the needle here"));
    // Enter finds the next one, and then goes round to the first again.
    QTest::keyClick(findBox, Qt::Key_Return);
    QCOMPARE(shown->textCursor().block().text(), QStringLiteral("and another needle"));
    QTest::keyClick(findBox, Qt::Key_Return);
    QCOMPARE(shown->textCursor().blockNumber(), first);
    // Shift+Enter goes back, round the start.
    QTest::keyClick(findBox, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(shown->textCursor().block().text(), QStringLiteral("and another needle"));
    // Found without regard to case; a missing word says so and moves nothing.
    findBox->clear();
    QTest::keyClicks(findBox, QStringLiteral("CLOCKWISE"));
    QCOMPARE(shown->textCursor().block().text(), QStringLiteral("Rotate 90\u00B0 Clockwise"));
    findBox->clear();
    QTest::keyClicks(findBox, QStringLiteral("qqq"));
    QCOMPARE(shown->textCursor().block().text(), QStringLiteral("Rotate 90\u00B0 Clockwise"));
    QCOMPARE(help->findChild<QLabel*>(QStringLiteral("helpFindStatus"))->text(), QStringLiteral("Not found"));
    // Esc closes the find box, not the window.
    QTest::keyClick(findBox, Qt::Key_Escape);
    QVERIFY(!findBox->isVisible());
    QVERIFY(help->isVisible());

    // Help again shows the same window, not a second one.
    toolkit.ShowHelpText("Tellurin Symmetry Tool Help", text.toStdString());
    QCOMPARE(owner.findChildren<QWidget*>(QStringLiteral("helpWindow")).size(), 1);

    // Esc in the text closes the window.
    QPointer<QWidget> open = help;
    shown->setFocus();
    QTest::keyClick(shown, Qt::Key_Escape);
    QTRY_VERIFY(open.isNull() || !open->isVisible());
  }

  // ---- A second window ----

  void eachRunningProgramTakesTheLowestFreePlace() {
    QTemporaryDir locks;
    QVERIFY(locks.isValid());
    auto first = std::make_unique<WindowCascade>(locks.path());
    auto second = std::make_unique<WindowCascade>(locks.path());
    WindowCascade third(locks.path());
    QCOMPARE(first->slot(), 0);
    QCOMPARE(second->slot(), 1);
    QCOMPARE(third.slot(), 2);
    QCOMPARE(third.offset(), QPoint(2 * WindowCascade::kStepPixels, 2 * WindowCascade::kStepPixels));
    second.reset();
    QCOMPARE(WindowCascade(locks.path()).slot(), 1);
    // A program that has run for hours still holds its place.
    for (const QFileInfo& lock : QDir(locks.path()).entryInfoList(QDir::Files)) {
      QFile file(lock.filePath());
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 3600), QFileDevice::FileModificationTime));
    }
    QCOMPARE(WindowCascade(locks.path()).slot(), 1);
    QCOMPARE(first->slot(), 0);
  }

  void aCascadedWindowStaysOnTheScreen_data() {
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("first window") << QRect(500, 200, 820, 700) << QPoint(0, 0) << QRect(500, 200, 820, 700);
    QTest::newRow("second window") << QRect(500, 200, 820, 700) << QPoint(32, 32) << QRect(532, 232, 820, 700);
    QTest::newRow("near the edge") << QRect(1090, 370, 820, 700) << QPoint(32, 32) << QRect(1100, 380, 820, 700);
    QTest::newRow("larger than the screen")
        << QRect(-10, -10, 1940, 1100) << QPoint(32, 32) << QRect(-10, -10, 1940, 1100);
  }

  void aCascadedWindowStaysOnTheScreen() {
    QFETCH(QRect, place);
    QFETCH(QPoint, offset);
    QFETCH(QRect, expected);
    QCOMPARE(Cascaded(place, offset, QRect(0, 0, 1920, 1080)), expected);
  }

  // ---- Every command, from its menu item, its shortcut or its button ----
  // Last, and File > Exit the last of them: ending the program at once also
  // ends any event loop started after it, a modal dialog's too.

  void everyCommandReachesTheEditor_data() {
    QTest::addColumn<int>("number");
    for (const CommandRow& row : CommandRows())
      if (row.id != Command::Exit) QTest::newRow(row.name) << static_cast<int>(row.id);
    QTest::newRow(RowOf(Command::Exit).name) << static_cast<int>(Command::Exit);
  }

  void everyCommandReachesTheEditor() {
    QFETCH(int, number);
    const auto command = static_cast<Command>(number);
    const CommandRow& row = RowOf(command);
    if (row.menu != Menu::None) {
      QAction* item = action(row.name);
      QVERIFY(item != nullptr);
      if (!row.captionFromEditor) QCOMPARE(item->text(), QString::fromUtf8(row.caption));
      QCOMPARE(item->shortcut(), QKeySequence(QString::fromUtf8(row.shortcut)));
      QCOMPARE(item->isCheckable(), row.checkable);
    }

    // An unchanged level with a file: Undo, Save and Save As are on, and no
    // question about unsaved changes comes before a command's own dialog.
    const QString path = openSample();
    Editor& editor = window->editor();
    QVERIFY(tellurin::testing::PrepareFor(command, editor));
    // The help text does not lie beside the test program: the message that says so.
    const QString modalTitle = command == Command::Help
                                   ? QStringLiteral("Tellurin Symmetry Tool")
                                   : QString::fromStdString(tellurin::testing::ModalTitle(command).value_or(""));
    auto ran = tellurin::testing::Effects(editor, path.toStdString());
    ran[Command::Exit] = [this] { return !window->isVisible(); };

    bool seen = false;
    QString seenTitle;
    if (!modalTitle.isEmpty()) {
      WhenModal<QDialog>(
          [&seenTitle](QDialog* dialog) {
            seenTitle = dialog->windowTitle();
            dialog->done(QDialog::Rejected);
          },
          &seen);
    }
    // As the user reaches it: its shortcut, else its menu item, else its button.
    QVERIFY(activate());
    if (*row.shortcut != '\0') {
      QTest::keySequence(window.get(), QKeySequence(QString::fromUtf8(row.shortcut)));
    } else if (row.menu != Menu::None) {
      action(row.name)->trigger();
    } else {
      bool clicked = false;
      for (const ControlRow& control : MainControlRows())
        if (control.command == command) {
          QTest::mouseClick(find<QPushButton>(control.name), Qt::LeftButton);
          clicked = true;
        }
      // The Object panel's buttons.
      if (!clicked) QTest::mouseClick(find<QPushButton>(row.name), Qt::LeftButton);
    }
    if (!modalTitle.isEmpty()) {
      QTRY_VERIFY(seen);
      QCOMPARE(seenTitle, modalTitle);
    } else {
      QVERIFY2(ran.count(command) == 1, row.name);
      QTRY_VERIFY(ran.at(command)());
      QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
  }
};

}  // namespace

QTEST_MAIN(FrmMainKeysTest)
#include "FrmMainKeysTest.moc"
