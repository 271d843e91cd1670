#include "window/extras/colour_menu.h"

#include <windowsx.h>

#include "colour/notations.h"
#include "platform/text_conversion.h"
#include "window/extras/colour_copy.h"
#include "window/extras/global_keys.h"
#include "window/form.h"

namespace quorvel {
namespace {

struct CopyItem {
  const char* name;
  Text (*text)(const Readout&);
};

const CopyItem kCopyItems[] = {
    {"复制 HTML", [](const Readout& r) { return FormatHtmlCode(r.colour); }},
    {"复制 RGB", [](const Readout& r) { return FormatRgbList(r.colour); }},
    {"复制 CSS rgb()", [](const Readout& r) { return FormatCssRgb(r.colour); }},
    {"复制 CSS hsl()", [](const Readout& r) { return FormatCssHsl(r.colour); }},
    {"复制 HSV", [](const Readout& r) { return FormatHsv(r.colour); }},
    {"复制 颜色值", [](const Readout& r) { return r.decimal; }},
    {"复制 坐标", [](const Readout& r) { return FormatCoordinates(r.x, r.y); }},
};

// Command numbers by kind; 0 is what TrackPopupMenu gives for no choice.
constexpr UINT kFirstCopy = 1;
constexpr UINT kFirstKey = 100;
constexpr UINT kFirstSwitch = 200;

ColourMenuItem Separator() { return {0, MF_SEPARATOR, {}, {}}; }

}  // namespace

std::vector<ColourMenuItem> ColourMenuItems() {
  std::vector<ColourMenuItem> items;
  // One reading for every item, so that no two can show different colours.
  const std::optional<Readout> shown = ShownReadout();
  UINT command = kFirstCopy;
  for (const CopyItem& item : kCopyItems) {
    if (!shown) {
      items.push_back({command++, MF_STRING | MF_GRAYED, item.name, {}});
      continue;
    }
    Text copies = item.text(*shown);
    items.push_back({command++, MF_STRING, JoinTexts({item.name, "\t", copies}), std::move(copies),
                     shown->colour});
  }
  items.push_back(Separator());
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    const GlobalKey& key = kGlobalKeys[i];
    if (key.item == KeyItem::OnSwitchItem) continue;
    const bool taken = KeyState(i) == GlobalKeyState::Taken;
    ColourMenuItem entry{kFirstKey + static_cast<UINT>(i), MF_STRING, {}, {}};
    Text name = taken ? JoinTexts({key.name, " (已被占用)"}) : Text(key.name);
    entry.text = JoinTexts({name, "\t", key.keyName});
    if (key.item == KeyItem::CopiesShownColour) {
      if (shown) {
        entry.copies = FormatHtmlCode(shown->colour);
        entry.colour = shown->colour;
      } else {
        entry.flags |= MF_GRAYED;
      }
    }
    if (taken) entry.flags |= MF_GRAYED;
    items.push_back(std::move(entry));
  }
  if (!kSwitchItems.empty()) items.push_back(Separator());
  for (std::size_t i = 0; i < kSwitchItems.size(); ++i) {
    const SwitchItem& item = kSwitchItems[i];
    Text text = item.name;
    if (item.key < kGlobalKeys.size()) {
      text = JoinTexts({text, "\t", kGlobalKeys[item.key].keyName});
      if (KeyState(item.key) == GlobalKeyState::Taken) text = JoinTexts({text, " (已被占用)"});
    }
    items.push_back({kFirstSwitch + static_cast<UINT>(i),
                     MF_STRING | (item.on() ? MF_CHECKED : 0u),
                     std::move(text),
                     {}});
  }
  return items;
}

void ChooseColourMenuItem(const ColourMenuItem& item) {
  if (item.flags & (MF_GRAYED | MF_SEPARATOR)) return;
  if (!item.copies.empty()) {
    // The text of the moment the menu opened, whatever sampling did since.
    CopyColourText(item.copies, item.colour);
  } else if (item.command >= kFirstSwitch) {
    const std::size_t index = item.command - kFirstSwitch;
    if (index < kSwitchItems.size()) kSwitchItems[index].toggle();
  } else if (item.command >= kFirstKey) {
    RunKeyMenuAction(item.command - kFirstKey);
  }
}

bool OnContextMenu(HWND window, LPARAM at) {
  if (!FormLoaded()) return false;
  POINT place{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    // The menu key: under the focused control, or at the client's corner.
    RECT rect{};
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window, focus)) {
      GetWindowRect(focus, &rect);
      place = {rect.left, rect.bottom};
    } else {
      place = {0, 0};
      ClientToScreen(window, &place);
    }
  } else {
    POINT inClient = place;
    ScreenToClient(window, &inClient);
    RECT client;
    GetClientRect(window, &client);
    if (!PtInRect(&client, inClient)) return false;
  }

  const std::vector<ColourMenuItem> items = ColourMenuItems();
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return true;
  for (const ColourMenuItem& item : items) {
    AppendMenuW(menu, item.flags, item.command,
                item.flags & MF_SEPARATOR ? nullptr : WideFromGbk(item.text).c_str());
  }
  // The menu runs its own loop; ticks go on behind it.
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, place.x, place.y, window, nullptr));
  DestroyMenu(menu);
  if (chosen == 0 || !FormLoaded() || !IsWindow(window)) return true;
  for (const ColourMenuItem& item : items) {
    if (item.command == chosen) ChooseColourMenuItem(item);
  }
  return true;
}

}  // namespace quorvel
