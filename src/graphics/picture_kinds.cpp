// CREATE's picture kinds: "HICON", "HPIC", "HSIZEDPIC", "HPICCOPY", "HNEWPIC", "HMETAFILE".
#include <windows.h>
#include <shellapi.h>

#include <cmath>
#include <cstring>

#include "expr/evaluator.h"
#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "graphics/color_value.h"
#include "graphics/picture_sources.h"
#include "graphics/picture_state.h"
#include "gui/control_kinds.h"
#include "gui/create_arguments.h"
#include "interp/errors.h"
#include "system/file_bytes.h"

namespace tandel {
namespace {

constexpr int32_t kIconMissing = 224;
constexpr int32_t kMetafileNotLoaded = 298;
constexpr int32_t kCannotRead = 300;
// Marks a target whose sides were given outright, with no single scale factor.
constexpr double kExactSize = -1.0;
// The placeable header that leads a ".WMF" file: its key, and where the records start.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// The key takes the first 4 bytes. The bounds are four 16-bit values (left, top, right, bottom)
// starting at byte 6.
constexpr size_t kPlaceableHeaderSize = 22;
constexpr size_t kBoundsOffset = 6;
constexpr double kBoundsToExtent = 1.9438;

// The picture's information, or the report of why there is none.
CreatedHandle GivePicture(LoadedPicture picture, const std::string& name) {
    // With no bitmap the registers are cleared and warning 228 is reported, unless the loader
    // raised its own error. In that case the evaluation fails and no handle is given; otherwise
    // the handle is 0.
    if (!picture.bitmap) {
        ClearPictureInformation();
        ReportUnloadedPicture(picture, name);
        if (picture.errorRaised) gResult.failed = true;
        return picture.errorRaised ? std::nullopt : CreatedHandle(0);
    }
    SetPictureInformation(picture.bitmap.Get(), picture.bitsPerPixel);
    // Release hands the bitmap to the program, so leaving here no longer deletes it.
    return IntegerOf(picture.bitmap.Release());
}

struct SizedTarget {
    int32_t width = 0;
    int32_t height = 0;
    double scale = kExactSize;
};

// Proportional: the side that must shrink more decides, the other follows.
SizedTarget SizeFor(SIZE loaded, int32_t width, int32_t height, bool proportional) {
    if (!proportional) return {width, height, kExactSize};
    // Callers pass positive sides only. Loading 400 × 200 into 100 × 100 gives fx 4 and fy 2, so
    // the width decides: 100 × lround(200 / 4) = 50, with scale 0.25.
    const double fx = double(loaded.cx) / width;
    const double fy = double(loaded.cy) / height;
    if (fx > fy) return {width, int32_t(std::lround(loaded.cy / fx)), 1.0 / fx};
    return {int32_t(std::lround(loaded.cx / fy)), height, 1.0 / fy};
}


// memcpy reads the two bytes at any alignment; the caller keeps offset + 2 within the vector.
int16_t Int16At(const std::vector<uint8_t>& bytes, size_t offset) {
    int16_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A placeable Windows metafile: the records after its 22-byte header, sized by its bounds.
HENHMETAFILE ReadPlaceableMetafile(const std::vector<uint8_t>& file) {
    uint32_t key = 0;
    // A file no longer than the header is refused. This keeps the bound reads at bytes 6 to 13
    // inside the file and leaves at least one byte of records.
    if (file.size() <= kPlaceableHeaderSize) return nullptr;
    std::memcpy(&key, file.data(), sizeof key);
    if (key != kPlaceableKey) return nullptr;
    const int16_t left = Int16At(file, kBoundsOffset), top = Int16At(file, kBoundsOffset + 2);
    const int16_t right = Int16At(file, kBoundsOffset + 4), bottom = Int16At(file, kBoundsOffset + 6);
    // Each extent is a bounds difference times kBoundsToExtent, rounded: bounds 0 to 1000 give
    // lround(1943.8) = 1944.
    const METAFILEPICT picture{MM_ANISOTROPIC, LONG(std::lround((right - left) * kBoundsToExtent)),
                               LONG(std::lround((bottom - top) * kBoundsToExtent)), nullptr};
    const DisplayDC display;
    // The records after the header become an enhanced metafile sized by the METAFILEPICT extents;
    // null when they do not convert.
    return SetWinMetaFileBits(UINT(file.size() - kPlaceableHeaderSize), file.data() + kPlaceableHeaderSize, display.Get(),
                              &picture);
}

}  // namespace

// name (text), or file, index.
CreatedHandle CreateIconHandle(const TParStack& context) {
    if (!ReadArgument(context, EvalMode::FileName)) return std::nullopt;
    const std::string name = gResult.Text();
    HICON icon = nullptr;
    // Only a following argument switches to ExtractIconA on a file with an index; otherwise
    // LoadIconA looks the name up in the runtime's own module.
    if (ArgumentFollows()) {
        int32_t index = 0;
        if (!ReadIntegers(context, {&index}, ')')) return std::nullopt;
        icon = ExtractIconA(GetModuleHandleA(nullptr), name.c_str(), UINT(index));
    } else {
        icon = LoadIconA(GetModuleHandleA(nullptr), name.c_str());
    }
    // A missing icon is only a warning; the handle is still given rather than the evaluation
    // failing.
    if (!icon) RaiseWarning(kIconMissing, name);
    return IntegerOf(icon);
}

// module, name.
CreatedHandle CreatePictureHandle(const TParStack& context) {
    int32_t module = 0;
    if (!ReadIntegers(context, {&module}, ',') || !ReadArgument(context, EvalMode::FileName)) return std::nullopt;
    const std::string name = gResult.Text();
    return GivePicture(LoadPicture(module, name), name);
}

// module, name, width, height, proportional. A zero or negative side has no scale: 228.
CreatedHandle CreateSizedPictureHandle(const TParStack& context) {
    int32_t module = 0, width = 0, height = 0, proportional = 0;
    if (!ReadIntegers(context, {&module}, ',') || !ReadArgument(context, EvalMode::FileName)) return std::nullopt;
    const std::string name = gResult.Text();
    if (!ReadIntegers(context, {&width, &height, &proportional}, ')')) return std::nullopt;
    // A zero or negative side skips loading, so GivePicture reports 228 with nothing raised.
    LoadedPicture loaded = width > 0 && height > 0 ? LoadPicture(module, name) : LoadedPicture{};
    if (!loaded.bitmap) return GivePicture(std::move(loaded), name);
    const SizedTarget target = SizeFor(BitmapSize(loaded.bitmap.Get()), width, height, proportional > 0);
    LoadedPicture sized;
    // The scaled sides are checked before CopyImage. When they are refused, `sized` stays empty
    // and the loaded original goes with `loaded`.
    if (PictureSizeAllowed(target.width, target.height))
        sized.bitmap.Reset(HBITMAP(CopyImage(loaded.bitmap.Get(), IMAGE_BITMAP, target.width, target.height, 0)));
    const CreatedHandle handle = GivePicture(std::move(sized), name);
    // GivePicture set the scale to 1.0. Only a nonzero handle takes the target's scale, which is
    // kExactSize for sides given outright.
    if (handle && *handle) gPictures.info.scale = target.scale;
    return handle;
}

// bitmap [, x, y, width, height].
CreatedHandle CreatePictureCopy(const TParStack& context) {
    if (!ReadArgument(context, EvalMode::AnyType)) return std::nullopt;
    const int32_t bitmap = gResult.resultInt;
    LoadedPicture copy;
    if (!ArgumentFollows()) {
        // Without an area the whole bitmap is copied at its own size, CopyImage taking 0, 0 for
        // width and height.
        copy.bitmap.Reset(HBITMAP(CopyImage(HandleOf<HBITMAP>(bitmap), IMAGE_BITMAP, 0, 0, 0)));
    } else {
        int32_t x = 0, y = 0, width = 0, height = 0;
        if (!ReadIntegers(context, {&x, &y, &width, &height}, ')')) return std::nullopt;
        // The area form checks that the number names a bitmap before selecting it into a DC.
        if (GetObjectType(HandleOf<HGDIOBJ>(bitmap)) == OBJ_BITMAP && PictureSizeAllowed(width, height)) {
            const BitmapDC source(HandleOf<HBITMAP>(bitmap));
            copy.bitmap = CopyArea(source.Get(), x, y, width, height);
        }
    }
    return GivePicture(std::move(copy), "hPicCopy");
}

// width, height, colour.
CreatedHandle CreateNewPicture(const TParStack& context) {
    int32_t width = 0, height = 0, colour = 0;
    if (!ReadIntegers(context, {&width, &height, &colour}, ')')) return std::nullopt;
    LoadedPicture picture;
    // The size is checked before any bitmap memory is asked for. A refused size falls through to
    // GivePicture's 228.
    if (PictureSizeAllowed(width, height)) {
        const DisplayDC display;
        picture.bitmap.Reset(CreateCompatibleBitmap(display.Get(), width, height));
    }
    if (picture.bitmap) {
        const BitmapDC dc(picture.bitmap.Get());
        FillPicture(dc.Get(), width, height, ColorValue(colour));
    }
    return GivePicture(std::move(picture), "hNewPic");
}


// file: ".EMF" an enhanced metafile, ".WMF" a placeable Windows metafile.
CreatedHandle CreateMetafileHandle(const TParStack& context) {
    if (!ReadArgument(context, EvalMode::FileName)) return std::nullopt;
    const std::string name = gResult.Text();
    const std::string extension = UpperExtension(name);
    HENHMETAFILE metafile = nullptr;
    // Any other extension leaves `metafile` null and fails with 298.
    if (extension == ".EMF") {
        metafile = GetEnhMetaFileA(name.c_str());
    } else if (extension == ".WMF") {
        const std::optional<std::vector<uint8_t>> file = ReadFileFrom(name, 0);
        // An unreadable file fails with 300 instead of 298.
        if (!file) {
            FailEvaluation(kCannotRead, name);
            return std::nullopt;
        }
        metafile = ReadPlaceableMetafile(*file);
    }
    if (!metafile) {
        FailEvaluation(kMetafileNotLoaded, name);
        return std::nullopt;
    }
    // The metafile's pixel size goes to the picture registers before its handle is given.
    SetMetafileSize(metafile);
    return IntegerOf(metafile);
}

}  // namespace tandel
