#include "window/area_palette/area_palette.h"

#include "window/clipboard/colour_copy.h"
#include "window/clipboard/notice.h"
#include "window/form.h"
#include "window/keys/key_actions.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

// The menu's last paint has to leave the screen before the still is taken.
constexpr UINT_PTR kAfterMenuTimer = 0x4152;
constexpr UINT kAfterMenuMilliseconds = 200;

void CALLBACK StartAfterMenu(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  OpenAreaPalette();
}

}  // namespace

void AreaPalette::Start(HWND owner) {
  // Pressed again on the overlay: the still would show the overlay itself.
  if (overlay_.Handle() != nullptr) return;
  Close();
  owner_ = owner;
  if (!capture_.Take()) {
    ShowNotice("无法读取屏幕");
    return;
  }
  if (!overlay_.Open(owner, capture_, *this)) {
    capture_.Release();
    ShowNotice("无法显示取色层");
  }
}

void AreaPalette::Close() {
  overlay_.Close();
  capture_.Release();
  result_.Close();
}

void AreaPalette::AreaChosen(RECT rectangle) {
  std::vector<std::uint32_t> pixels = capture_.PixelsOf(rectangle);
  overlay_.Close();
  capture_.Release();
  if (pixels.empty()) return;
  DominantOptions options;
  options.count = CurrentSettings().areaColourCount;
  if (!result_.Open(owner_, rectangle, std::move(pixels), options)) {
    ShowNotice("无法显示区域颜色");
    return;
  }
  // The mean becomes the readouts' colour, as a sample would: sampling stops
  // on it (Win+Alt+X resumes), so the next tick does not write over it.
  if (const std::optional<ColorValue> mean = result_.Result().mean) {
    if (FormLoaded() && Form().时钟1.Period() != 0) FreezeOrResumeAsShown();
    ShowColourAsChosen(*mean);
  }
  // Showing the colour may have raised the main window: the result keeps the focus.
  SetForegroundWindow(result_.Handle());
  SetFocus(result_.Handle());
}

void AreaPalette::AreaCancelled() {
  overlay_.Close();
  capture_.Release();
}

void OpenAreaPalette() {
  if (!FormLoaded()) return;
  Form().areaPalette.Start(Form().window.Handle());
}

void OpenAreaPaletteFromMenu() {
  if (!FormLoaded()) return;
  SetTimer(Form().window.Handle(), kAfterMenuTimer, kAfterMenuMilliseconds, &StartAfterMenu);
}

bool TranslateAreaPaletteKeys(const MSG& message) {
  return FormLoaded() && Form().areaPalette.TranslateKeys(message);
}

}  // namespace quorvel
