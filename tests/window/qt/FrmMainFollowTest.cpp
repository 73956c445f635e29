// The Qt window following the level's file on disk, offscreen, with real
// files and Qt's file watcher: another program writes the level in place,
// renames a new file over it, deletes it or renames its folder.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "level/LevelFile.h"

using namespace tellurin;
using namespace window_test;

namespace {

// Checks that the main window keeps up with its level file while another program changes it. The
// helpers build a level that differs from the sample in one cell and put it on disk, either by
// overwriting the file or by renaming a new one over it. Each test opens a level, disturbs the
// file, then lets the event loop run until the editor's level, the north label or a question box
// shows the reaction. Levels raised at different cells keep a wait from being met by an earlier
// write.
LevelImage Raised(int row, int column) {
  LevelImage level = SampleLevel();
  level.setHeight(row, column, 2000);
  return level;
}

void WriteInPlace(const QString& path, const LevelImage& level) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(level.bytes().data()), static_cast<std::streamsize>(level.bytes().size()));
}

// The temporary file lies in the same folder, so the rename swaps a finished file into place.
// std::filesystem::rename replaces an existing target, which QFile::rename refuses to do.
void RenameOver(const QString& path, const LevelImage& level) {
  const QString temp = path + QStringLiteral(".part");
  WriteInPlace(temp, level);
  std::filesystem::rename(temp.toStdString(), path.toStdString());
}

}  // namespace

// QObject must stay the first base class, as moc requires. Qt Test runs init and cleanup around
// each test, so each one gets its own window.
class FrmMainFollowTest : public QObject, MainWindowFixture {
  Q_OBJECT

  const Editor& editor() { return window->editor(); }
  // The north label's whole text: its tooltip when the label shows it cut short.
  QString northSaid() {
    auto* north = find<QLabel>("Label2");
    return north->toolTip().isEmpty() ? north->text() : north->toolTip();
  }

 private slots:
  void initTestCase() { QVERIFY(startTestCase()); }
  void init() { QVERIFY(openWindow()); }
  void cleanup() { closeWindow(); }

  void reloadsWhatAnotherProgramWrote() {
    const QString path = openSample();
    QVERIFY(action("mnuFollowFile")->isChecked());
    const LevelImage inPlace = Raised(50, 50);
    WriteInPlace(path, inPlace);
    QTRY_VERIFY_WITH_TIMEOUT(editor().level() == inPlace, 3000);
    QCOMPARE(northSaid(), QStringLiteral("North Pole View (300 %): LEVL0001.DAT changed on disk and was reloaded"));
    QCOMPARE(window->windowTitle(), QStringLiteral("LEVL0001.DAT - Tellurin Symmetry Tool"));

    // Saved through a temporary file: the watch goes on with the new file.
    for (int round = 0; round < 2; ++round) {
      const LevelImage renamed = Raised(60 + round, 70);
      RenameOver(path, renamed);
      QTRY_VERIFY_WITH_TIMEOUT(editor().level() == renamed, 3000);
    }
    QCOMPARE(editor().checkpoints().lastCheckpointType(), std::string("Reload from disk"));

    // The views show the level on disk.
    const QImage before = north();
    const LevelImage last = Raised(100, 20);
    WriteInPlace(path, last);
    QTRY_VERIFY_WITH_TIMEOUT(editor().level() == last, 3000);
    // Waited for separately, since the picture may be redrawn later than the level changes.
    QTRY_VERIFY_WITH_TIMEOUT(north() != before, 3000);
  }

  void saysWhenTheFileOrItsFolderIsGone() {
    QVERIFY(QDir(files.path()).mkdir(QStringLiteral("pack")));
    const QString path = writeLevel(QStringLiteral("pack/LEVL0001.DAT"));
    window->editor().OpenPath(path.toStdString());
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE_WITH_TIMEOUT(
        northSaid(), QStringLiteral("North Pole View (300 %): LEVL0001.DAT is no longer on disk; Save writes it again"),
        3000);
    // Losing the file leaves the level in memory as it was.
    QCOMPARE(editor().level(), SampleLevel());

    // Back again, then its folder renamed.
    const LevelImage back = Raised(5, 5);
    // The stream creates the missing file again, so this also checks that a path once gone is
    // still followed.
    WriteInPlace(path, back);
    QTRY_VERIFY_WITH_TIMEOUT(editor().level() == back, 3000);
    // The file itself is untouched here; only the path to it stops working.
    QVERIFY(QDir(files.path()).rename(QStringLiteral("pack"), QStringLiteral("pack2")));
    QTRY_COMPARE_WITH_TIMEOUT(
        northSaid(), QStringLiteral("North Pole View (300 %): LEVL0001.DAT is no longer on disk; Save writes it again"),
        3000);
  }

  void asksWhenThereAreUnsavedChanges() {
    const QString path = openSample();
    // The move makes the editor's level differ from the file, so a reload would lose work.
    window->editor().Move(MoveDirection::Up);
    const LevelImage edited = editor().level();
    QString asked;
    bool seen = false;
    // Set up before the write, because the modal box holds up the test until something answers it.
    WhenModal<QMessageBox>(
        [&asked](QMessageBox* box) {
          asked = box->text();
          for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("&Keep Mine")) button->click();
        },
        &seen);
    WriteInPlace(path, Raised(1, 1));
    QTRY_VERIFY_WITH_TIMEOUT(seen, 3000);
    QCOMPARE(asked, QStringLiteral("LEVL0001.DAT was changed by another program. Reload it (your changes here are "
                                   "lost) or keep your version?"));
    QCOMPARE(editor().level(), edited);

    // Another write, then Reload.
    const LevelImage theirs = Raised(2, 2);
    WhenModal<QMessageBox>(
        [](QMessageBox* box) {
          for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("&Reload")) button->click();
        },
        &seen);
    WriteInPlace(path, theirs);
    QTRY_VERIFY_WITH_TIMEOUT(editor().level() == theirs, 3000);
    QVERIFY(seen);
  }

  void followingSwitchedOffWatchesNothing() {
    const QString path = openSample();
    action("mnuFollowFile")->trigger();
    QVERIFY(!action("mnuFollowFile")->isChecked());
    WriteInPlace(path, Raised(9, 9));
    // Nothing is expected to happen, so there is no condition to wait for, only a fixed time in
    // which a reload could show itself.
    QTest::qWait(800);
    QCOMPARE(editor().level(), SampleLevel());
    QVERIFY(storedSettings().contains(QStringLiteral("FollowFileOnDisk")));
  }
};

QTEST_MAIN(FrmMainFollowTest)
#include "FrmMainFollowTest.moc"
