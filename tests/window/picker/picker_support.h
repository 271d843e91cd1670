// Helpers for the swatch and manual colour tests: a log of readout writes and
// a script that drives the drop-down's own modal loop from a thread timer.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "support/window_test_support.h"
#include "window/controls/palette_popup.h"

namespace quorvel::testing {

// Records which readout label had its text written, in order, as the number
// of its name ("18" for 标签18). Subclasses the seven boxed readouts.
class ReadoutLog {
 public:
  // With the swatch, a change of its colour is logged as "swatch" where it
  // falls between two label writes (it draws itself without any message).
  explicit ReadoutLog(MainForm& form, bool withSwatch = false)
      : form_(form), withSwatch_(withSwatch), lastSwatch_(form.颜色选择器2.Colour()) {
    const std::pair<Label*, const char*> labels[] = {
        {&form.标签11, "11"}, {&form.标签12, "12"}, {&form.标签13, "13"}, {&form.标签14, "14"},
        {&form.标签15, "15"}, {&form.标签16, "16"}, {&form.标签18, "18"}};
    for (const auto& [label, name] : labels) {
      SetWindowSubclass(label->Handle(), &ReadoutLog::Subclass, reinterpret_cast<UINT_PTR>(name),
                        reinterpret_cast<DWORD_PTR>(this));
      handles_.push_back({label->Handle(), name});
    }
  }
  ~ReadoutLog() {
    for (const auto& [handle, name] : handles_) {
      if (IsWindow(handle)) {
        RemoveWindowSubclass(handle, &ReadoutLog::Subclass, reinterpret_cast<UINT_PTR>(name));
      }
    }
  }
  ReadoutLog(const ReadoutLog&) = delete;
  ReadoutLog& operator=(const ReadoutLog&) = delete;

  const std::vector<std::string>& Writes() const { return writes_; }
  int CountOf(const std::string& name) const {
    int count = 0;
    for (const std::string& write : writes_) count += write == name ? 1 : 0;
    return count;
  }
  void Clear() { writes_.clear(); }

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR self) {
    if (message == WM_SETTEXT) {
      auto* log = reinterpret_cast<ReadoutLog*>(self);
      const ColorValue swatch = log->form_.颜色选择器2.Colour();
      if (log->withSwatch_ && swatch != log->lastSwatch_) {
        log->writes_.emplace_back("swatch");
        log->lastSwatch_ = swatch;
      }
      log->writes_.emplace_back(reinterpret_cast<const char*>(id));
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  MainForm& form_;
  bool withSwatch_;
  ColorValue lastSwatch_;
  std::vector<std::pair<HWND, const char*>> handles_;
  std::vector<std::string> writes_;
};

// The drop-down of this thread while it is open, else null.
inline HWND FindPalettePopup() {
  HWND popup = FindWindowW(kPalettePopupClass, nullptr);
  if (popup == nullptr || !IsWindowVisible(popup)) return nullptr;
  if (GetWindowThreadProcessId(popup, nullptr) != GetCurrentThreadId()) return nullptr;
  return popup;
}

// A window of this thread of the given class that the owner owns, else null.
inline HWND FindOwnedWindow(HWND owner, const wchar_t* className, bool visibleOnly) {
  struct Search {
    HWND owner;
    const wchar_t* className;
    bool visibleOnly;
    HWND found;
  } search{owner, className, visibleOnly, nullptr};
  if (owner == nullptr) return nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (CompareStringOrdinal(name, -1, s->className, -1, TRUE) == CSTR_EQUAL &&
            (!s->visibleOnly || IsWindowVisible(window)) &&
            GetWindow(window, GW_OWNER) == s->owner) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The system colour dialog that the drop-down opened, else null.
inline HWND FindColourDialog() { return FindOwnedWindow(FindPalettePopup(), L"#32770", true); }

inline POINT EntryCentre(int entry) {
  const RECT rect = MakePaletteLayout(Form().scale).Entry(entry);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

inline LPARAM At(POINT client) { return MAKELPARAM(client.x, client.y); }

// A click on the pop-up as its capture delivers it: client coordinates, which
// lie outside the client area for a click elsewhere on the screen.
inline void PostClick(HWND popup, POINT client) {
  PostMessageW(popup, WM_MOUSEMOVE, 0, At(client));
  PostMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, At(client));
  PostMessageW(popup, WM_LBUTTONUP, 0, At(client));
}

// Keys go to the window with the focus; the drop-down takes them from there.
inline void PostKey(WORD key) {
  HWND target = GetFocus() != nullptr ? GetFocus() : Form().颜色选择器2.Handle();
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// Steps run one after another from a thread timer while the drop-down's own
// loop (or the colour dialog's) dispatches; each returns true when done. The
// first step starts once the pop-up is open.
class DropDownScript {
 public:
  using Step = std::function<bool()>;

  // Opens the drop-down with a click on the swatch and returns once it has
  // closed; true when every step ran.
  static bool Run(std::vector<Step> steps) {
    DropDownScript script(std::move(steps));
    HWND swatch = Form().颜色选择器2.Handle();
    SendMessageW(swatch, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(swatch, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    return script.next_ == script.steps_.size() && !script.rescued_;
  }

 private:
  explicit DropDownScript(std::vector<Step> steps)
      : steps_(std::move(steps)), deadline_(GetTickCount64() + 20000) {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 30, &DropDownScript::Tick);
  }
  ~DropDownScript() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DropDownScript* self = active_;
    if (self == nullptr) return;
    if (GetTickCount64() > self->deadline_) {
      // A step that never comes true must not leave the test stuck in the loop.
      self->rescued_ = true;
      if (HWND dialog = FindColourDialog()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      if (HWND popup = FindPalettePopup()) PostMessageW(popup, WM_CANCELMODE, 0, 0);
      return;
    }
    if (self->next_ == 0 && FindPalettePopup() == nullptr) return;
    if (self->next_ < self->steps_.size() && self->steps_[self->next_]()) ++self->next_;
  }

  static inline DropDownScript* active_ = nullptr;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  ULONGLONG deadline_;
  UINT_PTR timer_ = 0;
  bool rescued_ = false;
};

}  // namespace quorvel::testing
