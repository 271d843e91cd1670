#include "window/handlers/home_page.h"

#include "platform/window_services.h"
#include "window/form.h"
#include "window/handlers/handlers.h"

namespace quorvel {

void 按钮2_被单击() { OpenUrl(kHomePageAddress, Form().seams.openShell); }

}  // namespace quorvel
