#include "window/qt/QtToolkit.h"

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

// The classic fixed single border: what the outer width has over the inside width.
constexpr int kBorderTwips = 12165 - 12075;

// A caption longer than its label gives way to its brief form, if it has one,
// and is cut with an ellipsis where even that is too long; the tooltip then
// shows it whole.
void SetFittedText(QLabel* label, const std::string& caption, const std::string& brief = "") {
  const QString text = QString::fromStdString(caption);
  const QFontMetrics metrics = label->fontMetrics();
  const bool fits = metrics.horizontalAdvance(text) <= label->width();
  const QString shown = fits || brief.empty() ? text : QString::fromStdString(brief);
  const QString fitted = metrics.elidedText(shown, Qt::ElideRight, label->width());
  label->setText(fitted);
  label->setToolTip(fitted == text ? QString() : text);
}

}  // namespace

QtToolkit::QtToolkit(QMainWindow& window, const MainControls& controls) : window_(window), controls_(controls) {}

DialogResult QtToolkit::ShowOpenDialog(const std::string& title, const std::vector<FileFilter>& filter,
                                       const std::string& initialFolder) {
  QString folder = PathFrom(initialFolder);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = lastFolder_;
  return runFileDialog(false, title, filter, folder);
}

DialogResult QtToolkit::ShowSaveDialog(const std::string& title, const std::vector<FileFilter>& filter) {
  return runFileDialog(true, title, filter, lastFolder_);
}

DialogResult QtToolkit::runFileDialog(bool save, const std::string& title, const std::vector<FileFilter>& filter,
                                      const QString& folder) {
  QFileDialog dialog(&window_, QString::fromStdString(title), folder.isEmpty() ? QDir::homePath() : folder);
  // Qt's own dialog matches the patterns without regard to case (LEVL*.DAT finds levl01.dat);
  // native ones may not.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The editor asks before replacing a file, after it has given a bare name
    // its extension; the dialog must not ask as well.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  const QStringList nameFilters = NameFilters(filter);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    dialog.selectNameFilter(nameFilters.first());
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  lastFolder_ = dialog.directory().absolutePath();
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty() || files.first().isEmpty()) return {};
  const QString path = QDir::cleanPath(files.first());
  return {PathTo(path), PathTo(QFileInfo(path).fileName())};
}

void QtToolkit::ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) {
  QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                  QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, &window_);
  box.setTextFormat(Qt::PlainText);  // a path is shown as typed, never as markup
  box.exec();
}

SaveChangesAnswer QtToolkit::AskSaveChanges(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Save);
  // Access keys: Alt+S saves, Alt+D discards.
  box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
  box.setEscapeButton(QMessageBox::Cancel);  // Esc and the close box are Cancel
  switch (box.exec()) {
    case QMessageBox::Save: return SaveChangesAnswer::Save;
    case QMessageBox::Discard: return SaveChangesAnswer::Discard;
    default: return SaveChangesAnswer::Cancel;
  }
}

bool QtToolkit::AskToReplace(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::NoButton, &window_);
  box.setTextFormat(Qt::PlainText);
  QPushButton* replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(cancel);  // Enter keeps the file
  box.setEscapeButton(cancel);   // Esc and the close box are Cancel
  box.exec();
  return box.clickedButton() == replace;
}

void QtToolkit::setDialogFolder(const std::string& folder) {
  const QString path = PathFrom(folder);
  if (QFileInfo(path).isDir()) lastFolder_ = QFileInfo(path).absoluteFilePath();
}

void QtToolkit::ShowAbout() {
  frmAbout about(&window_);
  about.exec();
}

QAction* QtToolkit::menuAction(MenuItem item) const {
  switch (item) {
    case MenuItem::FileSave:
      return controls_.mnuFileSave;
    case MenuItem::FileSaveAs:
      return controls_.mnuFileSaveAs;
    case MenuItem::Undo:
      return controls_.mnuUndo;
    case MenuItem::Redo:
      return controls_.MnuRedo;
    case MenuItem::ShowLines:
      return controls_.mnuOptionsShowLines;
    case MenuItem::ShowObjects:
      return controls_.mnuOptionsShowObjects;
    case MenuItem::ShowSouthPole:
      return controls_.mnuOptionsShowSouthPole;
    case MenuItem::Shading:
      return controls_.mnuShading;
    case MenuItem::Turn:
      return controls_.mnuTurn;
    case MenuItem::Preview:
      return controls_.mnuPreview;
    case MenuItem::MarkAsymmetry:
      return controls_.mnuMarkAsymmetry;
    case MenuItem::NextFinding:
      return controls_.mnuNextFinding;
    case MenuItem::PreviousFinding:
      return controls_.mnuPreviousFinding;
  }
  return controls_.mnuFileSave;
}

void QtToolkit::setMenuChecked(MenuItem item, bool checked) { menuAction(item)->setChecked(checked); }

void QtToolkit::setMenuEnabled(MenuItem item, bool enabled) { menuAction(item)->setEnabled(enabled); }

// The controls already show what the user just chose; setting the same state
// again changes nothing and reports nothing.
void QtToolkit::setModeSelected(int mode) {
  if (QAbstractButton* button = controls_.optAxis->button(mode)) button->setChecked(true);
}

void QtToolkit::setOwnerSelected(OwnerGroup group, int colour) {
  if (QAbstractButton* button = controls_.owners[static_cast<std::size_t>(group)]->button(colour))
    button->setChecked(true);
}

void QtToolkit::setCheckBox(CheckBox box, bool checked) {
  (box == CheckBox::MirrorLand ? controls_.chkMirrorLand : controls_.chkMirrorObjects)->setChecked(checked);
}

void QtToolkit::setStep(int position, const std::string& text) {
  controls_.HScroll1->setValue(position);
  controls_.txtRotate->setText(QString::fromStdString(text));
}

void QtToolkit::setSymmetryCaptions(const std::string& button, const std::string& frame) {
  // The caption's first letter is the button's access key (Alt+M for Mirror, Alt+T for Turn).
  controls_.cmdSymmetry->setText(QStringLiteral("&") + QString::fromStdString(button));
  controls_.fraSymmetry->setTitle(QString::fromStdString(frame));
}

void QtToolkit::setViewCaptions(const std::string& north, const std::string& south, const std::string& northBrief) {
  SetFittedText(controls_.Label2, north, northBrief);
  SetFittedText(controls_.Label1, south);
}

void QtToolkit::setCaption(const std::string& caption) {
  // "[*]" in a title is Qt's modified-marker placeholder; doubled it shows as typed.
  QString title = QString::fromStdString(caption);
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  window_.setWindowTitle(title);
}

void QtToolkit::setOuterWidthTwips(int twips) {
  // The window system draws its own frame around the window; the width set here
  // is the inside, so the classic border comes off the outer width first.
  window_.setFixedWidth(TwipsToPixels(twips - kBorderTwips));
}

WindowPlacement QtToolkit::placement() {
  const QRect frame = window_.frameGeometry();
  WindowPlacement place;
  place.left = frame.x() * kTwipsPerPixel;
  place.top = frame.y() * kTwipsPerPixel;
  place.width = frame.width() * kTwipsPerPixel;
  place.height = frame.height() * kTwipsPerPixel;
  place.minimized = window_.isMinimized();
  return place;
}

void QtToolkit::showBalance(const BalanceTable& table, const std::string& levelName) {
  if (balance_ == nullptr) {
    balance_ = new BalanceWindow(&window_);
    balance_->setOnClosed(onBalanceClosed_);
  }
  balance_->showTable(table, levelName);
  if (!balance_->isVisible()) {
    balance_->show();
    balance_->raise();
  }
}

void QtToolkit::closeOtherWindows() {
  QList<QWidget*> others;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget != &window_ && widget->isVisible()) others << widget;
  }
  // Most recently opened first.
  for (auto it = others.rbegin(); it != others.rend(); ++it) (*it)->close();
}

void QtToolkit::showPictures(const Raster& north, const Raster& south) {
  controls_.Picture1->setRaster(north);
  controls_.Picture2->setRaster(south);
}

void QtToolkit::exitNow() {
  exitRequested_ = true;
  window_.hide();
  QCoreApplication::exit(0);
}

void QtToolkit::StoreSetting(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& text) {
  QSettings settings(QSettings::UserScope, QString::fromStdString(application));
  settings.beginGroup(QString::fromStdString(section));
  settings.setValue(QString::fromStdString(key), QString::fromStdString(text));
  settings.endGroup();
  settings.sync();
}

void QtToolkit::ShowHelpText(const std::string& title, const std::string& text) {
  if (help_ == nullptr) {
    help_ = new HelpWindow(&window_);
    // Beside the main window's top left, not over its middle.
    help_->move(window_.frameGeometry().topLeft() + QPoint(40, 40));
  }
  help_->setHelpText(QString::fromStdString(title), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  help_->show();
  help_->raise();
  help_->activateWindow();
}

std::string QtToolkit::programFolder() { return PathTo(QCoreApplication::applicationDirPath()); }

std::string QtToolkit::homeFolder() { return PathTo(QDir::homePath()); }

}  // namespace tellurin
