#pragma once

#include <QDialog>

namespace tellurin {

// The About box: program icon, title, version, what the tool does and a
// notice; OK, Enter and Esc close it.
class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* owner);
};

}  // namespace tellurin
