// In-process benchmark of opening the context menu: its items from one
// reading of the readouts and the settings, and the native menu with its
// swatch bitmaps, made and destroyed; the menu's own modal loop is left out.
// Every notation shown, a full history, a template and a contrast colour, with
// few favourites and with the most allowed. Prints "key value" lines.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "colour/notation_table.h"
#include "measure/statistics.h"
#include "window/form.h"
#include "window/load.h"
#include "window/menu/menu_items.h"
#include "window/menu/native_menu.h"
#include "window/settings_session/settings_session.h"

namespace {

using quorvel::measure::Median;
using quorvel::measure::Now;
using quorvel::measure::Seconds;

enum class Opening { ItemsOnly, Menu, MenuAndFavourites };

// The favourites' submenu, filled as when the user opens it.
void OpenFavourites(const std::vector<quorvel::ColourMenuItem>& items,
                    const quorvel::NativeColourMenu& menu) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].text != "收藏") continue;
    if (!quorvel::NativeColourMenu::FillOnOpen(GetSubMenu(menu.Handle(), static_cast<int>(i)))) {
      std::puts("error favourites not filled");
    }
  }
}

double MedianMilliseconds(int count, Opening opening) {
  std::vector<double> costs;
  costs.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const LONGLONG start = Now();
    const std::vector<quorvel::ColourMenuItem> items = quorvel::ColourMenuItems();
    if (opening != Opening::ItemsOnly) {
      const quorvel::NativeColourMenu menu(items);
      if (menu.Handle() == nullptr) std::puts("error no menu");
      if (opening == Opening::MenuAndFavourites) OpenFavourites(items, menu);
    }
    costs.push_back(Seconds(Now() - start) * 1000.0);
  }
  return Median(std::move(costs));
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::max(20, std::atoi(argv[1])) : 200;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!quorvel::LoadMainWindow()) {
    std::puts("error main window not loaded");
    return 1;
  }
  namespace change = quorvel::change;
  // In memory only: no settings file is read or written.
  quorvel::LoadColourMemoryFrom(L"");
  std::vector<std::string> all;
  for (const quorvel::Notation& notation : quorvel::AllNotations()) all.emplace_back(notation.key);
  quorvel::ChangeSettings(change::SetNotationsShown{all});
  quorvel::ChangeSettings(
      change::SetTemplates{{{"C#", "Color.FromArgb(%R, %G, %B)"}, {"CSS", "--brand: %hex;"}}});
  quorvel::ChangeSettings(change::SetContrastReference{0xFFFFFF});
  for (quorvel::ColorValue i = 0; i < 20; ++i) quorvel::RememberCopiedColour(i * 0x0A0B0C);
  for (quorvel::ColorValue i = 0; i < 10; ++i) quorvel::AddFavouriteColour(0x102030 + i);
  quorvel::MainForm& form = quorvel::Form();
  form.标签11.SetCaption("250");
  form.标签15.SetCaption("70");
  form.标签16.SetCaption("#0C2238");
  form.标签18.SetCaption("3678732");

  MedianMilliseconds(10, Opening::Menu);  // first-use costs: fonts, libraries
  std::printf("menu_items_ms %.3f\n", MedianMilliseconds(count, Opening::ItemsOnly));
  std::printf("menu_open_ms %.3f\n", MedianMilliseconds(count, Opening::Menu));
  for (quorvel::ColorValue i = 10; i < 256; ++i) quorvel::AddFavouriteColour(0x102030 + i);
  std::printf("menu_items_full_favourites_ms %.3f\n",
              MedianMilliseconds(count, Opening::ItemsOnly));
  std::printf("menu_open_full_favourites_ms %.3f\n", MedianMilliseconds(count, Opening::Menu));
  std::printf("menu_favourites_opened_ms %.3f\n",
              MedianMilliseconds(count, Opening::MenuAndFavourites));
  quorvel::UnloadMainWindow();
  return 0;
}
