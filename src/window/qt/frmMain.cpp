#include "window/qt/frmMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QScrollBar>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include "window/Editor.h"
#include "window/StoredPlacement.h"
#include "window/qt/CaptionFit.h"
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

  controls_ = BuildMainControls(*this);
  const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
  setFixedSize(kInsideWidth, kInsideHeight + menuHeight);

  toolkit_ = std::make_unique<QtToolkit>(*this, controls_);
  editor_ = std::make_unique<Editor>(*toolkit_);
  editor_->Load();
  wireCommands();
  SetKeyboardOrder(controls_);
  // The controls keep their places; where the desktop's face is wider than
  // the one the captions were laid out for, their font narrows to fit.
  ensurePolished();
  controls_.central->resize(kInsideWidth, kInsideHeight);  // its size once shown
  FitCaptionFont(this, controls_.central);
}

frmMain::~frmMain() = default;

void frmMain::wireCommands() {
  Editor& e = *editor_;
  const MainControls& c = controls_;

  connect(c.tbToolBar, &QToolBar::actionTriggered, this,
          [&e](QAction* button) { e.ToolbarClick(button->data().toString().toStdString()); });

  connect(c.cmdSymmetry, &QPushButton::clicked, this, [&e] { e.Mirror(); });
  connect(c.cmdRotate, &QPushButton::clicked, this, [&e] { e.Rotate(); });
  connect(c.MoveUp, &QPushButton::clicked, this, [&e] { e.Move(MoveDirection::Up); });
  connect(c.MoveDown, &QPushButton::clicked, this, [&e] { e.Move(MoveDirection::Down); });
  connect(c.MoveLeft, &QPushButton::clicked, this, [&e] { e.Move(MoveDirection::Left); });
  connect(c.MoveRight, &QPushButton::clicked, this, [&e] { e.Move(MoveDirection::Right); });
  // Each choice is reported with its new value; the editor keeps it.
  connect(c.HScroll1, &QScrollBar::valueChanged, this, [&e](int position) { e.StepChosen(position); });
  // A mode or owner button reports itself when it becomes the selected one.
  connect(c.optAxis, &QButtonGroup::idToggled, this, [&e](int mode, bool selected) {
    if (selected) e.ModeChosen(mode);
  });
  for (std::size_t owner = 0; owner < c.owners.size(); ++owner) {
    const auto group = static_cast<OwnerGroup>(owner);
    connect(c.owners[owner], &QButtonGroup::idToggled, this, [&e, group](int colour, bool selected) {
      if (selected) e.OwnerChosen(group, colour);
    });
  }
  // Only a ticked box counts; a greyed one is not ticked.
  connect(c.chkMirrorLand, &QCheckBox::stateChanged, this,
          [&e](int state) { e.CheckBoxChanged(CheckBox::MirrorLand, state == Qt::Checked); });
  connect(c.chkMirrorObjects, &QCheckBox::stateChanged, this,
          [&e](int state) { e.CheckBoxChanged(CheckBox::MirrorObjects, state == Qt::Checked); });
  // The step box only shows a step: the level's Undo and Redo keys win over its own.
  c.txtRotate->installEventFilter(new WindowShortcutKeys(
      {c.mnuUndo->shortcut(), c.MnuRedo->shortcut(), QKeySequence(QKeySequence::Undo),
       QKeySequence(QKeySequence::Redo)},
      c.txtRotate));

  connect(c.mnuFileOpen, &QAction::triggered, this, [&e] { e.Open(); });
  connect(c.mnuFileSave, &QAction::triggered, this, [&e] { e.Save(); });
  connect(c.mnuFileSaveAs, &QAction::triggered, this, [&e] { e.SaveAs(); });
  connect(c.mnuNorth, &QAction::triggered, this, [&e] { e.ExportNorth(); });
  connect(c.mnuSouth, &QAction::triggered, this, [&e] { e.ExportSouth(); });
  connect(c.mnuExportHeights, &QAction::triggered, this, [&e] { e.ExportHeights(); });
  connect(c.mnuImportHeights, &QAction::triggered, this, [&e] { e.ImportHeights(); });
  connect(c.mnuFileExit, &QAction::triggered, this, [&e] { e.Exit(); });
  connect(c.mnuUndo, &QAction::triggered, this, [&e] { e.Undo(); });
  connect(c.MnuRedo, &QAction::triggered, this, [&e] { e.Redo(); });
  // Qt has already moved the check mark; the editor sets it to the same state.
  for (const MenuItem item : {MenuItem::ShowLines, MenuItem::ShowObjects, MenuItem::ShowSouthPole, MenuItem::Shading,
                              MenuItem::Turn, MenuItem::Preview, MenuItem::MarkAsymmetry}) {
    connect(toolkit_->menuAction(item), &QAction::triggered, this, [&e, item] { e.OptionToggled(item); });
  }
  connect(c.mnuNextFinding, &QAction::triggered, this, [&e] { e.NextFinding(); });
  connect(c.mnuPreviousFinding, &QAction::triggered, this, [&e] { e.PreviousFinding(); });
  connect(c.mnuBalance, &QAction::triggered, this, [&e] { e.ShowBalance(); });
  toolkit_->setOnBalanceClosed([&e] { e.BalanceClosed(); });
  connect(c.mnuHelpFile, &QAction::triggered, this, [&e] { e.Help(); });
  connect(c.mnuHelpAbout, &QAction::triggered, this, [&e] { e.About(); });

  c.Picture1->setTipProvider(
      [&e](int x, int y) { return QString::fromStdString(e.ReadoutAt(View::North, x, y)); });
  c.Picture2->setTipProvider(
      [&e](int x, int y) { return QString::fromStdString(e.ReadoutAt(View::South, x, y)); });
}

void frmMain::placeAtStart() {
  // Where the window was left, when the middle of its title bar lies on a present screen.
  QSettings settings(QSettings::UserScope, QString::fromLatin1(kAppTitle));
  settings.beginGroup(QString::fromLatin1(kSettingsSection));
  const auto stored = ParseStoredPosition(settings.value(QString::fromLatin1(kPlacementKeys[0])).toString().toStdString(),
                                          settings.value(QString::fromLatin1(kPlacementKeys[1])).toString().toStdString());
  if (stored) {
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
