// The structure and member tables that lay named layouts over memory areas, and the object
// context that completes member names beginning with '.'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

struct TStruktVar {
    std::string name;        // upper case with its suffix; copies of included members carry the prefix
    char type = '!';         // ! & % $ # @
    char visibility = '+';   // '+' public, '-' private, '#' protected
    int32_t methodLine = 0;  // for '@': the line where the method's procedure begins
    int32_t size = 0;
    int32_t offset = 0;
};

struct TStruktur {
    std::string name;
    char kind = ' ';  // 's' structure, 'o' class; slot 0 holds none
    int32_t size = 0;
    int32_t firstMember = 0;
    int32_t lastMember = -1;  // below firstMember when nothing was left to copy
};

struct StructureTables {
    std::vector<TStruktur> structures{TStruktur{}};  // numbers count from 1
    std::vector<TStruktVar> members;
    // The object context: what names beginning with '.' refer to, and whose methods run.
    std::string prefix;
    std::string self;
    std::vector<std::string> prefixStack;
};

extern StructureTables gStructures;

// The structure or class of that number; none for 0 and numbers never given.
const TStruktur* StructureNumbered(int32_t number);

// Defines a structure (kind 's') or class (kind 'o') from "NAME=member,member,...". Nothing
// is added when the definition raises an error.
void DefineStructure(std::string_view definition, char kind);

// The five layouts every program may use, numbered 1 to 5; only into empty tables.
void DefinePredefinedStructures();

}  // namespace tandel
