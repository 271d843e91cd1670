#include "window/handlers/handlers.h"

namespace quorvel {

Handler BoundHandler(HandlerId id) {
  switch (id) {
    case HandlerId::WindowCreated: return &窗口_创建完毕;
    case HandlerId::SamplingTick: return &时钟1_周期事件;
    case HandlerId::FrameRateChanged: return &滑块条1_位置被改变;
    case HandlerId::OpacityChanged: return &滑块条2_位置被改变;
    case HandlerId::OnTopClicked: return &选择框1_被单击;
    case HandlerId::ApplyRgbClicked: return &按钮1_被单击;
    case HandlerId::ColourChosen: return &颜色选择器2_颜色被改变;
    case HandlerId::HomePageClicked: return &按钮2_被单击;
    case HandlerId::None: break;
  }
  return nullptr;
}

}  // namespace quorvel
