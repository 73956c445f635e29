/*
 * Shows read-only help text with a find bar that is hidden until asked for. Typing, the two
 * buttons, the shortcuts and Enter in the find box all end in findTyped, which passes the box's
 * text to find and shows the outcome beside it. The text's own selection is the only record of
 * where the search stands, so a selection the user makes also moves the starting point.
 */
#include "window/qt/HelpWindow.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>
#include <functional>
#include <string_view>

#include "window/TextSearch.h"

namespace tellurin {
namespace {

// Keys of the find box: Enter finds on (Shift+Enter back), Esc closes the box.
class FindBoxKeys : public QObject {
 public:
  FindBoxKeys(QObject* parent, std::function<void(bool)> findNext, std::function<void()> close)
      : QObject(parent), findNext_(std::move(findNext)), close_(std::move(close)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        findNext_(key->modifiers().testFlag(Qt::ShiftModifier));
        // Returning true keeps the key from the line edit and from the window behind it. Without
        // this, Esc in the find box could travel on to keyPressEvent and close the whole window.
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        close_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool)> findNext_;
  std::function<void()> close_;
};

// Room for the text's 80 columns and 40 lines, within the screen.
QSize ReadingSize(const QPlainTextEdit* text) {
  const QFontMetrics metrics(text->font());
  // With an "M" 8 px wide and lines of 16 px, this gives 656 + 24 px plus the scroll bar in width,
  // and 700 px in height.
  QSize size(metrics.horizontalAdvance(QLatin1Char('M')) * 82 + text->verticalScrollBar()->sizeHint().width() + 24,
             metrics.lineSpacing() * 40 + 60);
  // At most nine tenths of the usable screen: where 768 px are free in height, 700 is cut to 691.
  if (const QScreen* screen = text->screen()) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  return size;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("helpWindow"));
  // Closing destroys the window and its children, so a plain pointer to it must not be used
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("helpText"));
  text_->setReadOnly(true);
  // Selectable and searchable with mouse and keys, never editable.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  findBar_ = new QWidget(this);
  findBar_->setObjectName(QStringLiteral("helpFindBar"));
  auto* findLabel = new QLabel(QStringLiteral("&Find:"), findBar_);
  findBox_ = new QLineEdit(findBar_);
  findBox_->setObjectName(QStringLiteral("helpFind"));
  findBox_->setClearButtonEnabled(true);
  findLabel->setBuddy(findBox_);
  auto* previous = new QPushButton(QStringLiteral("&Previous"), findBar_);
  auto* next = new QPushButton(QStringLiteral("&Next"), findBar_);
  for (QPushButton* button : {previous, next}) button->setAutoDefault(false);
  findStatus_ = new QLabel(findBar_);
  findStatus_->setObjectName(QStringLiteral("helpFindStatus"));
  auto* bar = new QHBoxLayout(findBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(findLabel);
  bar->addWidget(findBox_, 1);
  bar->addWidget(previous);
  bar->addWidget(next);
  bar->addWidget(findStatus_);
  findBar_->hide();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->addWidget(text_, 1);
  column->addWidget(findBar_);

  // The filter is a child of the find box and goes with it, so the captured window pointer is not
  // used after the window is gone.
  findBox_->installEventFilter(new FindBoxKeys(
      findBox_, [this](bool backwards) { findTyped(backwards); }, [this] { closeFindBox(); }));
  // Typing searches from where the last match began, so the match grows with the word.
  connect(findBox_, &QLineEdit::textEdited, this, [this] {
    QTextCursor cursor = text_->textCursor();
    // Drops the selection but keeps its start. If "pol" was matched at 40 to 43, adding an "e"
    // searches with both ends at 40, so "pole" at that same place can still be found.
    cursor.setPosition(cursor.selectionStart());
    text_->setTextCursor(cursor);
    findTyped(false);
  });
  connect(next, &QPushButton::clicked, this, [this] { findTyped(false); });
  connect(previous, &QPushButton::clicked, this, [this] { findTyped(true); });
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] { openFindBox(); });
  connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, [this] { findTyped(false); });
  connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this, [this] { findTyped(true); });

  // Comes last because the size is worked out from the font and scroll bar set above.
  resize(ReadingSize(text_));
}

void HelpWindow::setHelpText(const QString& title, const QString& text) {
  setWindowTitle(title);
  // Setting the text again would put the cursor and the scroll position back to the start, so the
  // same text is left alone.
  if (text_->toPlainText() != text) text_->setPlainText(text);
}

bool HelpWindow::find(const QString& what, bool backwards) {
  // The search both windows share: from the selection on, round from the other end.
  const QString text = text_->toPlainText();
  const auto utf16 = [](const QString& s) {
    // The view only borrows the string's buffer, so the string must outlive the search; text and
    // what both do. Text cursor positions count UTF-16 units too, so the offsets need no
    // conversion.
    return std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
  };
  QTextCursor cursor = text_->textCursor();
  const auto found = FindInText(utf16(text), utf16(what), static_cast<std::size_t>(cursor.selectionStart()),
                                static_cast<std::size_t>(cursor.selectionEnd()), !backwards, false);
  if (!found) return false;
  cursor.setPosition(static_cast<int>(*found));
  // The first setPosition drops the old selection and sets the anchor; this one stretches it over
  // the match. A match of 5 units at 120 selects 120 to 125, which is where the next search takes
  // its bounds from.
  cursor.setPosition(static_cast<int>(*found) + static_cast<int>(what.size()), QTextCursor::KeepAnchor);
  text_->setTextCursor(cursor);
  text_->centerCursor();  // the match in the middle, with its lines around it
  return true;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // The find box takes its own Esc; any other Esc reaches the window.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpWindow::openFindBox() {
  findBar_->show();
  findBox_->setFocus(Qt::ShortcutFocusReason);
  // Typing then replaces the previous search word, while Enter searches for it again.
  findBox_->selectAll();
}

void HelpWindow::closeFindBox() {
  findBar_->hide();
  findStatus_->clear();
  // Gives the keyboard back to the help text, so the next Esc reaches the window and closes it.
  text_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::findTyped(bool backwards) {
  // With the bar hidden, F3 or Shift+F3 only opens it and searches nothing; the next press
  // searches.
  if (!findBar_->isVisible()) {
    openFindBox();
    return;
  }
  const QString what = findBox_->text();
  const bool found = find(what, backwards);
  // An empty box shows no message, even though find may have returned false.
  findStatus_->setText(found || what.isEmpty() ? QString() : QStringLiteral("Not found"));
}

}  // namespace tellurin
