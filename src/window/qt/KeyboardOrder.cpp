#include "window/qt/KeyboardOrder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScrollBar>
#include <QWidget>

#include "window/qt/MainWidgets.h"

namespace tellurin {
namespace {

// Only the selected button of a group takes Tab; the others are reached with
// the arrow keys or the mouse.
void FollowSelection(QButtonGroup* group) {
  const auto update = [group] {
    for (QAbstractButton* button : group->buttons())
      button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  update();
  QObject::connect(group, &QButtonGroup::buttonToggled, group, update);
}

bool TakesTab(ControlKind kind) {
  return kind == ControlKind::Radio || kind == ControlKind::CheckBox || kind == ControlKind::Button ||
         kind == ControlKind::ScrollBar;
}

}  // namespace

QList<QWidget*> KeyboardOrder(const MainWidgets& widgets) {
  QList<QWidget*> order;
  for (const ControlRow& row : MainControlRows())
    if (TakesTab(row.kind)) order << widgets.control(row.id);
  return order;
}

void SetKeyboardOrder(const MainWidgets& widgets) {
  for (QButtonGroup* group : widgets.central->findChildren<QButtonGroup*>()) FollowSelection(group);
  auto* bar = static_cast<QScrollBar*>(widgets.control(Control::HScroll1));
  // The step bar is how the keyboard changes the step (arrow keys); a scroll
  // bar takes no focus unless told to.
  bar->setFocusPolicy(Qt::StrongFocus);
  // A scroll bar turns its arrow keys round (right would step left); the
  // step bar takes them as they point.
  bar->setInvertedControls(false);
  // The step box can still be clicked into, but Tab passes it by.
  widgets.control(Control::txtRotate)->setFocusPolicy(Qt::ClickFocus);

  const QList<QWidget*> order = KeyboardOrder(widgets);
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace tellurin
