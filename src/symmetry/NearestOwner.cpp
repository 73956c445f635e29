#include "symmetry/NearestOwner.h"

#include <algorithm>

namespace tellurin {

namespace {

constexpr int kHalfWrap = NearestOwner::kWrap / 2;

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
    }
  }
}

NearestOwner::Parabola NearestOwner::columnNearest(const Column& column, int y) {
  // The nearest sources of a column around the map are the first at or above
  // y and the last below it, either of them wrapping round; a source at each
  // of two equal distances ties.
  const std::vector<Source>& sources = column.sources;
  const auto above = std::lower_bound(sources.begin(), sources.end(), y, [](const Source& s, int v) { return s.y < v; });
  const Source& up = above == sources.end() ? sources.front() : *above;
  const Source& down = above == sources.begin() ? sources.back() : *(above - 1);
  const int dUp = Wrapped(y, up.y);
  const int dDown = Wrapped(y, down.y);
  const int d = std::min(dUp, dDown);
  return {column.x, static_cast<long long>(d) * d, (dUp == d ? up.players : 0u) | (dDown == d ? down.players : 0u)};
}

void NearestOwner::add(std::vector<Parabola>& envelope, Parabola next) {
  // Felzenszwalb and Huttenlocher's lower envelope, parabolas added by their
  // vertex from left to right. One that is nowhere below the others goes; one
  // that only touches them at a point stays, since a tie there shares.
  // Where two parabolas meet is a fraction, kept exact: fromNumerator /
  // fromDenominator, the denominator positive.
  next.fromNumerator = -1;
  next.fromDenominator = 0;  // minus infinity
  while (!envelope.empty()) {
    const Parabola& last = envelope.back();
    const long long numerator = (next.height + next.at * next.at) - (last.height + last.at * last.at);
    const long long denominator = 2 * (next.at - last.at);
    // meet >= last.from, multiplied out
    if (last.fromDenominator == 0 || numerator * last.fromDenominator >= last.fromNumerator * denominator) {
      next.fromNumerator = numerator;
      next.fromDenominator = denominator;
      break;
    }
    envelope.pop_back();
  }
  envelope.push_back(next);
}

std::vector<unsigned> NearestOwner::alongRow(int y, std::span<const int> xs) const {
  std::vector<unsigned> players(xs.size(), 0u);
  if (columns_.empty()) return players;
  // Every column where it is and, on the side where the map wraps nearer,
  // once more a map width over: for a point of the map the nearer of the two
  // is the distance around the map.
  std::vector<Parabola> envelope;
  envelope.reserve(2 * columns_.size());
  std::vector<Parabola> nearest;
  nearest.reserve(columns_.size());
  for (const Column& column : columns_) nearest.push_back(columnNearest(column, y));
  for (const Parabola& p : nearest)
    if (p.at >= kHalfWrap) add(envelope, {p.at - kWrap, p.height, p.players});
  for (const Parabola& p : nearest) add(envelope, p);
  for (const Parabola& p : nearest)
    if (p.at < kHalfWrap) add(envelope, {p.at + kWrap, p.height, p.players});

  std::size_t k = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const int x = xs[i];
    while (k + 1 < envelope.size() && envelope[k + 1].startsBy(x)) ++k;
    // The parabolas that meet the lowest one exactly at x tie with it.
    unsigned mask = envelope[k].players;
    for (std::size_t j = k; j > 0 && envelope[j].startsAt(x); --j) mask |= envelope[j - 1].players;
    players[i] = mask;
  }
  return players;
}

}  // namespace tellurin
