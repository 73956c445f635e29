#pragma once

#include <QWidget>
#include <functional>

#include "symmetry/BalanceTable.h"

class QLabel;
class QTableWidget;

namespace tellurin {

// The modeless window "Balance": the balance table of the level the views
// show, a column for each player and the row names beside them in sight,
// rows that differ standing out, and a button that copies the table as plain
// text. It only shows what it is given.
class BalanceWindow : public QWidget {
  Q_OBJECT

 public:
  explicit BalanceWindow(QWidget* owner);

  // Shows the table for the named level; the window keeps its place and size.
  void showTable(const BalanceTable& table, const std::string& levelName);
  // Called when the user closes the window.
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

  // The table as the Copy button puts it on the clipboard.
  QString text() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // On the screen, and clear of the main window's views, once the frame round it is known.
  void keepInPlace();
  // The window's size that shows the whole table without scrolling.
  QSize tableSize() const;

  QLabel* heading_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* verdict_ = nullptr;
  QString text_;
  bool sized_ = false;
  std::function<void()> onClosed_;
};

}  // namespace tellurin
