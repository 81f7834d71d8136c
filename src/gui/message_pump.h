// Takes all waiting window messages off the queue and dispatches them.
#pragma once

namespace tandel {

void PumpMessages();

}  // namespace tandel
