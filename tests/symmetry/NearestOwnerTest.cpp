// The nearest-owner search against the plain definition: every source looked
// at, distances around the wrapping map, ties shared.

#include "symmetry/NearestOwner.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

namespace tellurin {
namespace {

// Squared distances are compared as integers, so ties are exact. The result is a mask of player
// bits, and it stays 0 when there are no sources.
unsigned NearestByLookingAtEverySource(const std::vector<NearestOwner::Source>& sources, int x, int y) {
  const auto wrapped = [](int a, int b) {
    const int d = a > b ? a - b : b - a;
    // The shorter way round a map 512 wide: 500 and 4 differ by 496, but are 16 apart across the
    // edge.
    return d > 256 ? 512 - d : d;
  };
  long long best = LLONG_MAX;
  unsigned players = 0;
  for (const NearestOwner::Source& s : sources) {
    const long long dx = wrapped(x, s.x);
    const long long dy = wrapped(y, s.y);
    const long long d = dx * dx + dy * dy;
    // A strictly nearer source replaces the whole mask; one at the same distance adds its bits.
    if (d < best) {
      best = d;
      players = s.players;
    } else if (d == best) {
      players |= s.players;
    }
  }
  return players;
}

struct Layout {
  const char* name;
  std::vector<NearestOwner::Source> sources;
};

std::vector<Layout> Layouts() {
  std::mt19937 random(5);
  std::vector<Layout> layouts;
  Layout scattered{"scattered", {}};
  // Every 17th source may carry a second player bit, so a single source can have two owners. The
  // fixed seed repeats the same layout each run.
  for (int i = 0; i < 300; ++i)
    scattered.sources.push_back({2 * static_cast<int>(random() % 256), 2 * static_cast<int>(random() % 256),
                                 1u << (random() % 4) | (i % 17 == 0 ? 1u << (random() % 4) : 0u)});
  layouts.push_back(scattered);
  Layout diagonal{"on a diagonal", {}};
  for (int i = 0; i < 256; ++i) diagonal.sources.push_back({2 * i, 2 * i, 1u << (i % 4)});
  layouts.push_back(diagonal);
  Layout row{"on one row", {}};
  for (int i = 0; i < 256; ++i) row.sources.push_back({2 * i, 0, 1u << (i % 2)});
  layouts.push_back(row);
  // Mirror images: every point of the middle lines ties.
  layouts.push_back({"mirrored pair", {{20, 100, 1u}, {490, 100, 2u}}});
  // Neighbours across the wrapping edges: (511, 511) is one step from each corner in both
  // directions, so all four tie and the mask is 15.
  layouts.push_back({"four corners", {{0, 0, 1u}, {510, 0, 2u}, {0, 510, 4u}, {510, 510, 8u}}});
  layouts.push_back({"one player", {{300, 40, 8u}}});
  // No source at all must give 0 everywhere.
  layouts.push_back({"nobody", {}});
  return layouts;
}

// A row at once and a single point, both against the plain definition.
TEST(NearestOwner, AgreesWithLookingAtEverySource) {
  std::vector<int> xs(512);
  for (int x = 0; x < 512; ++x) xs[static_cast<std::size_t>(x)] = x;
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    const NearestOwner nearest(layout.sources);
    // One walk serves all rows of a layout, so whatever it carries from row to row must not alter
    // the answers.
    NearestOwner::RowWalk walk(nearest);
    // Steps of 3 reach odd as well as even rows, while the search is still compared at every x.
    for (int y = 0; y < 512; y += 3) {
      // A walk upwards, and each row on its own.
      const std::vector<unsigned> players = walk.alongRow(y, xs);
      ASSERT_EQ(nearest.alongRow(y, xs), players) << "row " << y;
      for (int x = 0; x < 512; ++x) {
        const unsigned expected = NearestByLookingAtEverySource(layout.sources, x, y);
        ASSERT_EQ(players[static_cast<std::size_t>(x)], expected) << "row, at " << x << ", " << y;
        ASSERT_EQ(nearest.nearest(x, y), expected) << "point, at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace tellurin
