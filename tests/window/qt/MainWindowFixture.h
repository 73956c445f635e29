#pragma once

// The fixture the tests of the real main window share: a fresh window for
// each test, a scratch folder for levels, and a settings store of its own.
// A test class derives from QObject and this, and calls startTestCase,
// openWindow and closeWindow from its initTestCase, init and cleanup slots.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "level/LevelFile.h"
#include "window/Editor.h"
#include "window/qt/PictureBox.h"
#include "window/qt/frmMain.h"
#include "WindowTestHelpers.h"

namespace window_test {

class MainWindowFixture {
 protected:
  QTemporaryDir settingsDir;
  QTemporaryDir files;
  std::unique_ptr<tellurin::frmMain> window;

  // ---- For the slots ----
  bool startTestCase() {
    if (!settingsDir.isValid() || !files.isValid()) return false;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    return true;
  }
  bool openWindow() {
    clearSettings();
    window = std::make_unique<tellurin::frmMain>();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
  }
  void closeWindow() { window.reset(); }

  // ---- For the tests ----
  template <typename T>
  T* find(const char* name) {
    return FindNamed<T>(window.get(), name);
  }
  QAction* action(const char* name) { return find<QAction>(name); }
  QString label(const char* name) { return find<QLabel>(name)->text(); }
  QImage north() { return find<tellurin::PictureBox>("Picture1")->image(); }

  QString writeLevel(const QString& name, const tellurin::LevelImage& level = SampleLevel()) {
    const QString path = files.filePath(name);
    const tellurin::FileResult written = tellurin::SaveLevelFile(path.toStdString(), level);
    if (!written.ok) qWarning("cannot write %s: %s", qPrintable(path), written.reason.c_str());
    return path;
  }
  // Writes the sample level as LEVL0001.DAT and opens it; its path.
  QString openSample() {
    const QString path = writeLevel(QStringLiteral("LEVL0001.DAT"));
    window->editor().OpenPath(path.toStdString());
    return path;
  }

  bool activate() {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }
  QString focused() const {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
  }

  QStringList storedSettings() {
    QSettings settings(QSettings::UserScope, QString::fromLatin1(tellurin::kAppTitle));
    settings.beginGroup(QStringLiteral("Settings"));
    return settings.childKeys();
  }
  void clearSettings() {
    QSettings settings(QSettings::UserScope, QString::fromLatin1(tellurin::kAppTitle));
    settings.clear();
    settings.sync();
  }
  bool picturesShowTheEditorsViews() {
    return find<tellurin::PictureBox>("Picture1")->image() ==
               tellurin::RasterToImage(window->editor().northPicture()) &&
           find<tellurin::PictureBox>("Picture2")->image() == tellurin::RasterToImage(window->editor().southPicture());
  }
};

}  // namespace window_test
