#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tellurin {

// The help text in a window of its own: read-only, in a fixed-width face so
// its columns line up, with a find box that Ctrl+F opens. Enter and F3 find
// the next match, Shift+Enter and Shift+F3 the one before; the search wraps
// around the text. Esc in the find box closes the box, elsewhere the window.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* owner);

  void setHelpText(const QString& title, const QString& text);

  // Finds the text after (or before) the cursor, wrapping around; false when
  // it is nowhere in the help text.
  bool find(const QString& what, bool backwards = false);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void openFindBox();
  void closeFindBox();
  void findTyped(bool backwards);

  QPlainTextEdit* text_ = nullptr;
  QWidget* findBar_ = nullptr;
  QLineEdit* findBox_ = nullptr;
  QLabel* findStatus_ = nullptr;
};

}  // namespace tellurin
