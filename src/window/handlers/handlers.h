// The event handlers: plain functions without arguments, named after their
// control and event. Each reads and writes control properties anew, in the
// order of its steps, and keeps nothing between calls.
#pragma once

#include "window/definition/window_definition.h"

namespace quorvel {

using Handler = void (*)();

void 窗口_创建完毕();           // the window has been made, before it is shown
void 时钟1_周期事件();          // sampling tick
void 滑块条1_位置被改变();      // frame rate
void 滑块条2_位置被改变();      // opacity
void 选择框1_被单击();          // always on top
void 按钮1_被单击();            // apply typed RGB
void 颜色选择器2_颜色被改变();  // colour chosen in the drop-down
void 按钮2_被单击();            // home page

Handler BoundHandler(HandlerId id);

}  // namespace quorvel
