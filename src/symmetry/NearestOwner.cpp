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
    if (source.players == 0) continue;
    if (columns_.empty() || columns_.back().x != source.x) columns_.push_back({source.x, {}});
    std::vector<Source>& column = columns_.back().sources;
    if (!column.empty() && column.back().y == source.y) {
      column.back().players |= source.players;  // several owners on one spot
    } else {
      column.push_back(source);
      ys_.push_back(source.y);
    }
  }
  std::sort(ys_.begin(), ys_.end());
  std::size_t k = 0;
  for (int x = 0; x < kWrap; ++x) {
    while (k < columns_.size() && columns_[k].x < x) ++k;
    firstColumnFrom_[static_cast<std::size_t>(x)] = static_cast<int>(k);
  }
}

int NearestOwner::nearestRow(int y) const {
  // Every source, of whatever column, is at least this far from row y.
  const auto above = std::lower_bound(ys_.begin(), ys_.end(), y);
  const int up = above == ys_.end() ? ys_.front() : *above;
  const int down = above == ys_.begin() ? ys_.back() : *(above - 1);
  const int d = std::min(Wrapped(y, up), Wrapped(y, down));
  return d * d;
}

unsigned NearestOwner::nearest(int x, int y) const {
  const int count = static_cast<int>(columns_.size());
  if (count == 0) return 0;
  // Columns are visited outwards from x, to the right and then to the left,
  // until no further column can be nearer than the best found: a column dx
  // away is at least dx away, and no source is nearer to the row than
  // nearestRow. To the right go the columns up to half the map away, to the
  // left the rest, so that each is visited once.
  const int fewest = nearestRow(y);
  const int start = firstColumnFrom_[static_cast<std::size_t>(x) % kWrap];
  int best = INT_MAX;
  unsigned players = 0;
  const auto consider = [&](int k, int dx) {
    const Parabola column = columnNearest(columns_[static_cast<std::size_t>(k)], y);
    const int d = dx * dx + column.height;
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
    if (dx > kHalfWrap || dx * dx + fewest > best) break;
    consider(k, dx);
  }
  for (int step = 1, k = start == 0 ? count - 1 : start - 1; step <= count; ++step, k = k == 0 ? count - 1 : k - 1) {
    const int dx = Forward(columns_[static_cast<std::size_t>(k)].x, x);
    if (dx == 0 || dx >= kHalfWrap || dx * dx + fewest > best) break;
    consider(k, dx);
  }
  return players;
}

NearestOwner::Parabola NearestOwner::parabolaAt(const Column& column, std::size_t above, int y) {
  // The nearest sources of a column around the map are the first at or above
  // y and the last below it, either of them wrapping round; a source at each
  // of two equal distances ties.
  const std::vector<Source>& sources = column.sources;
  const Source& up = above == sources.size() ? sources.front() : sources[above];
  const Source& down = above == 0 ? sources.back() : sources[above - 1];
  const int dUp = Wrapped(y, up.y);
  const int dDown = Wrapped(y, down.y);
  const int d = std::min(dUp, dDown);
  return {column.x, d * d, (dUp == d ? up.players : 0u) | (dDown == d ? down.players : 0u)};
}

NearestOwner::Parabola NearestOwner::columnNearest(const Column& column, int y) {
  const auto above =
      std::lower_bound(column.sources.begin(), column.sources.end(), y, [](const Source& s, int v) { return s.y < v; });
  return parabolaAt(column, static_cast<std::size_t>(above - column.sources.begin()), y);
}

std::vector<unsigned> NearestOwner::alongRow(int y, std::span<const int> xs) const {
  RowWalk walk(*this);
  return walk.alongRow(y, xs);
}

NearestOwner::RowWalk::RowWalk(const NearestOwner& owner) : owner_(owner), above_(owner.columns_.size(), 0) {}

std::vector<unsigned> NearestOwner::RowWalk::alongRow(int y, std::span<const int> xs) {
  if (y < lastY_) std::fill(above_.begin(), above_.end(), std::size_t{0});  // back down: from the start again
  lastY_ = y;
  std::vector<Parabola> own;
  own.reserve(owner_.columns_.size());
  for (std::size_t k = 0; k < owner_.columns_.size(); ++k) {
    const Column& column = owner_.columns_[k];
    std::size_t& above = above_[k];
    while (above < column.sources.size() && column.sources[above].y < y) ++above;
    own.push_back(parabolaAt(column, above, y));
  }
  return Lowest(own, xs);
}

std::vector<unsigned> NearestOwner::Lowest(const std::vector<Parabola>& own, std::span<const int> xs) {
  std::vector<unsigned> players(xs.size(), 0u);
  if (own.empty()) return players;
  // One parabola (x - at)^2 + height per column, and on the side where the
  // map wraps nearer, once more a map width over: for a point of the map the
  // nearer of the two is the distance around the map.
  std::vector<Parabola> parabolas;
  parabolas.reserve(2 * own.size());
  for (const Parabola& p : own)
    if (p.at >= kHalfWrap) parabolas.push_back({p.at - kWrap, p.height, p.players});
  parabolas.insert(parabolas.end(), own.begin(), own.end());
  for (const Parabola& p : own)
    if (p.at < kHalfWrap) parabolas.push_back({p.at + kWrap, p.height, p.players});

  // Felzenszwalb and Huttenlocher's lower envelope, the parabolas taken by
  // their vertex from left to right: kept[k] is the lowest from from[k] on.
  // One that is nowhere below the others goes; one that only touches them at
  // a point stays, since a tie there shares. Where two parabolas meet is a
  // fraction with a denominator below 3,100: as a double it is exact enough
  // that equal meeting points compare equal and different ones differ.
  std::vector<std::size_t> kept(parabolas.size());
  std::vector<double> from(parabolas.size());
  std::size_t k = 0;
  kept[0] = 0;
  from[0] = -1e300;
  for (std::size_t q = 1; q < parabolas.size(); ++q) {
    const Parabola& next = parabolas[q];
    const double lift = next.height + static_cast<double>(next.at) * next.at;
    while (true) {
      const Parabola& last = parabolas[kept[k]];
      const double meet = (lift - (last.height + static_cast<double>(last.at) * last.at)) / (2.0 * (next.at - last.at));
      // The first one kept is lowest from minus infinity on: the loop ends there at the latest.
      if (meet >= from[k]) {
        ++k;
        kept[k] = q;
        from[k] = meet;
        break;
      }
      --k;
    }
  }

  std::size_t at = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = xs[i];
    while (at < k && from[at + 1] <= x) ++at;
    // The parabolas that meet the lowest one exactly at x tie with it.
    unsigned mask = parabolas[kept[at]].players;
    for (std::size_t j = at; j > 0 && from[j] == x; --j) mask |= parabolas[kept[j - 1]].players;
    players[i] = mask;
  }
  return players;
}

}  // namespace tellurin
