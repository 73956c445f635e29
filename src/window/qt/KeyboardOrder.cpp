#include "window/qt/KeyboardOrder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "window/qt/MainControls.h"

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

void AddGroup(QList<QWidget*>& order, const QButtonGroup* group) {
  for (QAbstractButton* button : group->buttons()) order << button;
}

}  // namespace

QList<QWidget*> KeyboardOrder(const MainControls& c) {
  QList<QWidget*> order;
  AddGroup(order, c.optAxis);
  for (const QButtonGroup* group : c.owners) AddGroup(order, group);
  order << c.chkMirrorLand << c.chkMirrorObjects << c.cmdSymmetry << c.cmdRotate << c.MoveUp << c.MoveLeft
        << c.MoveRight << c.MoveDown << c.HScroll1;
  return order;
}

void SetKeyboardOrder(const MainControls& c) {
  FollowSelection(c.optAxis);
  for (QButtonGroup* group : c.owners) FollowSelection(group);
  // The step bar is how the keyboard changes the step (arrow keys); a scroll
  // bar takes no focus unless told to.
  c.HScroll1->setFocusPolicy(Qt::StrongFocus);
  // A scroll bar turns its arrow keys round (right would step left); the
  // step bar takes them as they point.
  c.HScroll1->setInvertedControls(false);
  // The step box can still be clicked into, but Tab passes it by.
  c.txtRotate->setFocusPolicy(Qt::ClickFocus);

  const QList<QWidget*> order = KeyboardOrder(c);
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace tellurin
