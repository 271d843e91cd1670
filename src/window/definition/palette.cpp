#include "window/definition/palette.h"

namespace quorvel {
namespace {

constexpr ColorValue Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return red + green * 256 + blue * 65536;
}

constexpr std::array<PaletteEntry, kPaletteCellCount> kPalette{{
    {Rgb(0, 0, 0), "黑色"},       {Rgb(0, 0, 128), "藏青"},     {Rgb(0, 128, 0), "墨绿"},
    {Rgb(0, 128, 128), "深青"},   {Rgb(128, 0, 0), "红褐"},     {Rgb(128, 0, 128), "紫红"},
    {Rgb(128, 128, 0), "褐绿"},   {Rgb(192, 192, 192), "浅灰"}, {Rgb(128, 128, 128), "灰色"},
    {Rgb(0, 0, 255), "蓝色"},     {Rgb(0, 255, 0), "绿色"},     {Rgb(0, 255, 255), "艳青"},
    {Rgb(255, 0, 0), "红色"},     {Rgb(255, 0, 255), "品红"},   {Rgb(255, 255, 0), "黄色"},
    {Rgb(255, 255, 255), "白色"}, {Rgb(128, 128, 255), "蓝灰"}, {Rgb(88, 48, 224), "藏蓝"},
    {Rgb(128, 224, 0), "嫩绿"},   {Rgb(0, 224, 128), "青绿"},   {Rgb(192, 96, 0), "黄褐"},
    {Rgb(255, 168, 255), "粉红"}, {Rgb(216, 216, 0), "嫩黄"},   {Rgb(236, 236, 236), "银白"},
    {Rgb(144, 0, 255), "紫色"},   {Rgb(0, 136, 255), "天蓝"},   {Rgb(128, 160, 128), "灰绿"},
    {Rgb(0, 96, 192), "青蓝"},    {Rgb(255, 128, 0), "橙黄"},   {Rgb(255, 80, 128), "桃红"},
    {Rgb(255, 128, 192), "芙红"}, {Rgb(96, 96, 96), "深灰"},
}};

}  // namespace

const std::array<PaletteEntry, kPaletteCellCount>& PaletteEntries() { return kPalette; }

const char* PaletteMoreColoursText() { return "其它颜色..."; }

int PaletteCellOf(ColorValue colour) {
  for (int i = 0; i < kPaletteCellCount; ++i) {
    if (kPalette[static_cast<std::size_t>(i)].colour == colour) return i;
  }
  return -1;
}

}  // namespace quorvel
