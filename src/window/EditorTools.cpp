// The land tools: choosing one, the brush, strokes on the views, and the
// status line that says where the pointer is.

#include <charconv>

#include "level/OwnerName.h"
#include "preview/BrushOutline.h"
#include "preview/Readout.h"
#include "symmetry/CopyOrigin.h"
#include "window/Editor.h"

namespace tellurin {

namespace {

constexpr const char* kEditSymmetricallyKey = "EditSymmetrically";
constexpr const char* kBrushRadiusKey = "BrushRadius";
constexpr const char* kBrushStrengthKey = "BrushStrength";
constexpr const char* kSoftEdgeKey = "SoftEdge";
constexpr const char* kShowGridKey = "ShowGrid";

// showTools walks this table to set the check marks, so a tool without a row here would never show
// as chosen.
constexpr std::array<std::pair<EditTool, Command>, 6> kToolCommands{{
    {EditTool::Select, Command::ToolSelect},
    {EditTool::Raise, Command::ToolRaise},
    {EditTool::Lower, Command::ToolLower},
    {EditTool::Flatten, Command::ToolFlatten},
    {EditTool::Smooth, Command::ToolSmooth},
    {EditTool::SetHeight, Command::ToolSetHeight},
}};

// Select falls into the default along with SetHeight, so a caller has to rule out Select first, as
// showStatus does.
LandTool LandToolOf(EditTool tool) {
  switch (tool) {
    case EditTool::Raise:
      return LandTool::Raise;
    case EditTool::Lower:
      return LandTool::Lower;
    case EditTool::Flatten:
      return LandTool::Flatten;
    case EditTool::Smooth:
      return LandTool::Smooth;
    default:
      return LandTool::SetHeight;
  }
}

// Accepts a stored setting only when the whole text is a number within low to high. With the range
// 0 to 1, "1" gives 1, while "2", "1x" and an empty text give nothing; a value out of range is
// refused, not clamped, so the caller keeps what it had.
std::optional<int> StoredNumber(const std::optional<std::string>& stored, int low, int high) {
  if (!stored) return std::nullopt;
  int value = 0;
  const char* end = stored->data() + stored->size();
  const auto [stop, error] = std::from_chars(stored->data(), end, value);
  if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

// Set Height asks for its number before tool_ changes, so cancelling the question leaves both the
// earlier tool and the earlier height in force.
void Editor::ChooseTool(EditTool tool) {
  if (tool == EditTool::SetHeight) {
    const ModalBox box(modalDepth_);
    const std::optional<int> height = toolkit_.AskNumber(
        "Set Height", "Height the brush paints (0 is water; the views show 1024 and above alike):", setHeight_, 0,
        kHighestHeight);
    // The cast relies on the answer keeping to the range given above, 0 to kHighestHeight.
    if (height) setHeight_ = static_cast<std::uint16_t>(*height);
    if (!height) return showTools();  // the menu item may have checked itself
  }
  tool_ = tool;
  showTools();
  showStatus();
  showPictures();  // the brush under the pointer, or none
}

void Editor::ToggleEditSymmetrically() {
  editSymmetrically_ = !editSymmetrically_;
  setChecked(Command::EditSymmetrically, editSymmetrically_);
  storeToolSettings();
  showStatus();
  // drawBrush outlines the copies only while symmetrical editing is on, so the pictures change
  // with the switch.
  showPictures();
}

void Editor::BrushRadiusChosen(int radius) { changeBrushRadius(radius); }

void Editor::changeBrushRadius(int radius) {
  // The requested radius may lie outside the range. Clamping comes first, so that the toolkit, the
  // two commands, the settings and the status line all get the value really in use.
  brush_.radius = std::clamp(radius, kMinBrushRadius, kMaxBrushRadius);
  toolkit_.ShowBrushRadius(brush_.radius);
  setEnabled(Command::BrushSmaller, brush_.radius > kMinBrushRadius);
  setEnabled(Command::BrushLarger, brush_.radius < kMaxBrushRadius);
  storeToolSettings();
  showStatus();
  // With Select no brush is shown, so a new radius changes nothing in the pictures.
  if (tool_ != EditTool::Select) showPictures();
}

void Editor::askBrushStrength() {
  const ModalBox box(modalDepth_);
  const std::optional<int> strength = toolkit_.AskNumber(
      "Brush Strength",
      "Raise and Lower: height a dab adds or takes at the centre; Smooth: percent of the way:", brush_.strength,
      kMinBrushStrength, kMaxBrushStrength);
  // Cancelling keeps the old strength; the settings are then stored again with the same value.
  if (strength) brush_.strength = *strength;
  storeToolSettings();
  showStatus();
}

// Sets the menus and the radius control from the fields, whatever they showed before. That is why
// ChooseTool can call it after a cancelled question to undo a check mark.
void Editor::showTools() {
  for (const auto& [tool, command] : kToolCommands) setChecked(command, tool == tool_);
  setChecked(Command::EditSymmetrically, editSymmetrically_);
  setChecked(Command::SoftEdge, brush_.softEdge);
  setChecked(Command::ShowGrid, marks_.grid);
  toolkit_.ShowBrushRadius(brush_.radius);
  setEnabled(Command::BrushSmaller, brush_.radius > kMinBrushRadius);
  setEnabled(Command::BrushLarger, brush_.radius < kMaxBrushRadius);
}

// ---- Strokes ---------------------------------------------------------------

DabCopies Editor::dabCopies() const {
  // Both dab and drawBrush take their copies from here, so the outlines follow the same symmetry
  // settings as the paint. With a selection, area is narrowed to what AffectedArea gives for it;
  // otherwise it keeps its default.
  DabCopies copies{.symmetric = editSymmetrically_, .family = family_, .mode = mode_};
  if (selection_) copies.area = AffectedArea(*selection_, family_, mode_);
  return copies;
}

// Runs a stroke from press to release. Press opens stroke_ and paints one dab, each Drag paints
// the steps since the last cell, and Release paints the final stretch and closes the stroke. Drag
// and Release do nothing without stroke_, which is the case after cancelStroke.
void Editor::toolPointer(View view, Pointer pointer, int x, int y) {
  switch (pointer) {
    case Pointer::Press: {
      const MapCell cell = CellAtPixel(view, x, y, zoom_.place(view));
      pointer_ = PointerAt{view, cell, x, y};
      // Flatten levels towards the height of the pressed cell. It is read here once, before the
      // first dab can change that cell, and holds for the whole stroke.
      const std::uint16_t target = tool_ == EditTool::Flatten ? level_.height(cell.row, cell.column) : setHeight_;
      // The stroke takes the level as it is before any dab; cancelStroke puts it back and
      // endStroke makes it the undo step, so this must come before the call to dab.
      stroke_ = Stroke{level_, cell, target};
      setEnabled(Command::SelectNone, true);  // Esc cancels the stroke
      dab(std::span(&cell, 1));
      return;
    }
    case Pointer::Drag: {
      if (!stroke_) return;
      // Scrolling comes before the cell is looked up, because it can move another cell under the
      // same pixel.
      scrollWithDrag(view, x, y);
      const MapCell cell = CellAtPixel(view, x, y, zoom_.place(view));
      pointer_ = PointerAt{view, cell, x, y};
      // The south view shows the map's quarters exchanged: a drag there steps
      // as the view shows it, so the steps are worked out in its cells.
      const auto shown = [view](MapCell c) {
        // Moving by half the map twice leads back to the start, so the same function converts to
        // the south view's cells and back again. On a map 8 cells wide, 6 would become (6 + 4) % 8
        // = 2, and 2 would become 6.
        return view == View::South
                   ? MapCell{(c.row + kMapCells / 2) % kMapCells, (c.column + kMapCells / 2) % kMapCells}
                   : c;
      };
      std::vector<MapCell> steps = StrokeSteps(shown(stroke_->last), shown(cell));
      for (MapCell& step : steps) step = shown(step);
      if (!steps.empty()) dab(steps);
      // The next drag starts from here; without this its steps would run again from an older cell.
      stroke_->last = cell;
      showStatus();
      return;
    }
    case Pointer::Release:
      if (!stroke_) return;
      // The button may come up away from the last reported move, so the stretch up to the release
      // point is painted before the stroke ends.
      toolPointer(view, Pointer::Drag, x, y);
      endStroke();
      return;
    default:
      return;
  }
}

void Editor::dab(std::span<const MapCell> centres) {
  // Every dab of a pointer move first, then one drawing of what they changed.
  std::vector<MapCell> changed;
  // One flag for each cell of the map, at row * kMapCells + column. Neighbouring dabs overlap, and
  // a cell changed by several of them is listed in changed just once.
  std::vector<bool> taken(kMapCells * kMapCells);
  for (const MapCell centre : centres) {
    const DabResult result = ApplyDab(level_, LandToolOf(tool_), brush_, centre, stroke_->target, dabCopies());
    for (const MapCell cell : result.changed) {
      const auto at = static_cast<std::size_t>(cell.row * kMapCells + cell.column);
      if (!taken[at]) changed.push_back(cell);
      taken[at] = true;
    }
  }
  // Dabs that change no cell leave stroke_->changed alone, so a stroke made only of these adds no
  // undo step; the brush outline still has to follow the pointer.
  if (changed.empty()) {
    if (drawnCellByCell()) return showCellsChanged({});  // the brush moved
    return showPictures();
  }
  // Read before the next line sets the flag, so the caption is renewed at the stroke's first
  // change and not at each dab.
  const bool first = !stroke_->changed;
  stroke_->changed = true;
  // The findings, the preview, the walks and the balance follow at the
  // stroke's end; without them only the cells that changed are drawn.
  if (!drawnCellByCell()) return RefreshViews(mode_);
  RedrawCells(level_, mode_, marks_, north_, south_, changed);
  showCellsChanged(changed);
  if (first) showCaption();  // the asterisk
}

void Editor::endStroke() {
  if (!stroke_) return;
  // The stroke is moved out and stroke_ emptied before the menus and views are brought up to date,
  // so they find no stroke in progress while the level from before it is still at hand.
  Stroke stroke = std::move(*stroke_);
  stroke_.reset();
  // Press enabled this command for the stroke alone; now it depends on the selections again, by
  // the same test as in showSelection.
  setEnabled(Command::SelectNone, selection_.has_value() || !selectedObjects_.empty());
  if (!stroke.changed) return;
  // One undo step for the whole stroke: the level from before it.
  checkpoints_.PushCheckpoint(LandToolName(LandToolOf(tool_)), stroke.before, levelFile_);
  updateUndoMenus();
  RefreshViews(mode_);
}

// Puts the level back without a checkpoint, so a cancelled stroke can't be found among the undo
// steps.
void Editor::cancelStroke() {
  if (!stroke_) return;
  // Read before reset destroys the stroke; if no cell was changed the views needn't be drawn
  // again.
  const bool changed = stroke_->changed;
  level_ = stroke_->before;
  stroke_.reset();
  setEnabled(Command::SelectNone, selection_.has_value() || !selectedObjects_.empty());
  if (changed) RefreshViews(mode_);
}

// ---- The pointer and the status line ---------------------------------------

void Editor::hoverAt(View view, int x, int y) {
  // While the button is held the stroke follows the pointer; a move reported
  // without it (one the system makes up) says nothing new.
  if (stroke_) return;
  const MapCell cell = CellAtPixel(view, x, y, zoom_.place(view));
  // Compared with the old pointer_, so this has to come before the next line replaces it.
  const bool moved = !pointer_ || pointer_->view != view || pointer_->cell != cell;
  // Stored even within the same cell, because showStatus reads out by pixel and not by cell.
  pointer_ = PointerAt{view, cell, x, y};
  // This one remains when the pointer leaves the view and ViewPointer empties pointer_.
  lastOverView_ = pointer_;
  showStatus();
  if (!moved || tool_ == EditTool::Select) return;
  if (drawnCellByCell()) return showCellsChanged({});
  showPictures();
}

// Builds the line from the pointer's readout, the objects or the tool, and the unreachable paths,
// leaving out what doesn't apply and joining the rest with "; ". With Select and the pointer
// outside the views, it may come out empty.
void Editor::showStatus() {
  std::string text;
  if (pointer_) {
    const Readout readout =
        ReadAt(shown_.image(), pointer_->view, pointer_->x, pointer_->y, marks_.objects, zoom_.place(pointer_->view));
    text = "Row " + std::to_string(readout.row) + ", column " + std::to_string(readout.column) + ", height " +
           std::to_string(readout.height);
    if (readout.object) {
      const Readout::Object& object = *readout.object;
      text += "; object " + std::to_string(object.slot) + " (" + OwnerName(object.owner, OtherOwner::Neutral) +
              ", type " + std::to_string(object.type) + " subtype " + std::to_string(object.subtype) + ")";
      // The readout counts object slots from 1 and FindCopyOrigin from 0: slot 57 is looked up as
      // 56, and an original found at 11 is shown as object 12.
      const std::optional<CopyOrigin> origin = FindCopyOrigin(shown_.image(), family_, mode_, object.slot - 1);
      if (origin)
        text += ", copy " + std::to_string(origin->copy) + " of object " + std::to_string(origin->original + 1);
    }
  }
  if (tool_ == EditTool::Select) {
    const std::string objects = objectStatus();
    if (!objects.empty()) text += (text.empty() ? "" : "; ") + objects;
  }
  if (tool_ != EditTool::Select) {
    if (!text.empty()) text += "; ";
    text += std::string(LandToolName(LandToolOf(tool_))) + ", radius " + std::to_string(brush_.radius);
    if (tool_ == EditTool::SetHeight) text += ", height " + std::to_string(setHeight_);
    if (tool_ == EditTool::Raise || tool_ == EditTool::Lower || tool_ == EditTool::Smooth)
      text += ", strength " + std::to_string(brush_.strength);
    if (!editSymmetrically_) text += ", this sector only";
  }
  if (marks_.paths && !unreachableSaid_.empty())
    text += (text.empty() ? "no path: " : "; no path: ") + unreachableSaid_;
  // The pointer reports many moves within one cell; the toolkit is called only when the words
  // differ.
  if (text == status_) return;
  status_ = text;
  toolkit_.SetStatusText(status_);
}

// The brush and its copies where the pointer is, over copies of the views:
// the cells their outlines cover.
std::vector<MapCell> Editor::drawBrush(Raster& north, Raster* south) const {
  // Needs pointer_ to be set, as it is read here without a test.
  const MapCell centre = pointer_->cell;
  const DabCopies copies = dabCopies();
  std::vector<MapCell> covered = BrushFootprint(brush_, centre);
  // Remembers how many cells belong to the brush itself, since the copies' cells are appended to
  // the same vector.
  const std::size_t own = covered.size();
  if (copies.symmetric) {
    const std::vector<MapCell> centres = BrushCopyCentres(centre, copies);
    // Starts at 1 because the first centre is the brush's own, whose cells are already in covered.
    for (std::size_t i = 1; i < centres.size(); ++i) {
      const std::vector<MapCell> copy = BrushFootprint(brush_, centres[i]);
      DrawCellsOutline(north, south, copy, BrushPart::Copy);
      covered.insert(covered.end(), copy.begin(), copy.end());
    }
  }
  // Drawn last, so that the brush's own outline lies over those of its copies where they meet. The
  // span is made only now because the insertions above may have moved the vector's storage.
  DrawCellsOutline(north, south, std::span(covered).first(own), BrushPart::Brush);
  return covered;
}

// ---- Settings ---------------------------------------------------------------
// Each is stored as soon as the user changes it, so that a second window
// started meanwhile paints as this one does.

void Editor::readToolSettings() {
  // Each setting is read on its own: one that is missing, malformed or out of range leaves its
  // field as it was and doesn't hinder the others.
  const auto read = [this](const char* key) { return toolkit_.ReadSetting(kAppTitle, kSettingsSection, key); };
  if (const auto on = StoredNumber(read(kEditSymmetricallyKey), 0, 1)) editSymmetrically_ = *on == 1;
  if (const auto radius = StoredNumber(read(kBrushRadiusKey), kMinBrushRadius, kMaxBrushRadius))
    brush_.radius = *radius;
  if (const auto strength = StoredNumber(read(kBrushStrengthKey), kMinBrushStrength, kMaxBrushStrength))
    brush_.strength = *strength;
  if (const auto soft = StoredNumber(read(kSoftEdgeKey), 0, 1)) brush_.softEdge = *soft == 1;
  if (const auto grid = StoredNumber(read(kShowGridKey), 0, 1)) marks_.grid = *grid == 1;
}

// Writes all five settings whichever one changed. Switches are stored as 1 or 0, the only values
// readToolSettings accepts for them.
void Editor::storeToolSettings() {
  const auto store = [this](const char* key, int value) {
    toolkit_.StoreSetting(kAppTitle, kSettingsSection, key, std::to_string(value));
  };
  store(kEditSymmetricallyKey, editSymmetrically_ ? 1 : 0);
  store(kBrushRadiusKey, brush_.radius);
  store(kBrushStrengthKey, brush_.strength);
  store(kSoftEdgeKey, brush_.softEdge ? 1 : 0);
  store(kShowGridKey, marks_.grid ? 1 : 0);
}

}  // namespace tellurin
