// The selected region: chosen by dragging on a view or from the Edit menu.

#include "preview/Readout.h"
#include "window/Editor.h"

namespace tellurin {

// The press only notes the start cell; the selection stays as it is until the pointer reaches
// another cell or the button is released.
void Editor::ViewPressed(View view, int x, int y) { drag_ = Drag{CellAtPixel(view, x, y, zoom_.place(view))}; }

void Editor::ViewDragged(View view, int x, int y) {
  // SelectAll and SelectNone clear drag_, so later moves of a still held button can't overwrite
  // what they chose.
  if (!drag_) return;
  scrollWithDrag(view, x, y);
  const MapCell cell = CellAtPixel(view, x, y, zoom_.place(view));
  // Once set, moved stays set: dragging back to the start cell selects from that cell to itself
  // instead of counting as a click.
  if (cell != drag_->start) drag_->moved = true;
  if (drag_->moved) setSelection(DraggedRegion(view, drag_->start, cell));
}

void Editor::ViewReleased(View view, int x, int y) {
  if (!drag_) return;
  ViewDragged(view, x, y);
  // The release point has just gone through ViewDragged, so only a press that never left its start
  // cell arrives here unmoved, and it clears the selection.
  if (!drag_->moved) setSelection(std::nullopt);
  drag_.reset();
}

void Editor::ViewPointer(View view, Pointer pointer, int x, int y) {
  switch (pointer) {
    case Pointer::Hover:
      return hoverAt(view, x, y);
    case Pointer::Leave:
      // A held stroke keeps pointer_ when the pointer leaves the view, because its drags go on
      // from outside.
      if (!pointer_ || stroke_) return;
      pointer_.reset();
      showStatus();
      if (tool_ != EditTool::Select) showPictures();
      return;
    default:
      break;
  }
  if (tool_ != EditTool::Select)
    return toolPointer(view, pointer == Pointer::PressAdding ? Pointer::Press : pointer, x, y);
  switch (pointer) {
    case Pointer::Press:
    case Pointer::PressAdding:
      if (objectPress(view, x, y, pointer == Pointer::PressAdding)) return;
      return ViewPressed(view, x, y);
    case Pointer::Drag:
      if (objectDrag_) return objectDragTo(view, x, y);
      return ViewDragged(view, x, y);
    case Pointer::Release:
      if (objectDrag_) {
        objectDragTo(view, x, y);
        return endObjectDrag();
      }
      return ViewReleased(view, x, y);
    default:
      return;
  }
}

// Both end a drag that is going on: the keys win over the mouse.
void Editor::SelectAll() {
  drag_.reset();
  setSelection(MapRegion{});
}

void Editor::SelectNone() {
  // One call undoes one thing: a stroke or an object drag in progress is cancelled and the
  // selections stay.
  if (stroke_) return cancelStroke();
  if (objectDrag_) return cancelObjectDrag();
  drag_.reset();
  if (!selectedObjects_.empty()) selectObjects({});
  setSelection(std::nullopt);
}

// Unlike setSelection, this leaves the views undrawn.
void Editor::dropSelection() {
  if (!selection_) return;
  selection_.reset();
  showSelection();
}

void Editor::setSelection(const std::optional<MapRegion>& region) {
  if (region == selection_) return;
  selection_ = region;
  showSelection();
  RefreshViews(mode_);
}

void Editor::showSelection() {
  setEnabled(Command::SelectNone, selection_.has_value() || !selectedObjects_.empty());
  showFamily();  // the button says whether it works in the region
}

}  // namespace tellurin
