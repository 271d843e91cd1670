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
  const Readout readout = CurrentReadout();
  UINT command = kFirstCopy;
  for (const CopyItem& item : kCopyItems) {
    Text copies = item.text(readout);
    items.push_back(
        {command++, MF_STRING, JoinTexts({item.name, "\t", copies}), std::move(copies)});
  }
  items.push_back(Separator());
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    const GlobalKey& key = kGlobalKeys[i];
    if (key.onSwitchItem) continue;
    const GlobalKeyState state = KeyState(i);
    UINT flags = MF_STRING;
    if (state == GlobalKeyState::Active) flags |= MF_CHECKED;
    if (state == GlobalKeyState::Taken) flags |= MF_GRAYED;
    Text name =
        state == GlobalKeyState::Taken ? JoinTexts({key.name, " (已被占用)"}) : Text(key.name);
    items.push_back(
        {kFirstKey + static_cast<UINT>(i), flags, JoinTexts({name, "\t", key.keyName}), {}});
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
  if (item.command >= kFirstSwitch) {
    const std::size_t index = item.command - kFirstSwitch;
    if (index < kSwitchItems.size()) kSwitchItems[index].toggle();
  } else if (item.command >= kFirstKey) {
    RunGlobalKey(item.command - kFirstKey);
  } else if (item.command >= kFirstCopy) {
    // The text of the moment the menu opened, whatever sampling did since.
    CopyToClipboard(item.copies);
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
