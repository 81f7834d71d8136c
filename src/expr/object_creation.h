// Objects made by NEW: a zero-filled block laid out by a structure or class, then the
// class's constructor run on it.
#pragma once

#include <cstdint>
#include <string>

#include "expr/variable_tables.h"
#include "interp/par_stack.h"

namespace tandel {

// Gives `area` a fresh zero-filled block of the structure's size, its kind and number.
// When the memory cannot be had the entry is cleared and 240 raised; false then.
bool GiveObjectBlock(TVarPtr& area, int32_t structNumber);

// Runs the constructor (the method named like the class) of the new object `objectName`
// with the arguments NEW left pending; nothing when the class has none.
void RunConstructor(const TParStack& context, const std::string& objectName, int32_t structNumber);

}  // namespace tandel
