#include "window/loupe/loupe_canvas.h"

#include <string>

#include "colour/colour.h"
#include "colour/colour_names.h"
#include "platform/screen_block.h"
#include "platform/text_conversion.h"
#include "window/definition/loupe_picture.h"

namespace quorvel {

LoupeCanvas::LoupeCanvas(int dpi)
    : dpi_(dpi),
      metrics_(loupe::MetricsFor(dpi)),
      dib_(MemoryBitmap::DibSection32(nullptr, metrics_.width, metrics_.height)),
      font_(CreateFontW(-metrics_.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        FF_SWISS | VARIABLE_PITCH, L"Tahoma")),
      fontSelected_(dib_.dc(), font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT)) {
  if (!Valid()) return;
  SetBkMode(dib_.dc(), TRANSPARENT);
  SetTextColor(dib_.dc(), RGB(0, 0, 0));
}

bool LoupeCanvas::Draw(const LoupePicture& picture) {
  if (!Valid() || (shown_ && *shown_ == picture)) return false;
  // The code line is drawn again only when its colour changes.
  const bool newCode =
      !shown_ || shown_->colour != picture.colour || shown_->fromScreen != picture.fromScreen;
  GdiFlush();
  loupe::DrawPicture(metrics_, picture.pixels.data(), static_cast<std::uint32_t*>(dib_.bits()),
                     newCode, picture.averagedSide);
  if (newCode) DrawCode(picture.colour, picture.fromScreen);
  GdiFlush();
  shown_ = picture;
  return true;
}

void LoupeCanvas::DrawCode(std::uint32_t colour, bool fromScreen) {
  const Rgb shown = SplitBlockPixel(colour);
  const Text html = FormatHtmlCode(PackRgb(shown.red, shown.green, shown.blue));
  std::wstring text(html.begin(), html.end());  // "#RRGGBB": ASCII
  // An entered colour is no pixel of the picture above it.
  if (!fromScreen) text += L" 非屏幕";
  const loupe::Rect band = loupe::TextBand(metrics_);
  RECT rect{band.left, band.top, band.right, band.bottom};
  DrawTextW(dib_.dc(), text.c_str(), static_cast<int>(text.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  DrawName(PackRgb(shown.red, shown.green, shown.blue));
}

void LoupeCanvas::DrawName(ColorValue colour) {
  // The first name asked for builds the names' index, here on the loupe's
  // thread rather than the window's.
  const std::wstring name = WideFromGbk(FormatNameGlance(NameOf(colour)));
  const loupe::Rect band = loupe::NameBand(metrics_);
  RECT rect{band.left, band.top, band.right, band.bottom};
  DrawTextW(dib_.dc(), name.c_str(), static_cast<int>(name.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void LoupeCanvas::PaintTo(HDC target) const {
  BitBlt(target, 0, 0, metrics_.width, metrics_.height, dib_.dc(), 0, 0, SRCCOPY);
}

}  // namespace quorvel
