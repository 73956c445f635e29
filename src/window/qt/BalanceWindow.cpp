/*
 * Fills a grid from a balance table, keeps the same table as plain text for the Copy button, and
 * finds the window a place and size. showTable does nearly all of it and may be called again for
 * each new table: it rebuilds the grid, measures it through tableSize, places the window on the
 * first call and later only adjusts the width. showEvent then corrects the place, once the real
 * frame is known.
 */
#include "window/qt/BalanceWindow.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "window/Editor.h"
#include "window/StoredPlacement.h"

namespace tellurin {

namespace {

// The main window's views that show, on the screen: what the Balance window must not cover.
QRect ViewsOnScreen(const QWidget* owner) {
  // A null rectangle takes no part in a union, so the result bounds just the visible views, and
  // stays null when there are none. The views are found by object name: renaming one silently
  // drops it from the area to keep clear.
  QRect views;
  if (owner == nullptr) return views;
  for (const char* name : {"Picture1", "Picture2"}) {
    const auto* view = owner->findChild<const QWidget*>(QString::fromLatin1(name));
    if (view != nullptr && view->isVisible()) views |= QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
  }
  return views;
}

const QColor kDiffersBackground(255, 214, 214);
// What a window manager's title bar and borders add below the window's top edge, about.
constexpr int kTitleBarAllowance = 32;

}  // namespace

BalanceWindow::BalanceWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("frmBalance"));
  setWindowTitle(QStringLiteral("Balance - %1").arg(QString::fromLatin1(kAppTitle)));
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("lblBalanceLevel"));
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("grdBalance"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  verdict_ = new QLabel(this);
  verdict_->setObjectName(QStringLiteral("lblBalanceVerdict"));
  auto* copy = new QPushButton(QStringLiteral("&Copy as Text"), this);
  copy->setObjectName(QStringLiteral("cmdCopyBalance"));
  // The text is read at the click, so the button copies the table shown last.
  connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(text_); });

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(verdict_, 1);
  bottom->addWidget(copy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(grid_, 1);
  layout->addLayout(bottom);
}

void BalanceWindow::showTable(const BalanceTable& table, const std::string& levelName) {
  heading_->setText(QString::fromStdString(levelName));
  text_ = QString::fromStdString(levelName + "\n" + BalanceTableText(table));
  // clear() removes items and headers but not spans; a heading's span left from the last table
  // would hide the figures of the row now there.
  grid_->clear();
  grid_->clearSpans();
  grid_->setColumnCount(1 + kPlayerCount);
  QStringList headers{QString()};
  for (const std::string& column : table.columns) headers << QString::fromStdString(column);
  grid_->setHorizontalHeaderLabels(headers);
  grid_->setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
    const BalanceTable::Row& row = table.rows[static_cast<std::size_t>(r)];
    // A section's title is written once the columns have their widths (below).
    auto* label = new QTableWidgetItem(row.heading ? QString() : QString::fromStdString(row.label));
    QFont font = label->font();
    font.setBold(row.heading || row.differs);
    label->setFont(font);
    grid_->setItem(r, 0, label);
    // Heading rows get cells too, hidden under their span, so item() below finds one in every
    // column.
    for (int p = 0; p < kPlayerCount; ++p) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(row.cells[static_cast<std::size_t>(p)]));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      cell->setFont(font);
      grid_->setItem(r, 1 + p, cell);
    }
    if (row.differs)
      for (int column = 0; column <= kPlayerCount; ++column) grid_->item(r, column)->setBackground(kDiffersBackground);
    if (row.heading) grid_->setSpan(r, 0, 1, 1 + kPlayerCount);
  }
  grid_->resizeColumnsToContents();
  // Titles run across the table: a long one widens no column.
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r)
    if (table.rows[static_cast<std::size_t>(r)].heading)
      grid_->item(r, 0)->setText(QString::fromStdString(table.rows[static_cast<std::size_t>(r)].label));
  const QSize wanted = tableSize();
  const QRect area = screen()->availableGeometry();
  if (!sized_) {
    // The first time it opens beside the main window, the table's size as far as the screen allows.
    sized_ = true;
    const QRect owner = parentWidget() != nullptr ? parentWidget()->frameGeometry() : QRect();
    const QRect views = ViewsOnScreen(parentWidget());
    // QRect's right() and bottom() are the last pixels inside, ScreenRect's are one past them: an
    // owner at left 100 and 800 wide has right() 899 and is passed as 900. A null rectangle, whose
    // right() is -1, becomes 0, 0, 0, 0. The place must hold the title bar too, so its height is
    // added.
    const ScreenRect placed = PlaceBeside({owner.left(), owner.top(), owner.right() + 1, owner.bottom() + 1},
                                          wanted.width(), wanted.height() + kTitleBarAllowance,
                                          {area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                                          {views.left(), views.top(), views.right() + 1, views.bottom() + 1});
    move(placed.left, placed.top);
    // move() sets the frame's corner but resize() the inside, so the allowance comes off again: a
    // table needing 500 asks for 532 and, if granted, gets 500.
    resize(placed.right - placed.left, placed.bottom - placed.top - kTitleBarAllowance);
  } else if (wanted.width() > width()) {
    // Wider numbers after an edit: the window grows rather than hiding a column.
    resize(std::min(wanted.width(), area.width()), height());
  }
  verdict_->setText(QString::fromStdString(table.verdict));
  // The weight is set both ways, so the bold goes when a balanced table follows an unbalanced one.
  QFont font = verdict_->font();
  font.setBold(!table.balanced);
  verdict_->setFont(font);
}

void BalanceWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only now is the frame round the window known: all of it stays on the screen.
  const QRect area = screen()->availableGeometry();
  // Left and top are corrected last, so a frame larger than the screen keeps its top-left corner
  // in sight: with an area 1024 wide from 0, a frame of 1100 first moves to left -76, then to 0.
  QRect frame = frameGeometry();
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

QSize BalanceWindow::tableSize() const {
  // The scroll bar's width is counted whether it shows or not, so it takes no room from the
  // columns when it does.
  int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < grid_->columnCount(); ++column) width += grid_->columnWidth(column);
  int height = 2 * grid_->frameWidth() + grid_->horizontalHeader()->sizeHint().height();
  for (int row = 0; row < grid_->rowCount(); ++row) height += grid_->rowHeight(row);
  const QMargins margins = layout()->contentsMargins();
  const int extra = margins.top() + margins.bottom() + 2 * layout()->spacing() + heading_->sizeHint().height() +
                    verdict_->sizeHint().height() + 16;
  return {width + margins.left() + margins.right(), height + extra};
}

QString BalanceWindow::text() const { return text_; }

void BalanceWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Calling an empty std::function throws, hence the test.
  if (onClosed_) onClosed_();
}

}  // namespace tellurin
