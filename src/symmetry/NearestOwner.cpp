#include "symmetry/NearestOwner.h"

#include <algorithm>
#include <climits>

namespace tellurin {

namespace {

constexpr int kHalfWrap = NearestOwner::kWrap / 2;

// Distance of a to b going forward (to higher x) around the map, 0..511.
int Forward(int from, int to) { return (to - from + NearestOwner::kWrap) % NearestOwner::kWrap; }

int Wrapped(int a, int b) {
  const int d = Forward(a, b);
  return std::min(d, NearestOwner::kWrap - d);
}

}  // namespace

NearestOwner::NearestOwner(const std::vector<Source>& sources) {
  std::vector<Source> sorted = sources;
  std::sort(sorted.begin(), sorted.end(), [](const Source& a, const Source& b) { return a.x < b.x; });
  for (const Source& source : sorted) {
    if (columns_.empty() || columns_.back().x != source.x) columns_.push_back({source.x, {}});
    columns_.back().sources.push_back(source);
  }
}

NearestOwner::Row NearestOwner::row(int y) const {
  Row row;
  row.distance.resize(columns_.size());
  row.players.resize(columns_.size());
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    int best = INT_MAX;
    unsigned players = 0;
    for (const Source& source : columns_[k].sources) {
      const int dy = Wrapped(y, source.y);
      const int d = dy * dy;
      if (d < best) {
        best = d;
        players = source.players;
      } else if (d == best) {
        players |= source.players;
      }
    }
    row.distance[k] = best;
    row.players[k] = players;
  }
  return row;
}

unsigned NearestOwner::nearest(const Row& row, int x) const {
  const int count = static_cast<int>(columns_.size());
  if (count == 0) return 0;
  // Columns are visited outwards from x, to the right and then to the left,
  // until no further column can be nearer than the best found: a column dx
  // away is at least dx away. To the right go the columns up to half the map
  // away, to the left the rest, so that each is visited once.
  const int start = static_cast<int>(
      std::lower_bound(columns_.begin(), columns_.end(), x, [](const Column& c, int v) { return c.x < v; }) -
      columns_.begin());
  int best = INT_MAX;
  unsigned players = 0;
  const auto consider = [&](int k, int dx) {
    const int d = dx * dx + row.distance[static_cast<std::size_t>(k)];
    if (d < best) {
      best = d;
      players = row.players[static_cast<std::size_t>(k)];
    } else if (d == best) {
      players |= row.players[static_cast<std::size_t>(k)];
    }
  };
  for (int step = 0; step < count; ++step) {
    const int k = (start + step) % count;
    const int dx = Forward(x, columns_[static_cast<std::size_t>(k)].x);
    if (dx > kHalfWrap || dx * dx > best) break;
    consider(k, dx);
  }
  for (int step = 1; step <= count; ++step) {
    const int k = ((start - step) % count + count) % count;
    const int dx = Forward(columns_[static_cast<std::size_t>(k)].x, x);
    if (dx == 0 || dx >= kHalfWrap || dx * dx > best) break;
    consider(k, dx);
  }
  return players;
}

}  // namespace tellurin
