#include <gtest/gtest.h>

#include "colour/colour_template.h"
#include "escaped.h"

namespace quorvel {
namespace {

using test::Escaped;

const Pick kPick{PackRgb(12, 34, 56), 250, -70};

TEST(ColourTemplate, FillsEveryToken) {
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"Color.FromArgb(%R, %G, %B)", "Color.FromArgb(12, 34, 56)"},
      {"--brand: %hex;", "--brand: #0C2238;"},
      {"#%Rx%Gx%Bx", "#0c2238"},
      {"0x%RX%GX%BX", "0x0C2238"},
      {"vec3(%r, %g, %b)", "vec3(0.047, 0.133, 0.220)"},
      {"%r.1 %g.0 %b.5", "0.0 0 0.21961"},
      {"%{r.2} %{R}px %{Rx}", "0.05 12px 0c"},
      {"at %x, %y", "at 250, -70"},
      {"%{css-oklch}", "oklch(24.67% 0.05058 250.603)"},
      {"%{html}", "#0C2238"},
      {"%{oklch}|%{hsl}", "oklch(24.67% 0.05058 250.603)|hsl(210, 64.7%, 13.33%)"},
      {"%{oklch.l} %{oklch.c} %{oklch.h}", "24.67% 0.05058 250.603"},
      {"%{lab.b} %{hsl.s} %{cmyk.k} %{ncol.h} %{hsv.v}", "-17.1683 64.7% 78% C50 22%"},
      {"100%% %R", "100% 12"},
      {"颜色 %hex 完", "颜色 #0C2238 完"},
      {"no tokens", "no tokens"},
      {"%r.", "0.047."},
      {"%{name} (%{name-zh})", "The Count's Black (深灰蓝)"},
      {"%{protan} %{deutan} %{tritan} %{achroma}", "#182339 #121F38 #00272A #212121"},
  };
  for (const auto& c : cases) {
    const TemplateResult result = FormatTemplate(c.text, kPick);
    EXPECT_TRUE(result.ok) << Escaped(c.text) << " " << Escaped(result.text);
    EXPECT_EQ(c.expanded, result.text) << Escaped(c.text);
  }
}

TEST(ColourTemplate, NamesAKeywordByItself) {
  const Pick purple{PackRgb(0x66, 0x33, 0x99), 0, 0};
  EXPECT_EQ(Escaped("rebeccapurple 深紫 #004C9C"),
            Escaped(FormatTemplate("%{name} %{name-zh} %{protan}", purple).text));
}

TEST(ColourTemplate, SaysWhyATemplateIsBad) {
  const struct {
    const char* text;
    const char* reason;
    std::int32_t position;
    const char* shown;  // in the menu, with the character where it lies
  } cases[] = {
      {"", "模板为空", 1, "模板为空"},
      {"rgb(%Q)", "未知记号 %Q", 5, "未知记号 %Q（第 5 个字符处）"},
      {"%Rpx", "未知记号 %Rpx", 1, "未知记号 %Rpx（第 1 个字符处）"},
      {"50%", "末尾的 % 后缺少记号", 3, "末尾的 % 后缺少记号（第 3 个字符处）"},
      {"%R %", "末尾的 % 后缺少记号", 4, "末尾的 % 后缺少记号（第 4 个字符处）"},
      {"% R", "未知记号 % ", 1, "未知记号 % （第 1 个字符处）"},
      {"%{oklch.q}", "未知记号 %{oklch.q}", 1, "未知记号 %{oklch.q}（第 1 个字符处）"},
      {"%{nothing}", "未知记号 %{nothing}", 1, "未知记号 %{nothing}（第 1 个字符处）"},
      {"%{R", "缺少 } : %{R", 1, "缺少 } : %{R（第 1 个字符处）"},
      {"%{颜色", "缺少 } : %{颜色", 1, "缺少 } : %{颜色（第 1 个字符处）"},
      {"颜色 %Q", "未知记号 %Q", 6, "未知记号 %Q（第 4 个字符处）"},
      {"%r.12", "小数位数只能是 0 到 9: %r.12", 1, "小数位数只能是 0 到 9: %r.12（第 1 个字符处）"},
      {"%{r.x}", "小数位数只能是 0 到 9: %{r.x}", 1,
       "小数位数只能是 0 到 9: %{r.x}（第 1 个字符处）"},
  };
  for (const auto& c : cases) {
    const ColourTemplate compiled = CompileTemplate(c.text);
    EXPECT_FALSE(compiled.ok) << Escaped(c.text);
    EXPECT_EQ(c.reason, compiled.error) << Escaped(c.text) << " " << Escaped(compiled.error);
    EXPECT_EQ(c.position, compiled.errorPosition) << Escaped(c.text);
    EXPECT_EQ("", ExpandTemplate(compiled, kPick));
    const TemplateResult result = FormatTemplate(c.text, kPick);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(c.shown, result.text);
  }
  EXPECT_FALSE(CompileTemplate(std::string(5000, 'a')).ok);
}

TEST(ColourTemplate, OneTemplateServesManyColours) {
  const ColourTemplate compiled = CompileTemplate("%hex=%{css-rgb}");
  ASSERT_TRUE(compiled.ok);
  EXPECT_EQ("#000000=rgb(0, 0, 0)", ExpandTemplate(compiled, Pick{0}));
  EXPECT_EQ("#FFFFFF=rgb(255, 255, 255)", ExpandTemplate(compiled, Pick{0xFFFFFF}));
}

}  // namespace
}  // namespace quorvel
