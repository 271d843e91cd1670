#include "window/menu/menu_actions.h"

#include <string>

#include "colour/notation_table.h"
#include "window/clipboard/colour_copy.h"
#include "window/clipboard/colour_paste.h"
#include "window/clipboard/notice.h"
#include "window/form.h"
#include "window/hold_over.h"
#include "window/keys/global_keys.h"
#include "window/menu/menu_items.h"
#include "window/settings_session/palette_dialogs.h"
#include "window/settings_session/settings_session.h"
#include "window/settings_session/settings_watch.h"

namespace quorvel {
namespace {

void ShowNoticeUnlessEmpty(const Text& text, std::optional<ColorValue> swatch = std::nullopt) {
  if (!text.empty()) ShowNotice(text, swatch);
}

void ShowNoticeUnlessEmpty(const std::wstring& text) {
  if (!text.empty()) ShowNotice(text);
}

// The shown list with the notation switched: taken out, or added at the end.
void ToggleShownNotation(std::string_view key) {
  std::vector<std::string> keys;
  bool wasShown = false;
  for (const CopyFormat& format : ShownNotations()) {
    if (format.key == key) {
      wasShown = true;
    } else {
      keys.push_back(format.key);
    }
  }
  if (!wasShown) keys.emplace_back(key);
  ChangeSettings(change::SetNotationsShown{std::move(keys)});
}

HWND MainWindowHandle() { return FormLoaded() ? Form().window.Handle() : nullptr; }

}  // namespace

void ToggleHoldAndRemember() { ToggleHoldOverOwnWindows(); }

void ChooseColourMenuItem(const ColourMenuItem& item) {
  if (item.flags & (MF_GRAYED | MF_SEPARATOR | MF_POPUP)) return;
  const std::optional<Readout> shown = ShownReadout();
  switch (item.action) {
    case MenuAction::None: break;
    // The text of the moment the menu opened, whatever sampling did since.
    case MenuAction::CopyColour: CopyColourText(item.copies, item.colour); break;
    case MenuAction::CopyText: CopyColourText(item.copies, item.colour, false); break;
    case MenuAction::RecallColour: RecallColour(item.colour); break;
    case MenuAction::Paste: PasteColour(); break;
    case MenuAction::ClearHistory: ShowNoticeUnlessEmpty(ClearColourHistory()); break;
    case MenuAction::AddFavourite:
      if (shown) ShowNoticeUnlessEmpty(AddFavouriteColour(shown->colour), shown->colour);
      break;
    case MenuAction::RemoveFavourite:
      if (shown) ShowNoticeUnlessEmpty(RemoveFavouriteColour(shown->colour), shown->colour);
      break;
    case MenuAction::ImportPalette: ShowNoticeUnlessEmpty(ImportPalette(MainWindowHandle())); break;
    case MenuAction::ExportFavourites:
      ShowNoticeUnlessEmpty(ExportPalette(MainWindowHandle(), PaletteSource::Favourites));
      break;
    case MenuAction::ExportHistory:
      ShowNoticeUnlessEmpty(ExportPalette(MainWindowHandle(), PaletteSource::History));
      break;
    case MenuAction::SetContrast:
      if (!shown) break;
      ChangeSettings(change::SetContrastReference{shown->colour});
      ShowNotice(JoinTexts({"对比色 ", FormatHtmlCode(shown->colour)}), shown->colour);
      break;
    case MenuAction::ClearContrast:
      ChangeSettings(change::SetContrastReference{std::nullopt});
      ShowNotice("已清除对比色");
      break;
    case MenuAction::SampleSize: ChangeSettings(change::SetSampleSize{item.number}); break;
    case MenuAction::ToggleShown: ToggleShownNotation(item.key); break;
    case MenuAction::SetDefault:
      ChangeSettings(change::SetDefaultNotation{std::string(item.key)});
      break;
    case MenuAction::EditSettings: ShowNoticeUnlessEmpty(EditSettingsFile()); break;
    case MenuAction::Key: RunKeyMenuAction(static_cast<std::size_t>(item.number)); break;
    case MenuAction::Switch:
      if (static_cast<std::size_t>(item.number) < kSwitchItems.size()) {
        kSwitchItems[static_cast<std::size_t>(item.number)].toggle();
      }
      break;
  }
}

}  // namespace quorvel
