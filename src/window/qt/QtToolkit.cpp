/*
 * Turns the editor's requests into calls on Qt widgets and hands back what the user answers.
 * Requests reach the main window's controls through the pointers in MainWidgets, while dialogs and
 * the balance and help windows are made here when needed. Answers return in two ways: a dialog
 * runs its own event loop and gives its result as the return value, and later events go out
 * through callbacks such as onTimer_ and onViewsChanged_. Text crosses as UTF-8 strings, but paths
 * go through PathFrom and PathTo. Everything here belongs to the thread that runs the Qt
 * application.
 */
#include "window/qt/QtToolkit.h"

#include <QInputDialog>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>

#include <iostream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>

#include "window/qt/BalanceWindow.h"
#include "window/qt/HelpWindow.h"
#include "window/qt/NameFilters.h"
#include "window/qt/PictureBox.h"
#include "window/qt/ProgramPath.h"
#include "window/qt/Twips.h"
#include "window/qt/frmAbout.h"

namespace tellurin {
namespace {

// A caption too long for its label, as the layout's rule has it; what is
// still too long is cut with an ellipsis.
void SetFittedText(QLabel* label, const std::string& caption, const std::string& brief = "") {
  const QFontMetrics metrics = label->fontMetrics();
  // The fit is measured against the label's width at this moment, so it holds until the width or
  // the font changes; refitViewCaptions repeats it. A caption 210 pixels wide in a label of 200
  // gives false, and FitViewCaption then picks what to show.
  const bool fits = metrics.horizontalAdvance(QString::fromStdString(caption)) <= label->width();
  const FittedCaption fitted = FitViewCaption(caption, brief, fits);
  label->setText(metrics.elidedText(QString::fromStdString(fitted.shown), Qt::ElideRight, label->width()));
  // The empty string also clears a tooltip left by an earlier caption that was cut.
  label->setToolTip(fitted.cut ? QString::fromStdString(caption) : QString());
}

}  // namespace

// The window and the file watch are held by reference and must outlive this object. The status
// label is a child of the status bar, which deletes it. The timer is a member, so the connection
// that captures this ends with it.
QtToolkit::QtToolkit(QMainWindow& window, const MainWidgets& widgets, FileWatch& fileWatch)
    : window_(window), widgets_(widgets), fileWatch_(fileWatch) {
  // The status line, always shown under the views.
  status_ = new QLabel(window_.statusBar());
  status_->setObjectName(QStringLiteral("lblStatus"));
  window_.statusBar()->setObjectName(QStringLiteral("sbStatus"));
  window_.statusBar()->setSizeGripEnabled(false);
  window_.statusBar()->addWidget(status_, 1);
  // One start gives one timeout. The handler is tested when the timer fires, so it may be set
  // after construction.
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (onTimer_) onTimer_();
  });
}

std::string QtToolkit::ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                      const std::string& folder) {
  return runFileDialog(false, title, filter, folder);
}

std::string QtToolkit::ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                      const std::string& folder) {
  return runFileDialog(true, title, filter, folder);
}

// Shared by the open and save dialogs, which differ in mode and in whether the file must exist. It
// returns when the dialog closes; an empty string means that nothing was chosen.
std::string QtToolkit::runFileDialog(bool save, const std::string& title, const std::vector<FileFilter>& filter,
                                     const std::string& folder) {
  // An empty folder, or one that is not an existing directory, falls back to the home folder.
  const QString start = PathFrom(folder);
  QFileDialog dialog(&window_, QString::fromStdString(title),
                     !start.isEmpty() && QFileInfo(start).isDir() ? start : QDir::homePath());
  // Qt's own dialog matches the patterns without regard to case (LEVL*.DAT finds levl01.dat);
  // native ones may not.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet; ExistingFile below refuses it.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The editor asks before replacing a file, after it has given a bare name
    // its extension; the dialog must not ask as well.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  const QStringList nameFilters = NameFilters(filter);
  // Without filters the dialog keeps its default, and first() must not be called on an empty list.
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    dialog.selectNameFilter(nameFilters.first());
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return {};
  // cleanPath resolves dots and doubled separators in the text of the path:
  // /maps/old/../levl01.dat becomes /maps/levl01.dat.
  return PathTo(QDir::cleanPath(files.first()));
}

// Any icon but Warning is shown as Information.
void QtToolkit::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
  QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                  QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, &window_);
  box.setTextFormat(Qt::PlainText);  // a path is shown as typed, never as markup
  box.exec();
}

// Each question sets up its own buttons and returns from its own block; a question matched by none
// of the tests gets the Replace and Cancel buttons at the end. In every block Esc gives the answer
// that goes ahead with nothing.
Answer QtToolkit::Ask(Question question, const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::NoButton, &window_);
  box.setTextFormat(Qt::PlainText);
  if (question == Question::SaveChanges) {
    // The buttons must be added before their texts are set, as box.button returns null for one the
    // box does not have.
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    // Access keys: Alt+S saves, Alt+D discards.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.setEscapeButton(QMessageBox::Cancel);  // Esc and the close box are Cancel
    // With standard buttons exec returns the button's own value, so it can be switched on. The
    // blocks below add buttons with their own texts, for which exec's value is opaque; they
    // compare clickedButton instead.
    switch (box.exec()) {
      case QMessageBox::Save:
        return Answer::Save;
      case QMessageBox::Discard:
        return Answer::Discard;
      default:
        return Answer::Cancel;
    }
  }
  if (question == Question::Reload) {
    QPushButton* reload = box.addButton(QStringLiteral("&Reload"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("&Keep Mine"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);  // Enter loses nothing
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == reload ? Answer::Reload : Answer::KeepMine;
  }
  if (question == Question::DeleteLinked || question == Question::CutLinks) {
    // Both questions put something at risk and share one layout; the flag picks the button's text
    // here and the matching answer below.
    const bool deleting = question == Question::DeleteLinked;
    QPushButton* deed = box.addButton(deleting ? QStringLiteral("&Delete") : QStringLiteral("&Cut Links"),
                                      QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);  // Enter loses nothing
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() != deed) return Answer::Cancel;
    return deleting ? Answer::Delete : Answer::CutLinks;
  }
  QPushButton* replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(cancel);  // Enter keeps the file
  box.setEscapeButton(cancel);   // Esc and the close box are Cancel
  box.exec();
  return box.clickedButton() == replace ? Answer::Replace : Answer::Cancel;
}

void QtToolkit::ShowAbout() {
  frmAbout about(&window_);
  about.exec();
}

// One command can have a menu item, a toolbar button and a panel button, and any of them may be
// null. The state is passed to each that exists. setChecked emits toggled but not triggered, so a
// slot on triggered does not run from here.
void QtToolkit::SetCommandState(Command command, CommandState state) {
  // The toolbar's buttons stay on: the toolbar's Save names a file as Save As does.
  if (QAction* item = widgets_.item(command)) {
    item->setEnabled(state.enabled);
    item->setChecked(state.checked);
  }
  // A tool's button is pressed while it is chosen.
  if (QAction* button = widgets_.buttons[static_cast<std::size_t>(command)]; button && button->isCheckable())
    button->setChecked(state.checked);
  // A panel button takes the enabled state and shows no check.
  if (QPushButton* button = widgets_.panelButtons[static_cast<std::size_t>(command)]) button->setEnabled(state.enabled);
}

// An empty caption hides the menu item, and a later caption brings it back. The toolbar and panel
// buttons of the command keep their texts.
void QtToolkit::SetCommandCaption(Command command, const std::string& caption, const std::string& detail) {
  QAction* item = widgets_.item(command);
  if (item == nullptr) return;
  item->setText(QString::fromStdString(caption));
  item->setToolTip(QString::fromStdString(detail));
  item->setVisible(!caption.empty());
}

std::optional<std::string> QtToolkit::AskText(const std::string& title, const std::string& prompt,
                                              const std::string& value) {
  bool ok = false;
  const QString text = QInputDialog::getText(&window_, QString::fromStdString(title), QString::fromStdString(prompt),
                                             QLineEdit::Normal, QString::fromStdString(value), &ok);
  // Cancel gives nullopt, which differs from an empty text the user accepted.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

void QtToolkit::ShowObjectPanel(bool shown) {
  if (widgets_.objectPanel == nullptr) return;
  widgets_.objectPanel->setVisible(shown);
  // Called after the visibility is set, so the listener sees the new state. It runs even when the
  // panel was already as asked.
  if (onViewsChanged_) onViewsChanged_();
}

void QtToolkit::ShowFindingsPanel(bool shown) {
  if (widgets_.findingsPanel == nullptr) return;
  widgets_.findingsPanel->setVisible(shown);
  if (onViewsChanged_) onViewsChanged_();
}

// Shows the findings and marks the current one. The heading must exist whenever the list does,
// since the list alone is tested.
void QtToolkit::SetFindingsList(const std::string& heading, const std::vector<std::string>& lines,
                                std::optional<std::size_t> current) {
  if (widgets_.findingsList == nullptr) return;
  widgets_.findingsHeading->setText(QString::fromStdString(heading));
  QListWidget* list = widgets_.findingsList;
  // Filled anew only when the findings changed: a step keeps the list where it is scrolled.
  QStringList texts;
  for (const std::string& line : lines) texts << QString::fromStdString(line);
  // The counts are compared first, so item(i) below stays within the list. The loop stops at the
  // first difference: if the second of three lines changed, it ends after i = 1 and the list is
  // refilled.
  bool same = list->count() == texts.size();
  for (int i = 0; same && i < texts.size(); ++i) same = list->item(i)->text() == texts[i];
  // Clearing, filling and selecting would otherwise emit the list's selection signals as though
  // the user had picked a row. The model's own signals still reach the view, so it redraws.
  const QSignalBlocker quiet(list);
  if (!same) {
    list->clear();
    list->addItems(texts);
  }
  // An index past the end counts as no current finding: with three lines, 2 marks the last row and
  // 3 clears the mark.
  if (current && static_cast<int>(*current) < list->count()) {
    list->setCurrentRow(static_cast<int>(*current));
    list->scrollToItem(list->currentItem());
  } else {
    list->clearSelection();
    list->setCurrentRow(-1);
  }
}

void QtToolkit::SetObjectPanelText(const std::string& text) {
  if (widgets_.objectPanelText != nullptr) widgets_.objectPanelText->setText(QString::fromStdString(text));
}

// The dialog holds the number within low and high and steps by 1; Cancel gives nullopt, so no
// number has to stand for it.
std::optional<int> QtToolkit::AskNumber(const std::string& title, const std::string& prompt, int value, int low,
                                        int high) {
  bool ok = false;
  const int chosen = QInputDialog::getInt(&window_, QString::fromStdString(title), QString::fromStdString(prompt),
                                          value, low, high, 1, &ok);
  if (!ok) return std::nullopt;
  return chosen;
}

void QtToolkit::SetStatusText(const std::string& text) { status_->setText(QString::fromStdString(text)); }

void QtToolkit::ShowBrushRadius(int radius) {
  if (widgets_.brushRadius == nullptr) return;
  // Without this, setValue would emit valueChanged as if the user had turned the spin box.
  const QSignalBlocker quiet(widgets_.brushRadius);
  widgets_.brushRadius->setValue(radius);
}

// The controls already show what the user just chose; setting the same state
// again changes nothing and reports nothing.
void QtToolkit::SetControlValue(Control control, int value) {
  // The widget's type decides what the value means: for a button, nonzero is checked; for a scroll
  // bar, it is the position, held to the bar's range. Other types are left alone. Signals are not
  // blocked, so a real change does emit them. The checked button of an exclusive group cannot be
  // unchecked with 0; checking another one does that.
  QWidget* widget = widgets_.control(control);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setChecked(value != 0);
  } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
    bar->setValue(value);
  }
}

void QtToolkit::SetControlText(Control control, const std::string& text) {
  // Unlike SetControlValue this also reaches frames, text boxes and labels. In a button's text or
  // a frame's title a single & marks the access key, and && shows one.
  QWidget* widget = widgets_.control(control);
  const QString shown = QString::fromStdString(text);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(shown);
  } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
    frame->setTitle(shown);
  } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    box->setText(shown);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(shown);
  }
}

// The full texts are kept so that refitViewCaptions can start from them again at another width,
// not from a text already cut.
void QtToolkit::SetViewCaptions(const std::string& north, const std::string& south, const std::string& northBrief) {
  northCaption_ = north;
  southCaption_ = south;
  northBrief_ = northBrief;
  refitViewCaptions();
}

// The numbering crosses: Label2 belongs to the north view and Label1 to the south, while Picture1
// is north and Picture2 south. The casts rely on these controls being labels, and neither may be
// null.
void QtToolkit::refitViewCaptions() {
  SetFittedText(static_cast<QLabel*>(widgets_.control(Control::Label2)), northCaption_, northBrief_);
  SetFittedText(static_cast<QLabel*>(widgets_.control(Control::Label1)), southCaption_);
}

void QtToolkit::ShowPictures(const Raster& north, const Raster& south) {
  static_cast<PictureBox*>(widgets_.control(Control::Picture1))->setRaster(north);
  static_cast<PictureBox*>(widgets_.control(Control::Picture2))->setRaster(south);
}

// Each list of boxes is in pixels of its own picture. A raster whose side differs from the one
// shown is taken whole, and its boxes are ignored.
void QtToolkit::UpdatePictures(const Raster& north, const Raster& south, const std::vector<PixelBox>& northBoxes,
                               const std::vector<PixelBox>& southBoxes) {
  static_cast<PictureBox*>(widgets_.control(Control::Picture1))->updateRaster(north, northBoxes);
  static_cast<PictureBox*>(widgets_.control(Control::Picture2))->updateRaster(south, southBoxes);
}

// Call this after ShowPictures when the size changes: setPlace sets the scroll bars from the side
// of the raster it holds, and setRaster leaves them as they are.
void QtToolkit::PlaceViews(const ViewPlace& north, const ViewPlace& south) {
  static_cast<PictureBox*>(widgets_.control(Control::Picture1))->setPlace(north);
  static_cast<PictureBox*>(widgets_.control(Control::Picture2))->setPlace(south);
}

void QtToolkit::SetCaption(const std::string& caption) {
  // "[*]" in a title is Qt's modified-marker placeholder; doubled it shows as typed.
  QString title = QString::fromStdString(caption);
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  window_.setWindowTitle(title);
}

void QtToolkit::ShowSouthView(bool shown) {
  widgets_.control(Control::Label1)->setVisible(shown);
  widgets_.control(Control::Picture2)->setVisible(shown);
  if (onViewsChanged_) onViewsChanged_();
}

// Reports the outer rectangle, frame included, in twips. For a maximized window the rectangle is
// replaced by the one it returns to, while the maximized flag stays set.
WindowPlacement QtToolkit::Placement() {
  const QRect frame = window_.frameGeometry();
  WindowPlacement place;
  place.left = frame.x() * kTwipsPerPixel;
  place.top = frame.y() * kTwipsPerPixel;
  place.width = frame.width() * kTwipsPerPixel;
  place.height = frame.height() * kTwipsPerPixel;
  place.minimized = window_.isMinimized();
  place.maximized = window_.isMaximized();
  if (place.maximized) {
    // Where it goes back to: the normal place, with the frame the window has around it.
    const QRect normal = window_.normalGeometry();
    // normalGeometry leaves out the frame, so its thickness is taken from the current window. With
    // the frame's top at 0 and the contents' at 30, the top margin is 30; a normal place at y 130
    // then gives an outer y of 100.
    const QMargins frameMargins(window_.geometry().left() - frame.left(), window_.geometry().top() - frame.top(),
                                frame.right() - window_.geometry().right(),
                                frame.bottom() - window_.geometry().bottom());
    const QRect outer = normal.marginsAdded(frameMargins);
    place.left = outer.x() * kTwipsPerPixel;
    place.top = outer.y() * kTwipsPerPixel;
    place.width = outer.width() * kTwipsPerPixel;
    place.height = outer.height() * kTwipsPerPixel;
  }
  return place;
}

// The window is made on first use as a child of the main window and then reused; the close handler
// is passed on when it is made.
void QtToolkit::ShowBalance(const BalanceTable& table, const std::string& levelName) {
  if (balance_ == nullptr) {
    balance_ = new BalanceWindow(&window_);
    balance_->setOnClosed(onBalanceClosed_);
  }
  balance_->showTable(table, levelName);
  // A window already open gets the new table where it stands and is not raised over the others.
  if (!balance_->isVisible()) {
    balance_->show();
    balance_->raise();
  }
}

void QtToolkit::CloseOtherWindows() {
  // The windows are gathered before any is closed, because closing can change the set being looped
  // over.
  QList<QWidget*> others;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget != &window_ && widget->isVisible()) others << widget;
  }
  // Most recently opened first.
  for (auto it = others.rbegin(); it != others.rend(); ++it) (*it)->close();
}

// Hiding sends no close event, so nothing tied to closing the window runs. exit only tells a
// running event loop to return, and does nothing when none runs; exitRequested_ records the
// request in either case.
void QtToolkit::ExitNow() {
  exitRequested_ = true;
  window_.hide();
  QCoreApplication::exit(0);
}

// Tells whether QSettings may open its file. The first answer is kept and given to later calls,
// whatever name they pass, so the message below appears at most once.
bool QtToolkit::settingsUsable(const std::string& application) {
  if (settingsUsable_) return *settingsUsable_;
  // QSettings reads its file as it is made, and opening a FIFO blocks: the
  // file is looked at first. Its folder is where QSettings keeps the
  // settings of any name; one that does not exist is made and read at no risk.
  const QString name = QString::fromStdString(application);
  // The probe is made only for its folder. For the name demo it stands for "demo (settings
  // probe)", and the path then looked at is demo.conf beside it.
  const QSettings probe(QSettings::UserScope, name + QStringLiteral(" (settings probe)"));
  const QString path = QFileInfo(probe.fileName()).dir().filePath(name + QStringLiteral(".conf"));
  const QFileInfo file(path);
  // A path with nothing there is usable, as QSettings can create the file; a folder, a FIFO or a
  // device is not.
  settingsUsable_ = !file.exists() || file.isFile();
  if (!*settingsUsable_)
    std::cerr << application << ": " << QDir::toNativeSeparators(path).toStdString()
              << " is not a regular file; the settings start from their defaults and are not kept.\n";
  return *settingsUsable_;
}

void QtToolkit::StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& text) {
  // With unusable settings the value is dropped, and ReadSetting gives nullopt, so the caller
  // falls back to its default.
  if (!settingsUsable(application)) return;
  QSettings settings(QSettings::UserScope, QString::fromStdString(application));
  settings.beginGroup(QString::fromStdString(section));
  settings.setValue(QString::fromStdString(key), QString::fromStdString(text));
  settings.endGroup();
  // Writes the value out before returning instead of leaving it to a later moment.
  settings.sync();
}

std::optional<std::string> QtToolkit::ReadSetting(const std::string& application, const std::string& section,
                                                  const std::string& key) {
  if (!settingsUsable(application)) return std::nullopt;
  QSettings settings(QSettings::UserScope, QString::fromStdString(application));
  settings.beginGroup(QString::fromStdString(section));
  const QVariant value = settings.value(QString::fromStdString(key));
  // An invalid value means that the key is absent; a stored empty text is valid and comes back as
  // an empty string.
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void QtToolkit::ShowHelpText(const std::string& title, const std::string& text) {
  // Made and placed once; later calls leave the window where the user moved it.
  if (help_ == nullptr) {
    help_ = new HelpWindow(&window_);
    // Beside the main window's top left, not over its middle.
    help_->move(window_.frameGeometry().topLeft() + QPoint(40, 40));
  }
  help_->setHelpText(QString::fromStdString(title),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Unlike the balance window, help comes to the front and asks for the focus on every call, also
  // when it is already open.
  help_->show();
  help_->raise();
  help_->activateWindow();
}

void QtToolkit::FollowFile(const std::string& path) { fileWatch_.follow(path); }

// Starting a running timer begins the wait anew, so calls in quick succession end in one timeout
// after the last.
void QtToolkit::StartTimer(int milliseconds) { timer_.start(milliseconds); }

std::string QtToolkit::ProgramFolder() { return PathTo(QCoreApplication::applicationDirPath()); }

std::string QtToolkit::HomeFolder() { return PathTo(QDir::homePath()); }

}  // namespace tellurin
