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
#include <QTimer>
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

// A tool window: the window manager keeps it above the main window, which never hides it.
BalanceWindow::BalanceWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
  setObjectName(QStringLiteral("frmBalance"));
  setWindowTitle(QStringLiteral("Balance - %1").arg(QString::fromLatin1(kAppTitle)));
  heading_ = new QLabel(this);
  // Neither the level's name nor the verdict keeps the window from narrowing to the room beside the views.
  heading_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  heading_->setObjectName(QStringLiteral("lblBalanceLevel"));
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("grdBalance"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // The row names are the table's row headers, which stay in sight while the players' columns scroll.
  grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Sized to their cells once they are filled, the section titles apart (showTable).
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verdict_ = new QLabel(this);
  verdict_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  verdict_->setWordWrap(true);
  verdict_->setObjectName(QStringLiteral("lblBalanceVerdict"));
  auto* copy = new QPushButton(QStringLiteral("&Copy as Text"), this);
  copy->setObjectName(QStringLiteral("cmdCopyBalance"));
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
  grid_->clear();
  grid_->clearSpans();
  grid_->setColumnCount(kPlayerCount);
  QStringList headers;
  for (const std::string& column : table.columns) headers << QString::fromStdString(column);
  grid_->setHorizontalHeaderLabels(headers);
  grid_->setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
    const BalanceTable::Row& row = table.rows[static_cast<std::size_t>(r)];
    auto* label = new QTableWidgetItem(row.heading ? QString() : QString::fromStdString(row.label));
    QFont font = label->font();
    font.setBold(row.heading || row.differs);
    label->setFont(font);
    if (row.differs) label->setBackground(kDiffersBackground);
    grid_->setVerticalHeaderItem(r, label);
    // A section's title is written once the columns have their widths (below).
    for (int p = 0; p < kPlayerCount; ++p) {
      auto* cell = new QTableWidgetItem(row.heading ? QString()
                                                    : QString::fromStdString(row.cells[static_cast<std::size_t>(p)]));
      cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      cell->setFont(font);
      if (row.differs) cell->setBackground(kDiffersBackground);
      grid_->setItem(r, p, cell);
    }
    if (row.heading) grid_->setSpan(r, 0, 1, kPlayerCount);
  }
  grid_->resizeColumnsToContents();
  // Titles run across the players' columns: a long one widens none of them.
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
    const BalanceTable::Row& row = table.rows[static_cast<std::size_t>(r)];
    if (!row.heading) continue;
    grid_->item(r, 0)->setText(QString::fromStdString(row.label));
    grid_->item(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  grid_->horizontalScrollBar()->setValue(0);
  const QSize wanted = tableSize();
  const QRect area = screen()->availableGeometry();
  if (!sized_) {
    // The first time it opens beside the main window, the table's size as far as the screen allows.
    sized_ = true;
    const QRect owner = parentWidget() != nullptr ? parentWidget()->frameGeometry() : QRect();
    const QRect views = ViewsOnScreen(parentWidget());
    const ScreenRect placed = PlaceBeside({owner.left(), owner.top(), owner.right() + 1, owner.bottom() + 1},
                                          wanted.width(), wanted.height() + kTitleBarAllowance,
                                          {area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                                          {views.left(), views.top(), views.right() + 1, views.bottom() + 1});
    move(placed.left, placed.top);
    resize(placed.right - placed.left, placed.bottom - placed.top - kTitleBarAllowance);
  } else if (wanted.width() > width()) {
    // Wider numbers after an edit: the window grows rightwards rather than
    // hiding a column, as far as the screen goes; it never moves over the main window.
    const QRect views = ViewsOnScreen(parentWidget());
    const int edge = frameGeometry().right() < views.left() ? views.left() - 8 : area.right() + 1;
    resize(std::max(width(), std::min(wanted.width(), edge - frameGeometry().left())), height());
  }
  verdict_->setText(QString::fromStdString(table.verdict));
  QFont font = verdict_->font();
  font.setBold(!table.balanced);
  verdict_->setFont(font);
}

void BalanceWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  keepInPlace();
  // The window manager may tell of the frame round the window only once it is shown.
  QTimer::singleShot(0, this, &BalanceWindow::keepInPlace);
}

void BalanceWindow::keepInPlace() {
  // All of the frame stays on the screen.
  const QRect area = screen()->availableGeometry();
  QRect frame = frameGeometry();
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  // Where the frame made it reach over a view, it gives way, narrower, as far as the views allow.
  const QRect views = ViewsOnScreen(parentWidget());
  if (frame.intersects(views)) {
    constexpr int kGap = 8;
    const int frameExtra = frame.width() - width();
    if (frame.center().x() >= views.center().x() && area.right() - views.right() - kGap >= kLeastRoom) {
      frame.setLeft(views.right() + 1 + kGap);
    } else if (views.left() - kGap - area.left() >= kLeastRoom) {
      frame.setRight(views.left() - 1 - kGap);
    }
    if (frame.width() != frameGeometry().width()) resize(frame.width() - frameExtra, height());
  }
  if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

QSize BalanceWindow::tableSize() const {
  int width = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width() +
              grid_->verticalHeader()->sizeHint().width();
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
