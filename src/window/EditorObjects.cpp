// Objects one by one: selecting them on the views, dragging, nudging,
// duplicating, deleting and changing them, with their copies when editing
// symmetrically; the Object panel and the names of object kinds.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "level/OwnerName.h"
#include "level/Utf8Path.h"
#include "preview/ObjectOutline.h"
#include "window/Editor.h"

namespace tellurin {

namespace {

// Both keys are read back by readObjectSettings under the same spelling, so renaming one here
// drops what users have already stored.
constexpr const char* kObjectPanelKey = "ObjectPanel";
constexpr const char* kKindNamesKey = "KindNames";
// The stored names are one line: kinds are parted by this.
constexpr char kStoredLineBreak = ';';
// A kind-names file larger than this is no such file.
constexpr std::uintmax_t kLargestNamesFile = 1 << 20;

bool Contains(const std::vector<int>& objects, int slot) {
  return std::find(objects.begin(), objects.end(), slot) != objects.end();
}

// Slots count from 0 in the code and from 1 in what is said: slot 0 is shown as "1". Link entries
// count the same way, with 0 left for no link.
std::string Number(int slot) { return std::to_string(slot + 1); }

// The south view shows the map half a map across: a drag there counts as it is seen.
int ShownUnits(View view, int units) { return view == View::South ? (units + 128) % 256 : units; }

}  // namespace

// Built from the settings at each call and handed alike to the edits, the panel text and the
// outlines. What is shown as a copy is therefore found with the same settings an edit uses.
ObjectCopies Editor::objectCopies() const {
  return {.symmetric = editSymmetrically_, .family = family_, .mode = mode_, .owners = owners_};
}

// Gives the selected slots an edit may touch, in the order they were selected. Empty slots are
// dropped, and so are objects outside the region's area, so the result can be empty while
// something is selected; the commands then return without a word.
std::vector<int> Editor::actionableObjects() const {
  // With a region selected, only objects in it and its images are touched.
  std::vector<int> objects;
  const AffectedArea area = selection_ ? AffectedArea(*selection_, family_, mode_) : AffectedArea();
  for (const int slot : selectedObjects_)
    if (!level_.slot(slot).isEmpty() && area.containsObjectAt(PositionOf(level_.slot(slot)))) objects.push_back(slot);
  return objects;
}

// ---- Selecting -------------------------------------------------------------

bool Editor::objectPress(View view, int x, int y, bool adding) {
  if (!marks_.objects) return false;
  const ViewPlace place = zoom_.place(view);
  // The hits come from level_, even while the views show a preview. Those outside the affected
  // area are then dropped, so a click cannot select what a command would refuse to touch.
  std::vector<int> hits = ObjectsAtPixel(level_, view, x, y, place);
  const AffectedArea area = selection_ ? AffectedArea(*selection_, family_, mode_) : AffectedArea();
  std::erase_if(hits, [&](int slot) { return !area.containsObjectAt(PositionOf(level_.slot(slot))); });
  // A plain click beside the marks clears the selection, while an adding click leaves it alone.
  // Either way false tells the caller that no object took the press.
  if (hits.empty()) {
    if (!adding && !selectedObjects_.empty()) selectObjects({});
    return false;
  }
  // Asked only after the hits are known, so a press on open ground still returns false with the
  // preview on. Here true is returned although nothing is selected, because the press did land on
  // an object.
  if (marks_.preview) {
    // The views show the result, not the level: its objects are not the ones to edit.
    objectNote_ = "turn Preview Result off to select objects";
    showStatus();
    return true;
  }
  // Where marks lie on one another, clicking again at the same place steps through them.
  std::size_t index = 0;
  // A click counts as the same place within two pixels each way, and only if the very same slots
  // were hit. With hits {4, 9} repeated clicks choose 4, then 9, then 4 again, as (1 + 1) % 2 is
  // 0. Any other click starts at index 0.
  if (lastClick_ && lastClick_->view == view && std::abs(lastClick_->x - x) <= 2 && std::abs(lastClick_->y - y) <= 2 &&
      lastClick_->hits == hits)
    index = (lastClick_->index + 1) % hits.size();
  // The place is stored anew on each hit, so the two pixels are measured from the latest click and
  // not from the first of the series.
  lastClick_ = LastClick{view, x, y, hits, index};
  const int hit = hits[index];
  std::vector<int> chosen = selectedObjects_;
  // An adding click toggles: a selected object leaves the selection, another joins at its end. The
  // front of the list, which the panel describes, stays the same unless it is the one removed.
  if (adding) {
    if (Contains(chosen, hit)) {
      std::erase(chosen, hit);
    } else {
      chosen.push_back(hit);
    }
  } else if (!Contains(chosen, hit) || hits.size() > 1) {
    // Not reached for a lone mark that is already selected: the whole selection is kept, so
    // pressing on one of several objects can drag them all. Where marks overlap, the click must
    // pick one of them.
    chosen = {hit};
  }
  // This comes before the drag is set up, because the drag copies selectedObjects_. If the click
  // has just taken the object out of the selection, no drag begins.
  selectObjects(chosen);
  if (Contains(selectedObjects_, hit))
    objectDrag_ = ObjectDrag{.before = level_,
                             .view = view,
                             .start = PositionAtPixel(view, x, y, place),
                             .objects = selectedObjects_,
                             .selectedBefore = selectedObjects_};
  return true;
}

// The entry for slots from outside: it drops numbers out of range and empty slots, then hands over
// to selectObjects. The range is tested first because slot() must not be asked for a number beyond
// the table.
void Editor::SelectObjects(std::vector<int> chosen) {
  std::erase_if(chosen, [this](int slot) { return slot < 0 || slot >= kSlotCount || level_.slot(slot).isEmpty(); });
  selectObjects(std::move(chosen));
}

// Expects slots already checked. The comparison heeds order, so {1, 2} after {2, 1} is a change:
// the front object is the one described. An equal selection still renews the text, since the note
// was cleared, but spares drawing the pictures.
void Editor::selectObjects(std::vector<int> objects) {
  objectNote_.clear();
  if (objects == selectedObjects_) return showObjectSelection();
  selectedObjects_ = std::move(objects);
  showObjectSelection();
  showPictures();
}

// Brings commands, panel and status line into step with selectedObjects_. It draws no pictures, so
// a caller that changed the selection has to see to those itself.
void Editor::showObjectSelection() {
  const bool any = !selectedObjects_.empty();
  for (const Command command :
       {Command::DuplicateObject, Command::DeleteObjects, Command::NudgeLeft, Command::NudgeRight, Command::NudgeUp,
        Command::NudgeDown, Command::NudgeCellLeft, Command::NudgeCellRight, Command::NudgeCellUp,
        Command::NudgeCellDown, Command::ObjectOwner, Command::ObjectKind, Command::NameKind})
    setEnabled(command, any);
  // Facing depends on the first object alone. The test of any must come first, as front() may not
  // be called on an empty list.
  setEnabled(Command::ObjectFacing, any && level_.slot(selectedObjects_.front()).hasFacing());
  setEnabled(Command::SelectNone, any || selection_.has_value());
  toolkit_.SetObjectPanelText(objectPanelText());
  showStatus();
}

void Editor::keepSelectedObjects() {
  // A change of the level may have emptied a selected slot (Undo, Mirror).
  const std::size_t before = selectedObjects_.size();
  std::erase_if(selectedObjects_, [this](int slot) { return level_.slot(slot).isEmpty(); });
  // The note is dropped only if an object was lost, so a message set just before a refresh
  // outlives it when the selection is unchanged.
  if (selectedObjects_.size() != before) objectNote_.clear();
  showObjectSelection();
}

// ---- Dragging --------------------------------------------------------------

void Editor::objectDragTo(View view, int x, int y) {
  // A drag must be under way: objectDrag_ is used here without a test.
  ObjectDrag& drag = *objectDrag_;
  scrollWithDrag(view, x, y);
  const Position at = PositionAtPixel(view, x, y, zoom_.place(view));
  // Both ends are turned into shown units before subtracting. In the south view a drag from 250 to
  // 4 runs from 122 to 132, a move of 10; the raw units would give -246.
  const int dx = ShownUnits(drag.view, at.x) - ShownUnits(drag.view, drag.start.x);
  const int dy = ShownUnits(drag.view, at.y) - ShownUnits(drag.view, drag.start.y);
  if (dx == drag.dx && dy == drag.dy) return;
  // The offset is noted before the move is tried, so a move that was refused is not tried again
  // until the pointer reaches another offset.
  drag.dx = dx;
  drag.dy = dy;
  drag.moved = true;
  // Every step starts from the level as it was at the press and applies the whole offset. Moving
  // the already moved level would add the steps up, and copies made on the way would stay behind.
  LevelImage moved = drag.before;
  const ObjectEditResult result = MoveObjects(moved, drag.objects, dx, dy, objectCopies());
  // With too few empty slots the level keeps the last position that worked, and the drag goes on.
  // Only the status line says so, as a message box would interrupt the drag.
  if (!result.ok) {
    objectNote_ = roomNote("Move Object", result);
    return showStatus();
  }
  // The selection takes the slots the move gives back, while drag.objects keeps the original ones,
  // since these are what the next step finds in drag.before.
  selectedObjects_ = result.objects;
  objectNote_ = heldNote(result);
  showObjectsMoved(moved);
}

void Editor::showObjectsMoved(LevelImage& moved) {
  // Only the cells under the marks that moved are drawn anew.
  std::vector<MapCell> cells;
  const int k = zoom_.cellPixels();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const ConstObjectRecord was = level_.slot(slot);
    const ConstObjectRecord is = std::as_const(moved).slot(slot);
    // Slots are compared byte by byte, so copies that moved along, appeared or vanished are found
    // as well as the dragged objects.
    if (std::equal(was.bytes().begin(), was.bytes().end(), is.bytes().begin())) continue;
    // The old place needs drawing to remove the mark and the new one to show it. One of the two
    // records is empty where a copy came or went.
    for (const ConstObjectRecord record : {was, is}) {
      if (record.isEmpty()) continue;
      for (const MapCell cell : CellsUnderMark(PositionOf(record), k))
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
  }
  // Must follow the comparison above, which needs the old level. The caller's image is moved from
  // here and must not be read afterwards.
  level_ = std::move(moved);
  toolkit_.SetObjectPanelText(objectPanelText());
  showStatus();
  if (!drawnCellByCell()) return RefreshViews(mode_);
  if (cells.empty()) return;
  RedrawCells(level_, mode_, marks_, north_, south_, cells);
  showCellsChanged(cells);
  showCaption();  // the asterisk
}

// Makes one undo step of the whole drag and may be called with no drag under way. A drag that ends
// where it began leaves the level equal to drag.before and adds no step.
void Editor::endObjectDrag() {
  if (!objectDrag_) return;
  ObjectDrag drag = std::move(*objectDrag_);
  objectDrag_.reset();
  if (!drag.moved || level_ == drag.before) return;
  // The checkpoint is given drag.before, because level_ already holds the moved objects by now.
  checkpoints_.PushCheckpoint("Move Object", drag.before, levelFile_);
  updateUndoMenus();
  RefreshViews(mode_);
}

// Puts back the level and the selection from the press and leaves no undo step. Unlike
// endObjectDrag it needs a drag under way, as objectDrag_ is used without a test.
void Editor::cancelObjectDrag() {
  ObjectDrag drag = std::move(*objectDrag_);
  objectDrag_.reset();
  if (!drag.moved) return;
  level_ = std::move(drag.before);
  selectedObjects_ = drag.selectedBefore;
  objectNote_.clear();
  RefreshViews(mode_);
}

// ---- Commands --------------------------------------------------------------

std::string Editor::roomNote(const char* action, const ObjectEditResult& result) const {
  return std::string(action) + " needs " + std::to_string(result.needed) + " empty slots; the object table has " +
         std::to_string(result.free);
}

// Names only the first held object. Callers assign the result even when it is empty, which clears
// the note of an earlier edit.
std::string Editor::heldNote(const ObjectEditResult& result) const {
  if (result.held.empty()) return "";
  return "object " + Number(result.held.front()) +
         " stays in its sector: past its edge its copies would change sides and owners";
}

// The common end of nudging, duplicating and changing: the caller edits a copy of the level, and
// only here does it replace level_. True means that the level changed; edited is moved from in
// that case.
bool Editor::applyObjectEdit(const char* label, LevelImage& edited, const ObjectEditResult& result) {
  if (!result.ok) {
    objectNote_ = roomNote(label, result);
    showStatus();
    tell(std::string(label) + " needs " + std::to_string(result.needed) +
             " empty slots for the objects and their copies, and the object table has " + std::to_string(result.free) +
             ". Nothing was changed.",
         MessageIcon::Warning);
    return false;
  }
  objectNote_ = heldNote(result);
  // An edit can succeed and change nothing, as when every object is held at its sector's edge. The
  // note is still shown, but no undo step is made.
  if (edited == level_) {
    showStatus();
    return false;
  }
  // The checkpoint comes before the assignment, so that Undo has the level as it was before the
  // edit.
  PushCheckpoint(label);
  level_ = std::move(edited);
  selectedObjects_ = result.objects;
  RefreshViews(mode_);
  return true;
}

void Editor::nudgeObjects(int dx, int dy) {
  const std::vector<int> objects = actionableObjects();
  if (objects.empty()) return;
  LevelImage moved = level_;
  const ObjectEditResult result = MoveObjects(moved, objects, dx, dy, objectCopies());
  applyObjectEdit("Move Object", moved, result);
}

void Editor::DuplicateObject() {
  const std::vector<int> objects = actionableObjects();
  if (objects.empty()) return;
  // At the pointer; with the pointer off the views (the toolbar's button), a cell beside the object.
  Position at = PositionOf(level_.slot(objects.front()));
  // The pointer's last place counts if it is over a view. Otherwise the position of the first
  // actionable object serves as the starting point.
  if (lastOverView_) {
    at = PositionAtPixel(lastOverView_->view, lastOverView_->x, lastOverView_->y, zoom_.place(lastOverView_->view));
  } else {
    // Two units make a cell. The sum is capped because a position is one byte: from 254 it gives
    // 255, where 256 would wrap round to 0.
    at.x = static_cast<std::uint8_t>(std::min(255, at.x + 2));
  }
  LevelImage placed = level_;
  const ObjectEditResult result = PlaceObjects(placed, objects, at, objectCopies());
  applyObjectEdit("Place Object", placed, result);
}

void Editor::DeleteObjects() {
  const std::vector<int> objects = actionableObjects();
  if (objects.empty()) return;
  // The list includes the copies that go with the objects, so the question about links and the
  // count in the note cover them too.
  const std::vector<int> removed = SlotsToDelete(level_, objects, objectCopies());
  // Asked before the checkpoint, so a refusal leaves neither a change nor an undo step.
  if (!mayCutLinks(LinksNaming(level_, removed))) return;
  PushCheckpoint("Delete Objects");
  DeleteSlots(level_, removed);
  selectedObjects_.clear();
  objectNote_ = std::to_string(removed.size()) + (removed.size() == 1 ? " object deleted" : " objects deleted");
  RefreshViews(mode_);
}

// Each pair is the linking slot and the slot it names, both counted from 0: {4, 9} reads "Object 5
// links to object 10". Without links nothing is asked; any answer but Delete means no.
// FixCurrentFinding asks through this as well.
bool Editor::mayCutLinks(const std::vector<std::pair<int, int>>& links) {
  if (links.empty()) return true;
  std::string question = "Object " + Number(links.front().first) + " links to object " + Number(links.front().second);
  if (links.size() > 1) question += " (and " + std::to_string(links.size() - 1) + " more links name the objects)";
  question += links.size() > 1 ? "; delete and leave the links empty?" : "; delete and leave the link empty?";
  return ask(Question::DeleteLinked, question) == Answer::Delete;
}

// The same kind of question for an action on the region, with its own answer: only CutLinks lets
// it go ahead. The first pair is named and the others are counted, so three links add "(and 2
// more)".
bool Editor::mayCutRegionLinks(const std::vector<std::pair<int, int>>& links) {
  if (links.empty()) return true;
  const std::string deed = family_ == SymmetryFamily::Turn ? "Turn" : "Mirror";
  std::string question = deed + " in the region would cut the link of object " + Number(links.front().first) +
                         " to object " + Number(links.front().second);
  if (links.size() > 1) question += " (and " + std::to_string(links.size() - 1) + " more)";
  question += ": no copy stands where " + std::string(links.size() > 1 ? "they" : "it") + " could follow. Cut " +
              (links.size() > 1 ? "them?" : "it?");
  return ask(Question::CutLinks, question) == Answer::CutLinks;
}

// Owner, kind and facing all pass through here, each caller setting only the fields it means to
// change. The copies are changed in the same undo step.
void Editor::changeObjects(const ObjectChange& change) {
  const std::vector<int> objects = actionableObjects();
  if (objects.empty()) return;
  LevelImage changed = level_;
  const ObjectEditResult result = ChangeObjects(changed, objects, change, objectCopies());
  applyObjectEdit("Change Object", changed, result);
}

// The box starts with the first selected object's owner, but the answer goes to all actionable
// ones. Cancelling gives no value and changes nothing.
void Editor::askObjectOwner() {
  if (selectedObjects_.empty()) return;
  // Stands until the function returns, so it also covers the warning changeObjects may bring up.
  const ModalBox box(modalDepth_);
  const std::optional<int> owner =
      toolkit_.AskNumber("Owner", "Owner of the selected objects: 0 blue, 1 red, 2 yellow, 3 green, 255 neutral:",
                         level_.slot(selectedObjects_.front()).Owner(), 0, 255);
  if (owner) changeObjects({.owner = static_cast<std::uint8_t>(*owner)});
}

void Editor::askObjectKind() {
  if (selectedObjects_.empty()) return;
  const ConstObjectRecord record = level_.slot(selectedObjects_.front());
  const ModalBox box(modalDepth_);
  const std::optional<int> type = toolkit_.AskNumber("Kind", "Type of the selected objects:", record.Type(), 0, 255);
  if (!type) return;
  const std::optional<int> subtype =
      toolkit_.AskNumber("Kind", "Subtype of the selected objects:", record.Subtype(), 0, 255);
  if (!subtype) return;
  // Tested once both answers are in, because either number may be 0 by itself: type 0 with subtype
  // 3 passes. Storing both as 0 would turn the objects into empty slots.
  if (*type == 0 && *subtype == 0) {
    tell("Type 0 with subtype 0 marks an empty slot; an object needs another kind.", MessageIcon::Warning);
    return;
  }
  changeObjects({.type = static_cast<std::uint8_t>(*type), .subtype = static_cast<std::uint8_t>(*subtype)});
}

void Editor::askObjectFacing() {
  // The same condition that enables the command in showObjectSelection, tested again before the
  // first object's facing is read.
  if (selectedObjects_.empty() || !level_.slot(selectedObjects_.front()).hasFacing()) return;
  const ModalBox box(modalDepth_);
  const std::optional<int> facing =
      toolkit_.AskNumber("Facing", "Facing of the selected objects, in eighths of a turn (8 and above: no direction):",
                         level_.slot(selectedObjects_.front()).Facing(), 0, 255);
  if (facing) changeObjects({.facing = static_cast<std::uint8_t>(*facing)});
}

// The name belongs to the type and subtype, not to the object, so it shows for every object of
// that kind. It is kept in the settings and not in the level, hence no checkpoint.
void Editor::askKindName() {
  if (selectedObjects_.empty()) return;
  const ConstObjectRecord record = level_.slot(selectedObjects_.front());
  const ModalBox box(modalDepth_);
  const std::optional<std::string> name =
      toolkit_.AskText("Name Kind",
                       "Name for objects of type " + std::to_string(record.Type()) + ", subtype " +
                           std::to_string(record.Subtype()) + " (empty: no name):",
                       kindNames_.nameOf(record.Type(), record.Subtype()));
  // Cancelling and an empty text differ: no value leaves the name as it was, an empty text is
  // passed on to take it away.
  if (!name) return;
  kindNames_.name(record.Type(), record.Subtype(), *name);
  storeKindNames();
  showObjectSelection();
}

void Editor::loadKindNames() {
  const std::string path = chooseFileToOpen("Load Kind Names", {{"Kind Names (*.txt)", "*.txt"}}, lastFolder_);
  if (path.empty()) return;
  const std::string name = BareName(path);
  std::error_code ec;
  // The size is found before any reading, so that a huge file is turned down without being loaded.
  // A file of exactly 1048576 bytes is still accepted.
  const std::uintmax_t size = std::filesystem::file_size(PathOf(path), ec);
  std::ifstream file(PathOf(path), std::ios::binary);
  if (ec || !file) return tell("Cannot read " + name + ".", MessageIcon::Warning);
  if (size > kLargestNamesFile) return tell(name + " is too large for a list of kind names.", MessageIcon::Warning);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  int badLine = 0;
  // One bad line refuses the whole file, and badLine tells which. Names held before stay as they
  // are.
  const std::optional<KindNames> names = KindNames::Parse(text, &badLine);
  if (!names)
    return tell("Line " + std::to_string(badLine) + " of " + name +
                    " is not \"type subtype name\" (numbers 0 to 255): no names were read.",
                MessageIcon::Warning);
  // Adds to the names already held, whereas readObjectSettings replaces them. The note below
  // counts the names from this file, not the total.
  kindNames_.add(*names);
  storeKindNames();
  objectNote_ =
      std::to_string(names->size()) + (names->size() == 1 ? " kind name" : " kind names") + " read from " + name;
  showObjectSelection();
}

void Editor::ToggleObjectPanel() {
  objectPanel_ = !objectPanel_;
  setChecked(Command::ObjectPanel, objectPanel_);
  toolkit_.StoreSetting(kAppTitle, kSettingsSection, kObjectPanelKey, objectPanel_ ? "1" : "0");
  toolkit_.ShowObjectPanel(objectPanel_);
}

void Editor::readObjectSettings() {
  // A setting that was never stored compares unequal to "1", so the panel starts closed.
  objectPanel_ = toolkit_.ReadSetting(kAppTitle, kSettingsSection, kObjectPanelKey) == "1";
  setChecked(Command::ObjectPanel, objectPanel_);
  toolkit_.ShowObjectPanel(objectPanel_);
  // Stored names that do not parse are passed over without a message and kindNames_ stays as it
  // is; hence no place is given for the bad line's number.
  const std::optional<std::string> stored = toolkit_.ReadSetting(kAppTitle, kSettingsSection, kKindNamesKey);
  if (!stored) return;
  if (std::optional<KindNames> names = KindNames::Parse(*stored, nullptr, kStoredLineBreak))
    kindNames_ = std::move(*names);
}

// Must part the kinds with the same character that readObjectSettings parses by.
void Editor::storeKindNames() {
  toolkit_.StoreSetting(kAppTitle, kSettingsSection, kKindNamesKey, kindNames_.text(kStoredLineBreak));
}

// ---- What is said and drawn of them ----------------------------------------

std::string Editor::kindSaid(ConstObjectRecord record) const {
  // The numbers are given even for a named kind, as in "Tower: type 2 subtype 5", so two kinds
  // with the same name can be told apart.
  const std::string numbers = "type " + std::to_string(record.Type()) + " subtype " + std::to_string(record.Subtype());
  const std::string name = kindNames_.nameOf(record.Type(), record.Subtype());
  return name.empty() ? numbers : name + ": " + numbers;
}

std::string Editor::objectSaid(int slot) const {
  const ConstObjectRecord record = level_.slot(slot);
  std::string text =
      "object " + Number(slot) + " (" + OwnerName(record.Owner(), OtherOwner::Neutral) + ", " + kindSaid(record) + ")";
  // picked is this object's place in its group. Place 0 is the one the others are called copies
  // of, and a negative slot there means there is no such object to name.
  const ObjectGroup group = FindObjectGroup(level_, slot, objectCopies());
  if (group.picked > 0 && group.objects[0] >= 0)
    text += ", copy " + std::to_string(group.picked) + " of object " + Number(group.objects[0]);
  return text;
}

std::string Editor::linksSaid(int slot) const {
  const ConstObjectRecord record = level_.slot(slot);
  if (!record.isLinked()) return "";
  std::string to;
  std::string broken;
  for (int i = 0; i < field::LinkCount; ++i) {
    const int entry = record.Links(i);
    if (entry == 0) continue;
    // An entry is a slot number plus one, so it is checked against kSlotCount before slot(entry -
    // 1) is read. Entries 3, 0 and 7, with nothing in slot 6, give "links to 3; link 3 names an
    // empty slot (7)": the link's number counts unused entries too.
    if (entry <= kSlotCount && !level_.slot(entry - 1).isEmpty()) {
      to += (to.empty() ? "" : ", ") + std::to_string(entry);
    } else {
      broken += "; link " + std::to_string(i + 1) +
                (entry <= kSlotCount ? " names an empty slot (" : " names no slot (") + std::to_string(entry) + ")";
    }
  }
  return (to.empty() ? "links to nothing" : "links to " + to) + broken;
}

std::string Editor::objectPanelText() const {
  if (selectedObjects_.empty()) return "No object selected.\nClick an object's mark with the Select tool.";
  // The panel describes the first selected object in full and only counts the others in its last
  // line.
  const int slot = selectedObjects_.front();
  const ConstObjectRecord record = level_.slot(slot);
  const ObjectGroup group = FindObjectGroup(level_, slot, objectCopies());
  std::string text = "Object " + Number(slot);
  if (group.picked > 0 && group.objects[0] >= 0)
    text += ", copy " + std::to_string(group.picked) + " of object " + Number(group.objects[0]);
  text += "\nKind: " + kindSaid(record);
  text += "\nOwner: " + OwnerName(record.Owner(), OtherOwner::Neutral);
  // Positions are in half cells and the division drops the rest: an x of 7 lies in column 3.
  text += "\nPosition: " + std::to_string(record.PosX()) + ", " + std::to_string(record.PosY()) + " (row " +
          std::to_string(record.PosY() / 2) + ", column " + std::to_string(record.PosX() / 2) + ")";
  text += "\nFacing: " + (record.hasFacing() ? std::to_string(record.Facing()) : std::string("none"));
  if (record.isLinked()) text += "\nLinks: " + linksSaid(slot);
  std::string copies;
  for (const int member : group.slotsInUse())
    if (member != slot) copies += (copies.empty() ? "" : ", ") + Number(member);
  text += "\nCopies: " + (copies.empty() ? std::string("none") : copies);
  if (selectedObjects_.size() > 1) text += "\nand " + std::to_string(selectedObjects_.size() - 1) + " more selected";
  return text;
}

std::string Editor::objectStatus() const {
  std::string text;
  if (!selectedObjects_.empty()) {
    text = "selected: " + objectSaid(selectedObjects_.front());
    if (selectedObjects_.size() > 1) text += " and " + std::to_string(selectedObjects_.size() - 1) + " more";
    const std::string links = linksSaid(selectedObjects_.front());
    if (!links.empty()) text += ", " + links;
  }
  // The note can stand alone, as it does after a deletion, when nothing is selected any more.
  if (!objectNote_.empty()) text += (text.empty() ? "" : "; ") + objectNote_;
  return text;
}

// Draws into the given pictures and returns the cells it touched. A cell may be listed more than
// once, since each drawing appends its own.
std::vector<MapCell> Editor::drawObjectOverlay(Raster& north, Raster* south) const {
  std::vector<MapCell> covered;
  const auto add = [&covered](const std::vector<MapCell>& cells) {
    covered.insert(covered.end(), cells.begin(), cells.end());
  };
  const ObjectCopies copies = objectCopies();
  for (const int slot : selectedObjects_) {
    const ConstObjectRecord record = level_.slot(slot);
    if (record.isEmpty()) continue;
    for (const int member : FindObjectGroup(level_, slot, copies).slotsInUse())
      if (!Contains(selectedObjects_, member))
        add(DrawObjectOutline(north, south, PositionOf(level_.slot(member)), ObjectOutline::Copy));
    // Its links, and the links that name it.
    if (record.isLinked())
      for (int i = 0; i < field::LinkCount; ++i) {
        const int entry = record.Links(i);
        if (entry == 0) continue;
        if (entry <= kSlotCount && !level_.slot(entry - 1).isEmpty()) {
          add(DrawLinkLine(north, south, PositionOf(record), PositionOf(level_.slot(entry - 1))));
        } else {
          add(DrawLinkStub(north, south, PositionOf(record)));
        }
      }
    // Links are stored only with the object they start from, so all slots are searched for those
    // that name this one. Selected objects are skipped because their own turn above draws the same
    // line.
    for (int other = 0; other < kSlotCount; ++other) {
      const ConstObjectRecord linking = level_.slot(other);
      if (other == slot || !linking.isLinked() || Contains(selectedObjects_, other)) continue;
      for (int i = 0; i < field::LinkCount; ++i)
        if (linking.Links(i) == slot + 1) add(DrawLinkLine(north, south, PositionOf(linking), PositionOf(record)));
    }
  }
  // A second pass, so that the outlines of the selected objects lie over the link lines and copy
  // outlines of all of them.
  for (const int slot : selectedObjects_)
    if (!level_.slot(slot).isEmpty())
      add(DrawObjectOutline(north, south, PositionOf(level_.slot(slot)), ObjectOutline::Selected));
  return covered;
}

}  // namespace tellurin
