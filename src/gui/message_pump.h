// Takes all waiting window messages off the queue and dispatches them, with the runtime's
// own keys: F1, accelerators, dialog keys and system keys turned into commands.
#pragma once

namespace tandel {

// WM_QUIT ends the program here.
void PumpMessages();

// Whether the statement loop's regular pump should look into the queue now: when the last
// look found messages, or a few milliseconds have passed since.
bool RegularPumpDue();

}  // namespace tandel
