#pragma once

// For the tests that edit objects on a real window: a symmetrical level with
// objects in sight, where to click and drag, and what the core makes of it.

#include <algorithm>
#include <array>
#include <utility>

#include "adjust/ObjectEdit.h"
#include "preview/Readout.h"
#include "preview/Views.h"
#include "symmetry/ObjectMirror.h"
#include "window/Editor.h"

namespace tellurin::testing {

// The copies every window test edits with: Edit Symmetrically, mode 2, the start's owners.
inline const ObjectCopies kSceneCopies{.symmetric = true, .family = SymmetryFamily::Mirror, .mode = 2};

// A level symmetrical in mode 2: a blue object and a linked record that
// links to it, each with a copy standing where the north view shows it at
// `place` (whatever the zoom and scroll): `shown` and `linkedShown`.
struct ObjectScene {
  LevelImage level;
  int shown = -1;
  int linkedShown = -1;
};

inline ObjectScene ObjectSceneFor(const ViewPlace& place) {
  const int k = place.cellPixels;
  const int firstColumn = std::max(0, -place.left) / k;
  const int topRow = kMapCells - 1 - std::max(0, -place.top) / k;
  const auto at = [](int row, int column) {
    return Position{static_cast<std::uint8_t>(2 * column + 1), static_cast<std::uint8_t>(2 * row + 1)};
  };
  const Position object = at(topRow - 6, firstColumn + 6);
  const Position linked = at(topRow - 12, firstColumn + 16);
  // Each one's original, in the source sector: the copies are Mirror's.
  const auto original = [](Position p) {
    // The mode's mirrors undo themselves: one of them carries a copy's place back.
    for (const Transform t : {Transform::HorizontalMirror, Transform::HalfTurn, Transform::VerticalMirror}) {
      if (kSceneCopies.mode->inObjectSource(kSceneCopies.family, p)) return p;
      const Position back = TransformPosition(t, p);
      if (kSceneCopies.mode->inObjectSource(kSceneCopies.family, back)) return back;
    }
    return p;
  };
  ObjectScene scene;
  for (int r = 0; r < kMapCells; ++r)
    for (int c = 0; c < kMapCells; ++c) scene.level.setHeight(r, c, static_cast<std::uint16_t>(100 + (r + c) % 50));
  const auto put = [&](int slot, std::uint8_t kind, std::uint8_t owner, Position p) {
    const ObjectRecord record = scene.level.slot(slot);
    record.bytes()[field::Subtype] = kind == 6 ? 6 : 1;
    record.bytes()[field::Type] = kind;
    record.setOwner(owner);
    record.setPosX(p.x);
    record.setPosY(p.y);
  };
  put(0, 3, kOwnerBlue, original(object));
  put(1, 6, kOwnerBlue, original(linked));
  scene.level.slot(1).setLinks(0, 1);
  MirrorObjects(scene.level, kSceneCopies.mode, kSceneCopies.owners);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const Position p = PositionOf(std::as_const(scene.level).slot(slot));
    if (p == object) scene.shown = slot;
    if (p == linked) scene.linkedShown = slot;
  }
  return scene;
}

struct BoxPixel {
  int x = 0;
  int y = 0;
};

// The middle of an object's mark in the north view's box.
inline BoxPixel MarkPixel(const LevelImage& level, int slot, const ViewPlace& place) {
  const ViewScale scale = ScaleOf(place.cellPixels);
  const ConstObjectRecord record = level.slot(slot);
  const MarkCorner corner = ObjectMarkCorner(record.PosX(), record.PosY(), scale);
  return {place.left + corner.x + scale.mark / 2, place.top + corner.y + scale.mark / 2};
}

// The session both windows run: a click on the object in sight, a drag of it
// three cells right and two up, Ctrl+D with the pointer five cells right of
// where it was pressed, a click on the object again and Delete (answered
// Delete), then Undo. The level after each step, as the core gives it.
struct ObjectSession {
  BoxPixel press, release, placeAt;
  LevelImage afterMove, afterPlace, afterDelete;
};

inline ObjectSession ObjectSessionFor(const ObjectScene& scene, const ViewPlace& place) {
  const int k = place.cellPixels;
  ObjectSession session;
  session.press = MarkPixel(scene.level, scene.shown, place);
  session.release = {session.press.x + 3 * k, session.press.y - 2 * k};
  session.placeAt = {session.press.x + 5 * k, session.press.y};
  const Position from = PositionAtPixel(View::North, session.press.x, session.press.y, place);
  const Position to = PositionAtPixel(View::North, session.release.x, session.release.y, place);
  const std::array<int, 1> shown{scene.shown};
  session.afterMove = scene.level;
  MoveObjects(session.afterMove, shown, to.x - from.x, to.y - from.y, kSceneCopies);
  session.afterPlace = session.afterMove;
  PlaceObjects(session.afterPlace, shown, PositionAtPixel(View::North, session.placeAt.x, session.placeAt.y, place),
               kSceneCopies);
  session.afterDelete = session.afterPlace;
  DeleteSlots(session.afterDelete, SlotsToDelete(session.afterDelete, shown, kSceneCopies));
  return session;
}

}  // namespace tellurin::testing
