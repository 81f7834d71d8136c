// What the picture statements read alike: areas, the mode with its colour, a text or a number,
// and the DC a bitmap is drawn from.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "graphics/picture_drawing.h"
#include "graphics/picture_state.h"
#include "interp/par_stack.h"

namespace tandel {

// "x, y - width, height" ended by `last`.
bool ReadPictureArea(const TParStack& context, PictureArea& area, char last);

// "mode [, colour]" to the line end; the colour is kCornerColour when none is given.
bool ReadModeAndColour(const TParStack& context, int32_t& mode, int32_t& colour);

// A text (a file name, its backslashes kept) or a number.
struct TextOrNumber {
    bool isText = false;
    std::string text;
    int32_t number = 0;
};
std::optional<TextOrNumber> ReadTextOrNumber(const TParStack& context, char delimiter);

// The DC a bitmap is drawn from: the memory bitmap's own DC, else one made for the bitmap.
class SourceDC {
public:
    explicit SourceDC(HBITMAP bitmap);
    HDC Get() const { return own_ ? own_->Get() : gPictures.memory.dc.Get(); }

private:
    std::optional<BitmapDC> own_;
};

}  // namespace tandel
