/*
 * Builds the main window's menus, toolbar, option frames, buttons, labels and picture boxes from
 * captions and positions written in the code, and returns a struct of pointers to them. Small
 * helpers each make or adjust one item, and one Build function per area calls them and fills its
 * share of the struct. The menus hang on the window itself; the other areas are children of the
 * central widget, so that must exist before they are built. Positions are in twips and count from
 * the parent's corner, which inside a frame is the frame's own. No signal is connected here.
 */
#include "window/qt/MainControls.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "symmetry/SymmetryMode.h"
#include "window/qt/ClassicFrame.h"
#include "window/qt/PictureBox.h"
#include "window/qt/StepBar.h"
#include "window/qt/Twips.h"

namespace tellurin {
namespace {

// Names and places a widget that already has its parent, and returns the same pointer so that
// making, naming and placing fit in one expression. The name is copied, so a temporary string will
// do.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& place) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(place);
  return widget;
}

// Widens a small captioned button to show its whole caption, at most maxWidth wide.
void FitToText(QWidget* widget, int maxWidth) {
  // The hint is capped first and then compared with the present width, so a widget never shrinks.
  // With a limit of 31, a 25 pixel button whose caption needs 40 becomes 31 wide; one whose
  // caption needs 20 stays at 25.
  widget->resize(std::max(widget->width(), std::min(widget->sizeHint().width(), maxWidth)), widget->height());
}

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  return Place(new ClassicFrame(caption, parent), name, place);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
  auto* button = Place(new QPushButton(caption, parent), name, place);
  // An auto-default button can answer Enter in a dialog; with this off it waits for a click, Space
  // or its mnemonic.
  button->setAutoDefault(false);
  return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, const QRect& place,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  auto* label = Place(new QLabel(caption, parent), name, place);
  // A QLabel centres its text vertically by itself, so the alignment is set outright to keep a
  // caption at the top of its rectangle.
  label->setAlignment(alignment);
  return label;
}

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  // The default shortcut is an empty key sequence, which leaves the item without a key.
  action->setShortcut(shortcut);
  return action;
}

// The editor sets the check mark when it starts.
QAction* CheckedMenuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  // The action has to be checkable before a check mark on it can count, so this is settled here,
  // ahead of any code that sets the mark.
  QAction* action = MenuItem(menu, name, caption, shortcut);
  action->setCheckable(true);
  return action;
}

QMenu* Menu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

// The style's icon is fetched on each call, and used only when the desktop theme has no icon of
// that name. The style comes from QApplication, so the application object must exist first.
QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback) {
  return QIcon::fromTheme(name, QApplication::style()->standardIcon(fallback));
}

// Items appear in the order they are added, so moving a block here moves it in the menu. Items
// that depend on the editor's state start disabled.
void BuildMenus(QMainWindow& window, MainControls& c) {
  QMenuBar* bar = window.menuBar();

  c.mnuFile = Menu(bar, "mnuFile", QStringLiteral("&File"));
  // The desktop's usual keys for Open, Save and Save As.
  c.mnuFileOpen =
      MenuItem(c.mnuFile, "mnuFileOpen", QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
  c.mnuFileSave = MenuItem(c.mnuFile, "mnuFileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
  // Disabling the action also silences its shortcut, so Ctrl+S does nothing until the item is
  // enabled.
  c.mnuFileSave->setEnabled(false);
  c.mnuFileSaveAs = MenuItem(c.mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As..."),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  c.mnuFileSaveAs->setEnabled(false);
  // The Menu helper adds to the menu bar only, so this submenu is added to the File menu and named
  // by hand.
  c.mnuSavepic = c.mnuFile->addMenu(QStringLiteral("Sa&ve Image"));
  c.mnuSavepic->setObjectName(QStringLiteral("mnuSavepic"));
  c.mnuNorth = MenuItem(c.mnuSavepic, "mnuNorth", QStringLiteral("North Pole"), QKeySequence(Qt::Key_F5));
  c.mnuSouth = MenuItem(c.mnuSavepic, "mnuSouth", QStringLiteral("South Pole"));
  c.mnuExportHeights = MenuItem(c.mnuFile, "mnuExportHeights", QStringLiteral("Export &Heights..."));
  c.mnuImportHeights = MenuItem(c.mnuFile, "mnuImportHeights", QStringLiteral("&Import Heights..."));
  // A separator is an action too, and is named so that it can be looked up like the other items.
  c.mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileBar0"));
  c.mnuFileExit = MenuItem(c.mnuFile, "mnuFileExit", QStringLiteral("E&xit"));

  c.mnuEdit = Menu(bar, "mnuEdit", QStringLiteral("&Edit"));
  c.mnuUndo = MenuItem(c.mnuEdit, "mnuUndo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Undo and Redo start grey, and their keys are dead with them.
  c.mnuUndo->setEnabled(false);
  c.MnuRedo = MenuItem(c.mnuEdit, "MnuRedo", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y));
  c.MnuRedo->setEnabled(false);

  c.mnuOptions = Menu(bar, "mnuOptions", QStringLiteral("O&ptions"));
  c.mnuTurn = CheckedMenuItem(c.mnuOptions, "mnuTurn", QStringLiteral("&Turn Instead of Mirror"),
                              QKeySequence(Qt::CTRL | Qt::Key_T));
  c.mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuOptionsBar0"));
  c.mnuOptionsShowLines = CheckedMenuItem(c.mnuOptions, "mnuOptionsShowLines", QStringLiteral("Sho&w Symmetry Lines"));
  c.mnuOptionsShowObjects = CheckedMenuItem(c.mnuOptions, "mnuOptionsShowObjects", QStringLiteral("Show O&bjects"));
  c.mnuOptionsShowSouthPole =
      CheckedMenuItem(c.mnuOptions, "mnuOptionsShowSouthPole", QStringLiteral("Show South Pole &View"));
  c.mnuShading = CheckedMenuItem(c.mnuOptions, "mnuShading", QStringLiteral("Hi&ghlight Source"));
  c.mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuOptionsBar1"));
  c.mnuPreview = CheckedMenuItem(c.mnuOptions, "mnuPreview", QStringLiteral("&Preview Result"),
                                 QKeySequence(Qt::CTRL | Qt::Key_P));
  c.mnuMarkAsymmetry = CheckedMenuItem(c.mnuOptions, "mnuMarkAsymmetry", QStringLiteral("&Mark Asymmetry"),
                                       QKeySequence(Qt::CTRL | Qt::Key_M));
  // Enabled by the editor while the marks are on and found something.
  c.mnuNextFinding = MenuItem(c.mnuOptions, "mnuNextFinding", QStringLiteral("Next Finding"), QKeySequence(Qt::Key_F8));
  c.mnuNextFinding->setEnabled(false);
  c.mnuPreviousFinding = MenuItem(c.mnuOptions, "mnuPreviousFinding", QStringLiteral("Previous Finding"),
                                  QKeySequence(Qt::SHIFT | Qt::Key_F8));
  c.mnuPreviousFinding->setEnabled(false);
  c.mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuOptionsBar2"));
  c.mnuBalance = MenuItem(c.mnuOptions, "mnuBalance", QStringLiteral("B&alance..."));

  c.mnuHelp = Menu(bar, "mnuHelp", QStringLiteral("&Help"));
  c.mnuHelpFile = MenuItem(c.mnuHelp, "mnuHelpFile", QStringLiteral("He&lp"), QKeySequence(Qt::Key_F1));
  c.mnuHelpAbout = MenuItem(c.mnuHelp, "mnuHelpAbout", QStringLiteral("&About "));
}

void BuildToolbar(MainControls& c) {
  // The toolbar is a plain child of the central widget, not docked through the main window, so it
  // keeps the place given here like any other control.
  c.tbToolBar = Place(new QToolBar(c.central), "tbToolBar", TwipsRect(0, 0, 12075, 420));
  c.tbToolBar->setMovable(false);
  c.tbToolBar->setFloatable(false);
  c.tbToolBar->setIconSize(QSize(16, 16));
  // Each button carries its key; the toolbar reports clicks with the pressed button.
  c.toolbarOpen = c.tbToolBar->addAction(ThemeIcon(QStringLiteral("document-open"), QStyle::SP_DialogOpenButton),
                                         QStringLiteral("Open"));
  c.toolbarOpen->setObjectName(QStringLiteral("tbOpen"));
  c.toolbarOpen->setData(QStringLiteral("Open"));
  c.toolbarOpen->setToolTip(QStringLiteral("Open"));
  c.toolbarSave = c.tbToolBar->addAction(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton),
                                         QStringLiteral("Save"));
  c.toolbarSave->setObjectName(QStringLiteral("tbSave"));
  c.toolbarSave->setData(QStringLiteral("Save"));
  c.toolbarSave->setToolTip(QStringLiteral("Save"));

  // A one-pixel rule in the dark shadow colour under the toolbar.
  c.Line1 = Place(new QFrame(c.central), "Line1", QRect(0, TwipsToPixels(480), TwipsToPixels(12120) + 1, 1));
  c.Line1->setFrameStyle(QFrame::HLine | QFrame::Plain);
  c.Line1->setLineWidth(1);
  // A plain frame line is drawn in the WindowText colour, so the Dark colour is put in that role.
  // The palette here is a copy and changes nothing until it is set back.
  QPalette palette = c.Line1->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
  c.Line1->setPalette(palette);
}

void BuildSymmetryControls(MainControls& c) {
  QGroupBox* frame = Frame(c.central, "fraSymmetry", QStringLiteral("Symmetry"), TwipsRect(120, 600, 1815, 2415));
  c.fraSymmetry = frame;
  // Where each mode's button sits; its caption comes with the mode.
  struct AxisButton {
    const char* name;
    int top;
    int width;
  };
  // Indexed by the mode's index, so the rows must stay in mode order. The array takes its length
  // from kModeCount: with a higher count and no new row, the added entry would have a null name
  // and zero width.
  static constexpr AxisButton kAxisButtons[kModeCount] = {
      {"optAxis_0", 240, 1335},  {"optAxis_1", 600, 1575},  {"optAxis_2", 960, 1335},
      {"optAxis_3", 1320, 1455}, {"optAxis_4", 1680, 1455}, {"optAxis_5", 2040, 1575},
  };
  // The button group is no widget: it makes the buttons exclusive and gives them ids, while the
  // frame draws them and owns the group.
  c.optAxis = new QButtonGroup(frame);
  c.optAxis->setObjectName(QStringLiteral("optAxis"));
  for (const SymmetryMode& mode : SymmetryModes()) {
    const AxisButton& b = kAxisButtons[mode.index];
    auto* button =
        Place(new QRadioButton(QString::fromLatin1(mode.caption), frame), b.name, TwipsRect(120, b.top, b.width, 255));
    // The id is the mode's index, so the group's checked id is the chosen mode: optAxis_2 answers
    // 2.
    c.optAxis->addButton(button, mode.index);
  }

  // The two boxes are children of the central widget, below the Symmetry frame, which ends at 600
  // + 2415 = 3015 twips.
  c.chkMirrorLand = Place(new QCheckBox(QStringLiteral("Mirror / Rotate Land"), c.central), "chkMirrorLand",
                          TwipsRect(240, 3120, 1815, 255));
  c.chkMirrorObjects = Place(new QCheckBox(QStringLiteral("Mirror / Rotate Objects"), c.central), "chkMirrorObjects",
                             TwipsRect(240, 3360, 1935, 255));

  struct OwnerFrame {
    const char* frameName;
    const char* caption;
    const char* group;
    int top;
  };
  // The rows run in the order of the owners array: blue, red, yellow, green. The loop below counts
  // by that array's size, so the two must keep the same length.
  static constexpr OwnerFrame kOwnerFrames[] = {
      {"fraBlue", "Replicate blue objects as", "optBlue", 600},
      {"fraRed", "Replicate red objects as", "optRed", 1230},
      {"fraYellow", "Replicate yellow objects as", "optYellow", 1870},
      {"fraGreen", "Replicate green objects as", "optGreen", 2520},
  };
  // Captions and left edges are read with the same index, which is also the button's id, so a
  // change of order here changes what each id means.
  static constexpr const char* kOwnerCaptions[] = {"B", "R", "Y", "G"};
  static constexpr int kOwnerLefts[] = {120, 600, 1080, 1560};
  for (std::size_t g = 0; g < c.owners.size(); ++g) {
    const OwnerFrame& f = kOwnerFrames[g];
    QGroupBox* ownerFrame =
        Frame(c.central, f.frameName, QString::fromLatin1(f.caption), TwipsRect(2040, f.top, 2055, 495));
    c.owners[g] = new QButtonGroup(ownerFrame);
    c.owners[g]->setObjectName(QString::fromLatin1(f.group));
    for (int i = 0; i < 4; ++i) {
      // For the second frame and i = 2 this gives "optRed_2", the button captioned Y with id 2.
      const QString name = QStringLiteral("%1_%2").arg(QString::fromLatin1(f.group)).arg(i);
      auto* button = new QRadioButton(QString::fromLatin1(kOwnerCaptions[i]), ownerFrame);
      // The Latin-1 copy of the name lives until the end of this statement, long enough for Place
      // to copy it.
      Place(button, name.toLatin1().constData(), TwipsRect(kOwnerLefts[i], 240, 375, 200));
      // Neighbouring buttons start 480 twips apart, so a button may grow to that distance less one
      // pixel without covering the next. It has to follow Place, since the fitting starts from the
      // width set there.
      FitToText(button, TwipsToPixels(kOwnerLefts[1] - kOwnerLefts[0]) - 1);
      c.owners[g]->addButton(button, i);
    }
  }

  c.cmdSymmetry = Button(c.central, "cmdSymmetry", QStringLiteral("&Mirror"), TwipsRect(2160, 3120, 1695, 495));
}

void BuildMoveControls(MainControls& c) {
  QGroupBox* frame = Frame(c.central, "fraMoveMap", QStringLiteral("Move map"), TwipsRect(4200, 600, 1695, 2415));
  // The four buttons form a cross. Up and Down have their middle at 480 + 735 / 2 = 847.5 twips,
  // half the frame's width of 1695, and Left and Right leave a gap of 25 twips around that line.
  c.MoveUp = Button(frame, "MoveUp", QStringLiteral("&Up"), TwipsRect(480, 240, 735, 495));
  c.MoveLeft = Button(frame, "MoveLeft", QStringLiteral("&Left"), TwipsRect(100, 750, 735, 495));
  c.MoveRight = Button(frame, "MoveRight", QStringLiteral("Ri&ght"), TwipsRect(860, 750, 735, 495));
  c.MoveDown = Button(frame, "MoveDown", QStringLiteral("&Down"), TwipsRect(480, 1280, 735, 495));
  // Label3, the step box and Label4 read as one line: By, the step, Map.
  Label(frame, "Label3", QStringLiteral("By"), TwipsRect(240, 1845, 255, 255));
  c.txtRotate = Place(new QLineEdit(frame), "txtRotate", TwipsRect(540, 1800, 615, 285));
  c.txtRotate->setAlignment(Qt::AlignCenter);
  c.txtRotate->setAcceptDrops(false);  // a dropped level file is for the window, not for the step box
  // It only shows the step the bar sets, so it wears the look of a read-only box.
  QPalette stepLook = c.txtRotate->palette();
  // Only the Base role changes, so the box takes the window's background while its text colour
  // stays.
  stepLook.setColor(QPalette::Base, stepLook.color(QPalette::Window));
  c.txtRotate->setPalette(stepLook);
  Label(frame, "Label4", QStringLiteral("Map"), TwipsRect(1200, 1845, 375, 255));
  c.HScroll1 = Place(new StepBar(frame), "HScroll1", TwipsRect(540, 2040, 615, 255));
  // Seven positions, 0 to 6, both ends included.
  c.HScroll1->setRange(0, 6);
  c.HScroll1->setSingleStep(1);
  // Qt's page step is 10 by default, more than the whole range; with 1, a click beside the slider
  // moves one position instead of jumping to the end.
  c.HScroll1->setPageStep(1);

  // The Rotate button belongs to the central widget, not to the Move map frame, so its place
  // counts from the window's inside corner.
  c.cmdRotate =
      Button(c.central, "cmdRotate", QStringLiteral("&Rotate 90\u00B0 Clockwise"), TwipsRect(3960, 3120, 1935, 495));
}

void BuildViews(MainControls& c) {
  c.Image1 = Place(new QLabel(c.central), "Image1", TwipsRect(6120, 720, 5850, 2865));
  c.Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
  c.Image1->setLineWidth(1);
  // The picture is stretched to fill the label, without regard to its own proportions.
  c.Image1->setScaledContents(true);
  c.Image1->setPixmap(QPixmap(QStringLiteral(":/tellurin/logo.png")));

  // The numbers cross: Label2 is the caption of Picture1, and Label1 that of Picture2.
  c.Label2 = Label(c.central, "Label2", QStringLiteral("North Pole View"), TwipsRect(120, 3720, 5775, 255),
                   Qt::AlignHCenter | Qt::AlignTop);
  c.Picture1 = new PictureBox(c.central);
  c.Picture1->setObjectName(QStringLiteral("Picture1"));
  // Only the position is set here; no size is given to either picture box.
  c.Picture1->move(TwipsToPixels(120), TwipsToPixels(3960));

  c.Label1 = Label(c.central, "Label1", QStringLiteral("South Pole View"), TwipsRect(6120, 3720, 5775, 255),
                   Qt::AlignHCenter | Qt::AlignTop);
  c.Picture2 = new PictureBox(c.central);
  c.Picture2->setObjectName(QStringLiteral("Picture2"));
  c.Picture2->move(TwipsToPixels(6120), TwipsToPixels(3960));
}

}  // namespace

// Call this once per window. A second call would add the menus again, and setting a new central
// widget makes the window delete the old one, leaving the pointers of the first struct dangling.
// The struct is returned by value and owns nothing, so it must not be used once the window is
// gone.
MainControls BuildMainControls(QMainWindow& window) {
  MainControls c;
  BuildMenus(window, c);
  // The controls sit at fixed places in a plain widget under the menu bar.
  c.central = new QWidget(&window);
  c.central->setObjectName(QStringLiteral("central"));
  window.setCentralWidget(c.central);
  // These four take c.central as the parent of what they make, so they can run only after it has
  // been created.
  BuildToolbar(c);
  BuildSymmetryControls(c);
  BuildMoveControls(c);
  BuildViews(c);
  return c;
}

}  // namespace tellurin
