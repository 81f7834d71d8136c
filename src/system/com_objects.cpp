// OLE started once on the interpreter's thread.
#include "system/com_objects.h"

#include <ole2.h>

namespace tandel {

void EnsureOleStarted() {
    // Kept started until the process ends: objects the program holds may outlive any statement.
    static const HRESULT started = OleInitialize(nullptr);
    (void)started;
}

}  // namespace tandel
