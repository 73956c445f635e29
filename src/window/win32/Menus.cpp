#include "window/win32/Menus.h"

#include <iterator>

#include "window/win32/CommandIds.h"

namespace tellurin::win32 {
namespace {

void Item(HMENU menu, int command, const wchar_t* caption, UINT flags = 0) {
  AppendMenuW(menu, MF_STRING | flags, static_cast<UINT_PTR>(command), caption);
}

void Submenu(HMENU menu, HMENU submenu, const wchar_t* caption) {
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), caption);
}

}  // namespace

HMENU BuildMainMenu() {
  HMENU bar = CreateMenu();

  HMENU file = CreatePopupMenu();
  Item(file, kFileOpen, L"&Open...\tCtrl+O");
  Item(file, kFileSave, L"&Save\tCtrl+S", MF_GRAYED);
  Item(file, kFileSaveAs, L"Save &As...\tCtrl+Shift+S", MF_GRAYED);
  HMENU picture = CreatePopupMenu();
  Item(picture, kSaveNorth, L"North Pole\tF5");
  Item(picture, kSaveSouth, L"South Pole");
  Submenu(file, picture, L"Sa&ve Image");
  Item(file, kExportHeights, L"Export &Heights...");
  Item(file, kImportHeights, L"&Import Heights...");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  Item(file, kFileExit, L"E&xit");
  Submenu(bar, file, L"&File");

  HMENU edit = CreatePopupMenu();
  Item(edit, kUndo, L"&Undo\tCtrl+Z", MF_GRAYED);
  Item(edit, kRedo, L"&Redo\tCtrl+Y", MF_GRAYED);
  Submenu(bar, edit, L"&Edit");

  HMENU options = CreatePopupMenu();
  Item(options, kTurn, L"&Turn Instead of Mirror\tCtrl+T");
  AppendMenuW(options, MF_SEPARATOR, 0, nullptr);
  Item(options, kShowLines, L"Sho&w Symmetry Lines", MF_CHECKED);
  Item(options, kShowObjects, L"Show O&bjects", MF_CHECKED);
  Item(options, kShowSouthPole, L"Show South Pole &View", MF_CHECKED);
  Item(options, kShading, L"Hi&ghlight Source", MF_CHECKED);
  AppendMenuW(options, MF_SEPARATOR, 0, nullptr);
  Item(options, kPreview, L"&Preview Result\tCtrl+P");
  Item(options, kMarkAsymmetry, L"&Mark Asymmetry\tCtrl+M");
  Item(options, kNextFinding, L"Next Finding\tF8", MF_GRAYED);
  Item(options, kPreviousFinding, L"Previous Finding\tShift+F8", MF_GRAYED);
  AppendMenuW(options, MF_SEPARATOR, 0, nullptr);
  Item(options, kBalance, L"B&alance...");
  Submenu(bar, options, L"O&ptions");

  HMENU help = CreatePopupMenu();
  Item(help, kHelpFile, L"He&lp\tF1");
  Item(help, kHelpAbout, L"&About ");
  Submenu(bar, help, L"&Help");
  return bar;
}

HACCEL BuildAccelerators() {
  ACCEL keys[] = {
      {FVIRTKEY | FCONTROL, 'O', kFileOpen},   {FVIRTKEY | FCONTROL, 'S', kFileSave},
      {FVIRTKEY, VK_F5, kSaveNorth},           {FVIRTKEY | FCONTROL, 'Z', kUndo},
      {FVIRTKEY | FCONTROL, 'Y', kRedo},       {FVIRTKEY | FCONTROL, 'T', kTurn},
      {FVIRTKEY | FCONTROL, 'P', kPreview},    {FVIRTKEY | FCONTROL, 'M', kMarkAsymmetry},
      {FVIRTKEY, VK_F1, kHelpFile},            {FVIRTKEY | FCONTROL | FSHIFT, 'S', kFileSaveAs},
      {FVIRTKEY, VK_F8, kNextFinding},         {FVIRTKEY | FSHIFT, VK_F8, kPreviousFinding},
  };
  return CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

int MenuCommand(MenuItem item) {
  switch (item) {
    case MenuItem::FileSave: return kFileSave;
    case MenuItem::FileSaveAs: return kFileSaveAs;
    case MenuItem::Undo: return kUndo;
    case MenuItem::Redo: return kRedo;
    case MenuItem::ShowLines: return kShowLines;
    case MenuItem::ShowObjects: return kShowObjects;
    case MenuItem::ShowSouthPole: return kShowSouthPole;
    case MenuItem::Shading: return kShading;
    case MenuItem::Turn: return kTurn;
    case MenuItem::Preview: return kPreview;
    case MenuItem::MarkAsymmetry: return kMarkAsymmetry;
    case MenuItem::NextFinding: return kNextFinding;
    case MenuItem::PreviousFinding: return kPreviousFinding;
  }
  return 0;
}

}  // namespace tellurin::win32
