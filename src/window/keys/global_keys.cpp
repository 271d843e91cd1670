#include "window/keys/global_keys.h"

#include "platform/hot_keys.h"
#include "window/form.h"
#include "window/keys/keys_kept.h"

namespace quorvel {
GlobalKeyState KeyState(std::size_t index) {
  if (!FormLoaded() || index >= kGlobalKeys.size()) return GlobalKeyState::Unregistered;
  return Form().keys.global[index];
}

void RegisterGlobalKeys(HWND window) {
  if (!FormLoaded()) return;
  auto& states = Form().keys.global;
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    const GlobalKey& key = kGlobalKeys[i];
    // A taken key is not fought over: the program runs on without it.
    states[i] = RegisterGlobalKey(window, key.id, key.modifiers | MOD_NOREPEAT, key.key)
                    ? GlobalKeyState::Active
                    : GlobalKeyState::Taken;
  }
}

void UnregisterGlobalKeys(HWND window) {
  if (!FormLoaded()) return;
  auto& states = Form().keys.global;
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    if (states[i] == GlobalKeyState::Active) UnregisterGlobalKey(window, kGlobalKeys[i].id);
    states[i] = GlobalKeyState::Unregistered;
  }
}

namespace {

// The drop-down and the dialog run loops of their own that wait for the
// user's choice; the readouts are theirs until then.
bool KeysWork() { return FormLoaded() && !Form().颜色选择器2.DropDownOpen(); }

}  // namespace

void RunGlobalKey(std::size_t index) {
  if (index < kGlobalKeys.size() && KeysWork()) kGlobalKeys[index].action();
}

void RunKeyMenuAction(std::size_t index) {
  if (index >= kGlobalKeys.size() || !KeysWork()) return;
  if (kGlobalKeys[index].menuAction != nullptr) kGlobalKeys[index].menuAction();
}

void OnGlobalKey(WPARAM id) {
  for (std::size_t i = 0; i < kGlobalKeys.size(); ++i) {
    if (static_cast<WPARAM>(kGlobalKeys[i].id) == id) RunGlobalKey(i);
  }
}

}  // namespace quorvel
