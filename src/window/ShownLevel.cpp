#include "window/ShownLevel.h"

#include "symmetry/SymmetryCheck.h"

namespace tellurin {

namespace {

std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void ShownLevel::update(const LevelImage& map, const MirrorOptions& options, bool preview, bool marks) {
  previewOn_ = preview;
  refused_ = false;
  shown_ = &map;
  if (preview) {
    scratch_ = map;
    if (MirrorLevel(scratch_, options).ok) {
      shown_ = &scratch_;
    } else {
      refused_ = true;
    }
  }

  marksOn_ = marks;
  marks_.cells.clear();
  marks_.objects.clear();
  brokenObjects_ = 0;
  if (!marks) return;
  const SymmetryReport report = CheckSymmetry(*shown_, options.family, options.mode, options.owners);
  marks_.cells.reserve(report.differingCellList.size());
  for (const MapCell& cell : report.differingCellList) marks_.cells.push_back({cell.row, cell.column});
  const std::vector<int> slots = report.objectsBreakingSymmetry();
  brokenObjects_ = static_cast<int>(slots.size());
  for (const int slot : slots) {
    const ConstObjectRecord record = shown_->slot(slot);
    marks_.objects.push_back({record.PosX(), record.PosY()});
  }
}

std::pair<std::string, std::string> ShownLevel::viewCaptions() const {
  std::string state;
  if (refused_) {
    state = " (preview: too many objects to mirror)";
  } else if (previewOn_) {
    state = " (preview)";
  }
  std::string north = "North Pole View" + state;
  if (marksOn_) {
    if (marks_.cells.empty() && brokenObjects_ == 0) {
      north += ": symmetrical";
    } else {
      north += ": " + Counted(marks_.cells.size(), "cell", "cells") + " and " +
               Counted(static_cast<std::size_t>(brokenObjects_), "object", "objects") + " break the symmetry";
    }
  }
  return {north, "South Pole View" + state};
}

}  // namespace tellurin
