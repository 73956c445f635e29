#include "window/qt/MainWidgets.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QSpinBox>
#include <QToolBar>

#include "window/Editor.h"
#include "window/qt/ClassicFrame.h"
#include "window/qt/PictureBox.h"
#include "window/qt/StepBar.h"
#include "window/qt/Twips.h"

namespace tellurin {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A toolbar picture from the desktop's icon theme, else the style's own.
QIcon ToolbarIcon(const char* name) {
  static const QMap<QString, QStyle::StandardPixmap> kFallbacks{
      {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton},
      {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
  };
  if (kFallbacks.contains(Utf8(name)))
    return QIcon::fromTheme(Utf8(name), QApplication::style()->standardIcon(kFallbacks.value(Utf8(name))));
  // The tools' pictures are the program's own, the same on every desktop.
  return QIcon(QStringLiteral(":/tellurin/tools/") + Utf8(name) + QStringLiteral(".png"));
}

void BuildMenus(QMainWindow& window, Editor& editor, MainWidgets& w) {
  QMap<int, QMenu*> menus;
  QMap<int, int> separators;  // per menu, how many so far: they are named <menu>Bar0, Bar1, ...
  const auto menuOf = [&](Menu id) -> QMenu* {
    if (QMenu* made = menus.value(static_cast<int>(id))) return made;
    for (const MenuRow& row : MenuRows()) {
      if (row.id != id) continue;
      QMenu* menu = row.parent == Menu::None ? window.menuBar()->addMenu(Utf8(row.caption))
                                             : menus.value(static_cast<int>(row.parent))->addMenu(Utf8(row.caption));
      menu->setObjectName(Utf8(row.name));
      menus.insert(static_cast<int>(id), menu);
      return menu;
    }
    return nullptr;
  };
  // The bar's menus in their order, a submenu where its first item stands.
  for (const MenuRow& row : MenuRows())
    if (row.parent == Menu::None) menuOf(row.id);
  for (const CommandRow& row : CommandRows()) {
    if (row.menu == Menu::None) continue;
    QMenu* menu = menuOf(row.menu);
    if (row.separatorBefore) {
      const int count = separators.value(static_cast<int>(row.menu));
      separators.insert(static_cast<int>(row.menu), count + 1);
      menu->addSeparator()->setObjectName(menu->objectName() + QStringLiteral("Bar") + QString::number(count));
    }
    QAction* item = menu->addAction(Utf8(row.caption));
    item->setObjectName(Utf8(row.name));
    QList<QKeySequence> keys{QKeySequence(Utf8(row.shortcut))};
    if (*row.alsoShortcut != '\0') keys.append(QKeySequence(Utf8(row.alsoShortcut)));
    item->setShortcuts(keys);
    item->setCheckable(row.checkable);
    item->setEnabled(row.enabled);
    item->setChecked(row.checked);
    // An item the editor names has its detail as its tooltip (a recent level's path).
    if (row.captionFromEditor) menu->setToolTipsVisible(true);
    // A checkable item's mark has moved already; the editor sets it the same.
    QObject::connect(item, &QAction::triggered, &window, [&editor, id = row.id] { editor.Run(id); });
    w.items[static_cast<std::size_t>(row.id)] = item;
  }
}

QToolBar* Toolbar(QWidget* parent, Editor& editor, MainWidgets& w) {
  auto* toolbar = new QToolBar(parent);
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setIconSize(QSize(16, 16));
  for (const CommandRow& row : CommandRows()) {
    if (row.toolbarName == nullptr) continue;
    if (row.toolbarGapBefore) toolbar->addSeparator();
    QAction* button =
        toolbar->addAction(ToolbarIcon(row.toolbarPicture), QString::fromStdString(PlainCaption(row.caption)));
    button->setObjectName(Utf8(row.toolbarName));
    button->setToolTip(QString::fromStdString(PlainCaption(row.caption)));
    button->setCheckable(row.checkable);
    button->setChecked(row.checked);
    QObject::connect(button, &QAction::triggered, toolbar, [&editor, id = row.id] { editor.Run(id); });
    w.buttons[static_cast<std::size_t>(row.id)] = button;
  }
  // The brush's radius beside the tools.
  auto* label = new QLabel(QStringLiteral(" Radius: "), toolbar);
  label->setObjectName(QStringLiteral("lblBrushRadius"));
  toolbar->addWidget(label);
  auto* radius = new QSpinBox(toolbar);
  radius->setObjectName(QStringLiteral("spnBrushRadius"));
  radius->setRange(kMinBrushRadius, kMaxBrushRadius);
  radius->setToolTip(QStringLiteral("Brush radius in cells ([ and ])"));
  radius->setFocusPolicy(Qt::ClickFocus);
  label->setBuddy(radius);
  QObject::connect(radius, &QSpinBox::valueChanged, toolbar, [&editor](int value) { editor.BrushRadiusChosen(value); });
  toolbar->addWidget(radius);
  w.brushRadius = radius;
  return toolbar;
}

QFrame* Rule(QWidget* parent, const ControlRow& row) {
  // A one-pixel rule in the dark shadow colour.
  auto* rule = new QFrame(parent);
  // The row's height is not used: the line is one pixel high, which is why BuildMainWidgets leaves
  // its geometry alone.
  rule->setGeometry(TwipsToPixels(row.place.left), TwipsToPixels(row.place.top), TwipsToPixels(row.place.width) + 1, 1);
  rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
  rule->setLineWidth(1);
  // A plain line is drawn in the WindowText colour, so that role is given the Dark colour.
  QPalette palette = rule->palette();
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
  rule->setPalette(palette);
  return rule;
}

QLineEdit* StepBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setAlignment(Qt::AlignCenter);
  box->setAcceptDrops(false);  // a dropped level file is for the window, not for the step box
  // It only shows the step the bar sets, so it wears the look of a read-only box.
  QPalette look = box->palette();
  look.setColor(QPalette::Base, look.color(QPalette::Window));
  box->setPalette(look);
  return box;
}

QLabel* Logo(QWidget* parent) {
  auto* logo = new QLabel(parent);
  logo->setFrameStyle(QFrame::Box | QFrame::Plain);
  logo->setLineWidth(1);
  logo->setScaledContents(true);
  logo->setPixmap(QPixmap(QStringLiteral(":/tellurin/logo.png")));
  return logo;
}

// The option buttons of one group report through one button group: "optAxis", "optBlue", ...
QButtonGroup* GroupFor(QWidget* holder, const ControlRow& row, QMap<QWidget*, QButtonGroup*>& groups) {
  // There is one group per parent widget, so radio buttons that should be chosen independently
  // need frames of their own.
  if (QButtonGroup* group = groups.value(holder)) return group;
  auto* group = new QButtonGroup(holder);
  // The part before the first underscore of the first button's name: "optBlue_0" gives "optBlue".
  group->setObjectName(Utf8(row.name).section(QLatin1Char('_'), 0, 0));
  groups.insert(holder, group);
  return group;
}

QWidget* MakeControl(const ControlRow& row, QWidget* holder, Editor& editor, MainWidgets& w,
                     QMap<QWidget*, QButtonGroup*>& groups) {
  const Control id = row.id;
  switch (row.kind) {
    case ControlKind::Toolbar:
      return Toolbar(holder, editor, w);
    case ControlKind::Rule:
      return Rule(holder, row);
    case ControlKind::Frame:
      return new ClassicFrame(Utf8(row.caption), holder);
    case ControlKind::Radio: {
      auto* button = new QRadioButton(Utf8(row.caption), holder);
      QButtonGroup* group = GroupFor(holder, row, groups);
      group->addButton(button, static_cast<int>(group->buttons().size()));
      // A button reports itself when it becomes the selected one.
      QObject::connect(button, &QRadioButton::toggled, button, [&editor, id](bool selected) {
        if (selected) editor.ControlChanged(id, 1);
      });
      return button;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(Utf8(row.caption), holder);
      // Only a ticked box counts; a greyed one is not ticked.
      QObject::connect(box, &QCheckBox::stateChanged, box,
                       [&editor, id](int state) { editor.ControlChanged(id, state == Qt::Checked ? 1 : 0); });
      return box;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(Utf8(row.caption), holder);
      button->setAutoDefault(false);
      QObject::connect(button, &QPushButton::clicked, button,
                       [&editor, command = *row.command] { editor.Run(command); });
      return button;
    }
    case ControlKind::Label:
    case ControlKind::CentredLabel: {
      auto* label = new QLabel(Utf8(row.caption), holder);
      label->setAlignment(row.kind == ControlKind::Label ? Qt::AlignLeft | Qt::AlignTop
                                                         : Qt::AlignHCenter | Qt::AlignTop);
      return label;
    }
    case ControlKind::StepBox:
      return StepBox(holder);
    case ControlKind::ScrollBar: {
      auto* bar = new StepBar(holder);
      bar->setRange(row.range->first, row.range->last);
      bar->setSingleStep(1);
      bar->setPageStep(1);
      QObject::connect(bar, &QScrollBar::valueChanged, bar,
                       [&editor, id](int position) { editor.ControlChanged(id, position); });
      return bar;
    }
    case ControlKind::Logo:
      return Logo(holder);
    case ControlKind::View: {
      auto* view = new PictureBox(holder);
      const View which = id == Control::Picture1 ? View::North : View::South;
      view->setTipProvider(
          [&editor, which](int x, int y) { return QString::fromStdString(editor.ReadoutAt(which, x, y)); });
      view->setPointerHandler(
          [&editor, which](Pointer pointer, int x, int y) { editor.ViewPointer(which, pointer, x, y); });
      view->setZoomHandler([&editor, which](int steps, int x, int y) { editor.ViewZoomed(which, steps, x, y); });
      view->setScrollHandler([&editor, which](int x, int y) { editor.ViewScrolled(which, x, y); });
      return view;
    }
    default:
      return nullptr;  // the About box's kinds
  }
}

}  // namespace

// Hidden until the View menu or the marks show it; the window places it
// (LayOutViews). A click or Enter on a line makes that finding the current one.
void BuildFindingsPanel(Editor& editor, MainWidgets& w) {
  auto* panel = new QFrame(w.central);
  panel->setObjectName(QStringLiteral("findingsPanel"));
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  panel->hide();
  auto* heading = new QLabel(panel);
  heading->setObjectName(QStringLiteral("lblFindings"));
  heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  heading->setWordWrap(true);
  heading->setTextFormat(Qt::PlainText);
  auto* list = new QListWidget(panel);
  list->setObjectName(QStringLiteral("lstFindings"));
  list->setWordWrap(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  const auto chosen = [&editor, list] {
    if (list->currentRow() >= 0) editor.FindingChosen(static_cast<std::size_t>(list->currentRow()));
  };
  QObject::connect(list, &QListWidget::itemClicked, list, chosen);
  QObject::connect(list, &QListWidget::itemActivated, list, chosen);
  w.findingsPanel = panel;
  w.findingsHeading = heading;
  w.findingsList = list;
}

// Hidden until the View menu shows it; the window places it (LayOutViews).
void BuildObjectPanel(Editor& editor, MainWidgets& w) {
  auto* panel = new QFrame(w.central);
  panel->setObjectName(QStringLiteral("objectPanel"));
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  panel->hide();
  auto* text = new QLabel(panel);
  text->setObjectName(QStringLiteral("lblObjectPanel"));
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setWordWrap(true);
  text->setTextFormat(Qt::PlainText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  w.objectPanel = panel;
  w.objectPanelText = text;
  for (const Command command : ObjectPanelCommands()) {
    const CommandRow& row = RowOf(command);
    auto* button = new QPushButton(Utf8(row.caption), panel);
    button->setObjectName(Utf8(row.name));
    button->setAutoDefault(false);
    button->setEnabled(row.enabled);
    QObject::connect(button, &QPushButton::clicked, button, [&editor, command] { editor.Run(command); });
    w.panelButtons[static_cast<std::size_t>(command)] = button;
  }
}

MainWidgets BuildMainWidgets(QMainWindow& window, Editor& editor) {
  MainWidgets w;
  BuildMenus(window, editor, w);
  // The controls sit at fixed places in a plain widget under the menu bar.
  w.central = new QWidget(&window);
  w.central->setObjectName(QStringLiteral("central"));
  window.setCentralWidget(w.central);
  QMap<QWidget*, QButtonGroup*> groups;
  for (const ControlRow& row : MainControlRows()) {
    QWidget* holder = row.frame == Control::None ? w.central : w.control(row.frame);
    QWidget* widget = MakeControl(row, holder, editor, w, groups);
    if (widget == nullptr) continue;
    widget->setObjectName(Utf8(row.name));
    // The views and their captions take their places as the window grows; a
    // rule was placed by its own rule.
    if (row.kind != ControlKind::Rule) {
      widget->setGeometry(TwipsRect(row.place.left, row.place.top, row.place.width, row.place.height));
    }
    w.controls[static_cast<std::size_t>(row.id)] = widget;
  }
  BuildObjectPanel(editor, w);
  BuildFindingsPanel(editor, w);
  return w;
}

}  // namespace tellurin
