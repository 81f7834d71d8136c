// The array table and the element stores of fixed and dynamic arrays.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/variable_tables.h"

namespace tandel {

struct TParStack;

struct TVarArr {
    std::string name;
    char kind = '%';
    int32_t max1 = 0;
    int32_t max2 = 0;
    int32_t max3 = 0;
    int32_t count = 0;     // fixed arrays only: a dynamic array's count is its list's length,
                           // which entries bound to it as parameters share
    int32_t position = 0;  // fixed: pool index of element 0; dynamic: number of its element list
    bool dynamic = false;
};

// Fixed arrays occupy consecutive slots of the pool of their kind; each dynamic array owns one
// list, numbered for the program's lifetime.
template <class Element>
struct ElementStore {
    std::vector<Element> pool;
    std::vector<std::vector<Element>> lists;

    Element& Fixed(const TVarArr& array, int32_t linear) { return pool[size_t(array.position + linear)]; }
    std::vector<Element>& List(const TVarArr& array) { return lists[size_t(array.position)]; }
};

struct ArrayStores {
    TVarTable<TVarArr> arrays{1};
    ElementStore<std::string> strings;
    ElementStore<double> floats;
    ElementStore<int32_t> ints;
    ElementStore<int32_t> longs;
    std::vector<TVarPtr> areas;  // areas have no dynamic arrays
    int32_t scopeMark = 0;       // the array count at the entry of the innermost procedure
    int32_t runningIndex = -1;   // &Index; negative outside a whole-array assignment
};

extern ArrayStores gArrays;

// Calls visit with the element store of a number kind or of strings; returns false for areas.
template <class Visit>
bool VisitStore(char kind, Visit visit) {
    switch (kind) {
        case '$': visit(gArrays.strings); return true;
        case '!': visit(gArrays.floats); return true;
        case '&': visit(gArrays.longs); return true;
        case '%': visit(gArrays.ints); return true;
        default: return false;
    }
}

// Up to three indices; an empty index list (`name[]`) gives −1 for each.
using ArrayIndices = std::array<int32_t, 3>;

// Evaluates up to three comma-separated expressions of `text` as a level of its own; a fourth
// raises error 254. The line rest and the last delimiter are put back.
bool EvaluateIndexList(const TParStack& context, std::string_view text, ArrayIndices& indices);

// Splits `name[indices]` into the name and the index text; no '[' raises error 122.
bool SplitIndexedName(std::string_view text, std::string_view& name, std::string_view& indexText);

// The linear element number of the indices in the array, checked against its bounds
// (errors 233 and 149). Dynamic arrays accept indices beyond their count when `growing`.
bool ElementNumber(const TVarArr& array, const ArrayIndices& indices, bool growing, int32_t& linear);

// The number of elements of a fixed or dynamic array.
int32_t ElementCount(const TVarArr& array);

// The element with that linear number for writing; a dynamic array grows to hold it.
template <class Element>
Element& WritableElement(ElementStore<Element>& store, const TVarArr& array, int32_t linear) {
    if (!array.dynamic) return store.Fixed(array, linear);
    std::vector<Element>& list = store.List(array);
    if (size_t(linear) >= list.size()) list.resize(size_t(linear) + 1);
    return list[size_t(linear)];
}

// Token 204's array declaration: dimension text "*" for a dynamic array.
bool DeclareArray(const TParStack& context, std::string name, char kind, std::string_view dimensions);

// Token 207's array binding: the new entry shares the caller's elements.
bool BindArray(std::string name, char kind, int32_t source);

}  // namespace tandel
