#include "window/area_palette/save_area_palette.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/text_conversion.h"
#include "settings/settings_model.h"
#include "window/clipboard/notice.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {
namespace {

std::wstring PaletteNameNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t name[40];
  std::swprintf(name, 40, L"屏幕 %04u-%02u-%02u %02u:%02u", now.wYear, now.wMonth, now.wDay,
                now.wHour, now.wMinute);
  return name;
}

}  // namespace

void SaveAreaColoursAsPalette(std::span<const DominantColour> colours) {
  if (colours.empty()) {
    ShowNotice("没有可保存的颜色");
    return;
  }
  const Settings& settings = CurrentSettings();
  const change::NewPalette made{NewPaletteId(settings),
                                UniquePaletteName(settings, Utf8FromWide(PaletteNameNow()))};
  const ChangeResult result = ResultOf(settings, made);
  if (!Changes(result)) {
    ShowNotice(result == ChangeResult::Full
                   ? JoinTexts({"最多 ", IntegerText(kPalettesLimit), " 个调色板，未保存"})
                   : Text("调色板未保存"));
    return;
  }
  ChangeSettings(made);
  for (const DominantColour& colour : colours) {
    ChangeSettings(change::AddToPalette{made.id, Favourite{colour.colour, {}}, std::nullopt});
  }
  ShowNotice(L"已保存调色板 " + WideFromUtf8(made.name), colours.front().colour);
}

}  // namespace quorvel
