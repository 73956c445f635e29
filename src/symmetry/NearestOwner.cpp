#include "symmetry/NearestOwner.h"

#include <algorithm>
#include <climits>

namespace tellurin {

namespace {

constexpr int kHalfWrap = NearestOwner::kWrap / 2;

// Distance of a to b going forward (to higher x) around the map, 0..511.
int Forward(int from, int to) {
  const int d = to - from;
  return d < 0 ? d + NearestOwner::kWrap : d;
}

int Wrapped(int a, int b) {
  const int d = a > b ? a - b : b - a;
  return d > kHalfWrap ? NearestOwner::kWrap - d : d;
}

}  // namespace

NearestOwner::NearestOwner(const std::vector<Source>& sources) {
  std::vector<Source> sorted = sources;
  // By column, and within a column by y, so that a row finds a column's nearest sources by bisection.
  std::sort(sorted.begin(), sorted.end(),
            [](const Source& a, const Source& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  for (const Source& source : sorted) {
    if (columns_.empty() || columns_.back().x != source.x) columns_.push_back({source.x, {}});
    columns_.back().sources.push_back(source);
    ys_.push_back(source.y);
  }
  std::sort(ys_.begin(), ys_.end());
  std::size_t k = 0;
  for (int x = 0; x < kWrap; ++x) {
    while (k < columns_.size() && columns_[k].x < x) ++k;
    firstColumnFrom_[static_cast<std::size_t>(x)] = static_cast<int>(k);
  }
}

NearestOwner::ColumnNearest NearestOwner::columnNearest(std::size_t k, int y) const {
  // The nearest sources of a column around the map are the first at or above
  // y and the last below it, either of them wrapping round; a source at each
  // of two equal distances ties.
  const std::vector<Source>& sources = columns_[k].sources;
  const auto above = std::lower_bound(sources.begin(), sources.end(), y, [](const Source& s, int v) { return s.y < v; });
  const Source& up = above == sources.end() ? sources.front() : *above;
  const Source& down = above == sources.begin() ? sources.back() : *(above - 1);
  const int dUp = Wrapped(y, up.y);
  const int dDown = Wrapped(y, down.y);
  const int d = std::min(dUp, dDown);
  return {d * d, (dUp == d ? up.players : 0u) | (dDown == d ? down.players : 0u)};
}

int NearestOwner::nearestRow(int y) const {
  // Every source, of whatever column, is at least this far from row y.
  if (ys_.empty()) return 0;
  const auto above = std::lower_bound(ys_.begin(), ys_.end(), y);
  const int up = above == ys_.end() ? ys_.front() : *above;
  const int down = above == ys_.begin() ? ys_.back() : *(above - 1);
  const int d = std::min(Wrapped(y, up), Wrapped(y, down));
  return d * d;
}

NearestOwner::Row NearestOwner::row(int y) const {
  Row row;
  row.distance.resize(columns_.size());
  row.players.resize(columns_.size());
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    const ColumnNearest nearest = columnNearest(k, y);
    row.distance[k] = nearest.distance;
    row.players[k] = nearest.players;
  }
  row.nearestColumn = nearestRow(y);
  return row;
}

template <typename ColumnAt>
unsigned NearestOwner::search(int x, int nearestRow, ColumnAt columnAt) const {
  const int count = static_cast<int>(columns_.size());
  if (count == 0) return 0;
  // Columns are visited outwards from x, to the right and then to the left,
  // until no further column can be nearer than the best found: a column dx
  // away is at least dx away, and no source is nearer to the row than
  // nearestRow. To the right go the columns up to half the map away, to the
  // left the rest, so that each is visited once.
  const int start = firstColumnFrom_[static_cast<std::size_t>(x) % kWrap];
  int best = INT_MAX;
  unsigned players = 0;
  const auto consider = [&](int k, int dx) {
    const ColumnNearest column = columnAt(static_cast<std::size_t>(k));
    const int d = dx * dx + column.distance;
    if (d < best) {
      best = d;
      players = column.players;
    } else if (d == best) {
      players |= column.players;
    }
  };
  // Index steps wrap by hand: a division per step would cost more than the step.
  for (int step = 0, k = start == count ? 0 : start; step < count; ++step, k = k + 1 == count ? 0 : k + 1) {
    const int dx = Forward(x, columns_[static_cast<std::size_t>(k)].x);
    if (dx > kHalfWrap || dx * dx + nearestRow > best) break;
    consider(k, dx);
  }
  for (int step = 1, k = start == 0 ? count - 1 : start - 1; step <= count; ++step, k = k == 0 ? count - 1 : k - 1) {
    const int dx = Forward(columns_[static_cast<std::size_t>(k)].x, x);
    if (dx == 0 || dx >= kHalfWrap || dx * dx + nearestRow > best) break;
    consider(k, dx);
  }
  return players;
}

unsigned NearestOwner::nearest(const Row& row, int x) const {
  return search(x, row.nearestColumn, [&row](std::size_t k) {
    return ColumnNearest{row.distance[k], row.players[k]};
  });
}

unsigned NearestOwner::nearest(int x, int y) const {
  return search(x, nearestRow(y), [this, y](std::size_t k) { return columnNearest(k, y); });
}

}  // namespace tellurin
