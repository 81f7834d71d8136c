// Resource names as programs give them.
#include "gui/resource_names.h"

#include "expr/conversions.h"

namespace tandel {

LPCSTR ResourceName(const std::string& name) {
    const StringNumbers number = NumbersOfString(name);
    return number.complete ? MAKEINTRESOURCEA(number.integer) : name.c_str();
}

}  // namespace tandel
