#include "window/qt/frmMain.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include "window/Editor.h"
#include "window/StoredPlacement.h"
#include "window/qt/ClippedCaptions.h"
#include "window/qt/KeyboardOrder.h"
#include "window/qt/ProgramPath.h"
#include "window/qt/QtToolkit.h"
#include "window/qt/Twips.h"
#include "window/qt/WindowCascade.h"
#include "window/qt/WindowShortcutKeys.h"

// The pictures are compiled into the window library; a static library needs
// them registered by hand, once.
static void RegisterWindowResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(window);
    return true;
  }();
  (void)registered;
}

namespace tellurin {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  RegisterWindowResources();
  setObjectName(QStringLiteral("frmMain"));
  // Fixed single border: a minimize button, no maximize button, no resizing.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QIcon(QStringLiteral(":/tellurin/icon.png")));
  setWindowTitle(QString::fromLatin1(kAppTitle));
  setAcceptDrops(true);
  setFont(ControlFont(font()));

  toolkit_ = std::make_unique<QtToolkit>(*this, widgets_);
  editor_ = std::make_unique<Editor>(*toolkit_);
  widgets_ = BuildMainWidgets(*this, *editor_);
  // Inside the classic border of the wide window, below the menu bar.
  const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
  setFixedSize(insideWidth(), kInsideHeight + menuHeight);
  toolkit_->setOnBalanceClosed([this] { editor_->BalanceClosed(); });
  editor_->Load();
  SetKeyboardOrder(widgets_);
  // The step box only shows a step: the level's Undo, Redo and selection keys win over its own.
  QWidget* stepBox = widgets_.control(Control::txtRotate);
  stepBox->installEventFilter(new WindowShortcutKeys(
      {widgets_.item(Command::Undo)->shortcut(), widgets_.item(Command::Redo)->shortcut(),
       QKeySequence(QKeySequence::Undo), QKeySequence(QKeySequence::Redo),
       widgets_.item(Command::SelectAll)->shortcut(), widgets_.item(Command::SelectNone)->shortcut()},
      stepBox));
  // The controls keep their places; where the desktop's face is wider than
  // the one the captions were laid out for, they fit as the layout says.
  ensurePolished();
  widgets_.central->resize(insideWidth(), kInsideHeight);  // its size once shown
  FitCaptions(this, widgets_.central, [this] { placeGrowingControls(); });
}

frmMain::~frmMain() = default;

int frmMain::insideWidth() { return TwipsToPixels(kWideWidthTwips - kBorderTwips); }

void frmMain::placeGrowingControls() {
  for (const ControlRow& row : MainControlRows()) {
    const std::optional<GrowLimit> limit = GrowLimitOf(row);
    if (!limit) continue;
    QWidget* widget = widgets_.control(row.id);
    const int left = TwipsToPixels(WindowPlaceOf(row).left);
    const int limitWidth = TwipsToPixels(limit->twips) - limit->lessPixels - left;
    widget->resize(GrownWidth(TwipsToPixels(row.place.width), widget->sizeHint().width(), limitWidth),
                   widget->height());
  }
}

void frmMain::placeAtStart() {
  // Where the window was left, when the middle of its title bar lies on a present screen.
  if (const auto stored = editor_->StoredWindowPosition()) {
    QRect place = frameGeometry();
    place.moveTopLeft(QPoint(qRound(stored->left / kTwipsPerPixel), qRound(stored->top / kTwipsPerPixel)));
    std::vector<ScreenRect> screens;
    for (const QScreen* present : QGuiApplication::screens()) {
      const QRect area = present->geometry();
      screens.push_back({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    }
    if (TitleBarOnScreen({place.left(), place.top(), place.right() + 1, place.bottom() + 1}, screens)) {
      move(place.topLeft());
      return;
    }
  }
  centreOnScreen();
}

void frmMain::centreOnScreen() {
  const QScreen* shown = screen();
  if (shown == nullptr) return;
  const QRect screen = shown->availableGeometry();
  QRect place = frameGeometry();
  place.moveCenter(screen.center());
  move(Cascaded(place, cascadeOffset_, screen).topLeft());
}

void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (centred_ || windowHandle() == nullptr) return;
  // Placed now, without a frame yet, and again once the window is on the
  // screen and the window manager has put its frame around it.
  placeAtStart();
  windowHandle()->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && !centred_ && windowHandle()->isExposed()) {
    centred_ = true;
    windowHandle()->removeEventFilter(this);
    placeAtStart();
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // File > Exit ends the program without this handler's work; the close box
  // may be cancelled at the question about unsaved changes.
  if (toolkit_->exitRequested() || editor_->Close()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool frmMain::isLevelDrop(const QMimeData* data, QString* path) {
  if (data == nullptr || !data->hasUrls()) return false;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return false;
  const QString file = urls.first().toLocalFile();
  if (!QFileInfo(file).isFile()) return false;
  if (path != nullptr) *path = file;
  return true;
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (isLevelDrop(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void frmMain::dropEvent(QDropEvent* event) {
  QString path;
  if (!isLevelDrop(event->mimeData(), &path)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  editor_->OpenPath(PathTo(path));
}

}  // namespace tellurin
