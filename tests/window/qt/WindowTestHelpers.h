#pragma once

// Helpers for the tests of the real main window, offscreen: answering modal
// dialogs from inside their event loops, and a small sample level.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "level/LevelImage.h"
#include "window/Editor.h"

namespace window_test {

// The child of `parent` with this object name, or null with a warning that names it.
template <typename T>
T* FindNamed(QObject* parent, const char* name) {
  auto* found = parent->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) qWarning("no %s named %s", T::staticMetaObject.className(), name);
  return found;
}

// Calls `handle` with the next modal widget of type T, from inside its event
// loop. The handler must close the dialog; `seen` tells whether it showed.
template <typename T>
inline void WhenModal(std::function<void(T*)> handle, bool* seen) {
  *seen = false;
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, handle, seen, ticks] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (++*ticks > 500) {  // nothing showed within five seconds
        timer->stop();
        timer->deleteLater();
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    *seen = true;
    handle(dialog);
  });
  timer->start(10);
}

// Types a name into a file dialog, as the user does before pressing its button.
inline void TypeFileName(QFileDialog* dialog, const QString& name) {
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (edit != nullptr) edit->setText(name);
}

struct SeenMessage {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

// Answers the next message box with OK and reports what it said.
inline void AnswerMessage(SeenMessage* out, bool* seen) {
  WhenModal<QMessageBox>(
      [out](QMessageBox* box) {
        out->text = box->text();
        out->title = box->windowTitle();
        out->icon = box->icon();
        out->buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
      },
      seen);
}

// A level with one raised cell in the bottom-left quarter, one in the top
// right, and a blue object in the bottom-left quarter.
// The zooms the tests that drag on a view run at: the standard view, and one
// whose picture is larger than its box.
inline void TwoZooms() {
  QTest::addColumn<int>("k");
  QTest::newRow("3 pixels a cell") << 3;
  QTest::newRow("8 pixels a cell") << 8;
}

inline void ZoomTo(tellurin::Editor& editor, int k) {
  while (editor.zoom().cellPixels() < k) editor.ZoomIn();
  while (editor.zoom().cellPixels() > k) editor.ZoomOut();
}

inline tellurin::LevelImage SampleLevel() {
  tellurin::LevelImage level;
  level.setHeight(10, 10, 500);
  level.setHeight(100, 100, 900);
  auto object = level.slot(0);
  object.bytes()[0] = 1;
  object.bytes()[1] = 2;  // a kind with a facing
  object.setOwner(tellurin::kOwnerBlue);
  object.setPosX(20);
  object.setPosY(20);
  return level;
}

}  // namespace window_test
