// The key language of SENDKEYS: modifier characters, groups, key names in braces with repeat
// counts, read into the key strokes to synthesise.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tandel {

struct KeyStroke {
    uint8_t virtualKey = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    int32_t count = 1;  // how many times the key is pressed with its modifiers

    bool operator==(const KeyStroke&) const = default;
};

// The virtual key of a key name ("LEFT", "f12", ...; any case), 0 for a name not in the table.
uint8_t VirtualKeyOfName(std::string_view name);

// The strokes the key text types, left to right. Characters without a key on the keyboard
// layout are left out; a "{" without its "}" ends the text.
std::vector<KeyStroke> ParseKeyText(std::string_view text);

}  // namespace tandel
