#include "symmetry/NearestOwner.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace tellurin {

namespace {

constexpr int kHalfWrap = NearestOwner::kWrap / 2;

int Wrapped(int a, int b) {
  const int d = a > b ? a - b : b - a;
  return d > kHalfWrap ? NearestOwner::kWrap - d : d;
}

// Squared distance from row y to the nearest of `ys` (ascending) around the
// map: the first at or above y or the last below it, either wrapping round.
long long NearestInColumn(const std::vector<int>& ys, int y) {
  const auto above = std::lower_bound(ys.begin(), ys.end(), y);
  const int up = above == ys.end() ? ys.front() : *above;
  const int down = above == ys.begin() ? ys.back() : *(above - 1);
  const long long d = std::min(Wrapped(y, up), Wrapped(y, down));
  return d * d;
}

// The lower envelope of the parabolas (x - at)^2 + height, added with `at`
// ascending: parabola k is the lowest from bounds[k] to bounds[k + 1].
class Envelope {
 public:
  void clear() {
    at_.clear();
    height_.clear();
    bounds_.clear();
  }

  void add(long long at, long long height) {
    double from = -std::numeric_limits<double>::infinity();
    while (!at_.empty()) {
      // Where the new parabola comes below the last one kept.
      const long long last = at_.back();
      from = static_cast<double>((height + at * at) - (height_.back() + last * last)) / static_cast<double>(2 * (at - last));
      if (from > bounds_.back()) break;
      at_.pop_back();
      height_.pop_back();
      bounds_.pop_back();
      from = -std::numeric_limits<double>::infinity();
    }
    at_.push_back(at);
    height_.push_back(height);
    bounds_.push_back(from);
  }

  // The least value of all parabolas at each x of `xs` (ascending), into `out`.
  void lowest(std::span<const int> xs, std::vector<long long>& out) const {
    std::size_t k = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double x = xs[i];
      while (k + 1 < at_.size() && bounds_[k + 1] <= x) ++k;
      const long long dx = xs[i] - at_[k];
      out[i] = dx * dx + height_[k];
    }
  }

 private:
  std::vector<long long> at_;
  std::vector<long long> height_;
  std::vector<double> bounds_;
};

}  // namespace

NearestOwner::NearestOwner(const std::vector<Source>& sources) {
  for (int p = 0; p < kPlayers; ++p) {
    std::vector<std::pair<int, int>> points;  // (x, y) of the player's sources
    for (const Source& source : sources)
      if ((source.players & (1u << p)) != 0) points.emplace_back(source.x, source.y);
    std::sort(points.begin(), points.end());
    std::vector<Column>& columns = columns_[static_cast<std::size_t>(p)];
    for (const auto& [x, y] : points) {
      if (columns.empty() || columns.back().x != x) columns.push_back({x, {}});
      columns.back().ys.push_back(y);
    }
  }
}

std::vector<unsigned> NearestOwner::alongRow(int y, std::span<const int> xs) const {
  std::vector<unsigned> players(xs.size(), 0u);
  std::vector<long long> best(xs.size(), LLONG_MAX);
  std::vector<long long> distance(xs.size());
  Envelope envelope;
  for (int p = 0; p < kPlayers; ++p) {
    const std::vector<Column>& columns = columns_[static_cast<std::size_t>(p)];
    if (columns.empty()) continue;
    // Each column once a map width to the left, once where it is and once a
    // width to the right: the nearest of the three is the distance around the map.
    envelope.clear();
    for (const int shift : {-kWrap, 0, kWrap})
      for (const Column& column : columns) envelope.add(column.x + shift, NearestInColumn(column.ys, y));
    envelope.lowest(xs, distance);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      if (distance[i] < best[i]) {
        best[i] = distance[i];
        players[i] = 1u << p;
      } else if (distance[i] == best[i]) {
        players[i] |= 1u << p;
      }
    }
  }
  return players;
}

}  // namespace tellurin
