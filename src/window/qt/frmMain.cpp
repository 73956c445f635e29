#include "window/qt/frmMain.h"

#include <QListWidget>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <QWindow>

#include "window/Editor.h"
#include "window/StoredPlacement.h"
#include "window/qt/ClippedCaptions.h"
#include "window/qt/KeyboardOrder.h"
#include "window/qt/PictureBox.h"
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

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), fileWatch_([this] { editor_->FileChangedOnDisk(); }) {
  RegisterWindowResources();
  setObjectName(QStringLiteral("frmMain"));
  // A sizeable window: the views grow with it.
  setWindowIcon(QIcon(QStringLiteral(":/tellurin/icon.png")));
  setWindowTitle(QString::fromLatin1(kAppTitle));
  setAcceptDrops(true);
  setFont(ControlFont(font()));

  toolkit_ = std::make_unique<QtToolkit>(*this, widgets_, fileWatch_);
  editor_ = std::make_unique<Editor>(*toolkit_);
  widgets_ = BuildMainWidgets(*this, *editor_);
  // The controls whole above the smallest views; below the menu bar, above the status line.
  const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
  const int barsHeight = menuHeight + statusBar()->sizeHint().height();
  setMinimumSize(MinInsideWidth(), MinInsideHeight() + barsHeight);
  resize(kInsideWidth, kInsideHeight + barsHeight);
  toolkit_->setOnBalanceClosed([this] { editor_->BalanceClosed(); });
  toolkit_->setOnTimer([this] { editor_->TimerElapsed(); });
  toolkit_->setOnViewsChanged([this] { layOutViews(); });
  widgets_.central->installEventFilter(this);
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
  widgets_.central->resize(kInsideWidth, kInsideHeight);  // its size once shown
  FitCaptions(this, widgets_.central, [this] { placeGrowingControls(); });
  layOutViews();
}

frmMain::~frmMain() = default;

void frmMain::layOutViews() {
  const QSize inside = widgets_.central->size();
  const bool panelShown = !widgets_.objectPanel->isHidden();
  const bool findingsShown = !widgets_.findingsPanel->isHidden();
  const ViewsLayout layout = LayOutViews(inside.width(), inside.height(),
                                         !widgets_.control(Control::Picture2)->isHidden(), panelShown, findingsShown);
  const auto place = [this](Control control, const PixelRect& rect) {
    widgets_.control(control)->setGeometry(rect.left, rect.top, rect.width, rect.height);
  };
  if (panelShown) {
    const PixelRect& panel = layout.panel;
    widgets_.objectPanel->setGeometry(panel.left, panel.top, panel.width, panel.height);
    // Inside the panel's frame, a margin round what it holds.
    constexpr int kMargin = 6;
    const ObjectPanelLayout inner =
        LayOutObjectPanel({kMargin, kMargin, panel.width - 2 * kMargin, panel.height - 2 * kMargin});
    widgets_.objectPanelText->setGeometry(inner.text.left, inner.text.top, inner.text.width, inner.text.height);
    const std::span<const Command> commands = ObjectPanelCommands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const PixelRect& button = inner.buttons[i];
      widgets_.panelButtons[static_cast<std::size_t>(commands[i])]->setGeometry(button.left, button.top, button.width,
                                                                                button.height);
    }
  }
  if (findingsShown) {
    const PixelRect& panel = layout.findings;
    widgets_.findingsPanel->setGeometry(panel.left, panel.top, panel.width, panel.height);
    constexpr int kMargin = 6;
    const FindingsPanelLayout inner =
        LayOutFindingsPanel({kMargin, kMargin, panel.width - 2 * kMargin, panel.height - 2 * kMargin});
    widgets_.findingsHeading->setGeometry(inner.heading.left, inner.heading.top, inner.heading.width,
                                          inner.heading.height);
    widgets_.findingsList->setGeometry(inner.list.left, inner.list.top, inner.list.width, inner.list.height);
  }
  place(Control::Label2, layout.northLabel);
  place(Control::Picture1, layout.north);
  place(Control::Label1, layout.southLabel);
  place(Control::Picture2, layout.south);
  // The toolbar and the rule under it run the window's width.
  QWidget* toolbar = widgets_.control(Control::tbToolBar);
  toolbar->resize(std::max(inside.width(), TwipsToPixels(RowOf(Control::tbToolBar).place.width)), toolbar->height());
  QWidget* rule = widgets_.control(Control::Line1);
  rule->resize(std::max(inside.width(), rule->width()), rule->height());
  toolkit_->refitViewCaptions();
  const auto* north = static_cast<const PictureBox*>(widgets_.control(Control::Picture1));
  editor_->ViewBoxResized(north->boxSide(), style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, north));
}

void frmMain::sizeAtStart() {
  const QScreen* shown = screen();
  if (shown == nullptr) return;
  const QRect area = shown->availableGeometry();
  const QSize frame = frameGeometry().size() - size();
  std::optional<WindowSize> stored;
  if (const auto position = editor_->StoredWindowPosition(); position && position->width && position->height) {
    const QSize inside =
        QSize(qRound(*position->width / kTwipsPerPixel), qRound(*position->height / kTwipsPerPixel)) - frame;
    stored = WindowSize{inside.width(), inside.height()};
    maximizeAtStart_ = position->maximized;
  }
  const QSize room = area.size() - frame;
  const WindowSize start =
      StartSize({width(), height()}, stored, {room.width(), room.height()}, {minimumWidth(), minimumHeight()});
  resize(start.width, start.height);
}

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
  sizeAtStart();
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
      if (maximizeAtStart_) showMaximized();
      return;
    }
  }
  centreOnScreen();
  if (maximizeAtStart_) showMaximized();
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
  if (watched == widgets_.central && event->type() == QEvent::Resize) layOutViews();
  if (watched == windowHandle() && event->type() == QEvent::Expose && !centred_ && windowHandle()->isExposed()) {
    centred_ = true;
    windowHandle()->removeEventFilter(this);
    // A window that starts maximized is left to the window manager: a resize
    // to its old size now would be drawn at that size while the window
    // manager keeps the window maximized, the rest of it black.
    if (!maximizeAtStart_) placeAtStart();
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
