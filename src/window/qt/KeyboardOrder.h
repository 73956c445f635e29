#pragma once

#include <QList>

class QWidget;

namespace tellurin {

struct MainWidgets;

// Makes the main window usable from the keyboard alone: Tab visits the
// controls in the layout's order (the mode buttons, the owner frames top to
// bottom, the two boxes, Mirror, Rotate, the Move buttons, the step bar), an
// option group is one stop that lands on its selected button (the arrow keys
// move within it), and the step box, which only shows the step, is no stop.
void SetKeyboardOrder(const MainWidgets& widgets);

// The controls in the order Tab visits them, every button of a group included.
QList<QWidget*> KeyboardOrder(const MainWidgets& widgets);

}  // namespace tellurin
