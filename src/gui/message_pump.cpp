// Takes all waiting window messages off the queue and dispatches them.
#include "gui/message_pump.h"

#include <windows.h>

namespace tandel {

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace tandel
