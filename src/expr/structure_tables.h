// The structure and member tables that lay named layouts over memory areas, and the object
// context that completes member names beginning with '.'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
    // What NEW found after the class name: the constructor's arguments, evaluated when the
    // object is created.
    std::string pendingConstructorArguments;
};

extern StructureTables gStructures;

// Keeps the object context of the code that runs a method, a constructor or a nested
// procedure, and gives it back when that code is done, however it ended.
class ObjectContextScope {
public:
    ObjectContextScope() : savedPrefix_(gStructures.prefix), savedSelf_(gStructures.self) {}
    // The object's methods run with the object as prefix and self.
    explicit ObjectContextScope(const std::string& object) : ObjectContextScope() {
        gStructures.prefix = object;
        gStructures.self = object;
    }
    ~ObjectContextScope() {
        gStructures.prefix = std::move(savedPrefix_);
        gStructures.self = std::move(savedSelf_);
    }
    ObjectContextScope(const ObjectContextScope&) = delete;
    ObjectContextScope& operator=(const ObjectContextScope&) = delete;

private:
    std::string savedPrefix_;
    std::string savedSelf_;
};

// The structure or class of that number; none for 0 and numbers never given.
const TStruktur* StructureNumbered(int32_t number);

// Defines a structure (kind 's') or class (kind 'o') from "NAME=member,member,...". Nothing
// is added when the definition raises an error.
void DefineStructure(std::string_view definition, char kind);

// The five layouts every program may use, numbered 1 to 5; only into empty tables.
void DefinePredefinedStructures();

}  // namespace tandel
