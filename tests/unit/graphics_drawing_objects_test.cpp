// The runtime's pen, brush and font slots: the replacement rule while drawing goes elsewhere,
// the controls' font outliving its slot, and the font listing stopping at a full item list.
#include <gtest/gtest.h>

#include <windows.h>

#include "expr/runtime_settings.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_objects.h"
#include "graphics/drawing_state.h"
#include "graphics/font_enumeration.h"
#include "gui/item_list.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "system/handles.h"

namespace tandel {
namespace {

// Two memory DCs stand in for the main window's screen DC and its mirror.
class DrawingObjects : public ::testing::Test {
protected:
    // Tests the runtime's pen and font slots. Two memory DCs play the main window's screen DC and
    // its mirror, and a third plays a paint target. Replacing a pen or font selects the new one
    // and deletes the one it displaces, except a font given to the controls. While a paint is
    // open, a new pen goes into the paint DC and reaches the home DCs only through
    // SelectOwedObjectsAtHome. The fixture points the window registers at its DCs and afterwards
    // resets the drawing, window and item list globals, because every test shares them.
    void SetUp() override {
        gWindows.screenDC = screen_.Get();
        gWindows.memoryDC = mirror_.Get();
        gErrors.errorLevel = -2;  // record problems only
        gErrors.pendingNumber = 0;
    }
    void TearDown() override {
        // Stock objects go back into all three DCs first, so no runtime pen, brush or font is
        // still selected when the slots are emptied and the DCs are destroyed with the fixture.
        for (HDC dc : {screen_.Get(), mirror_.Get(), target_.Get()}) {
            SelectObject(dc, GetStockObject(BLACK_PEN));
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
        }
        gDrawing.paint = {};
        gDrawing.pen = {};
        gDrawing.font = {};
        gDrawing.controlFont = nullptr;
        gDrawing.controlFontsKept.clear();
        gWindows.screenDC = nullptr;
        gWindows.memoryDC = nullptr;
        gItemList.Clear();
    }

    // Opens an own-DC paint into dc, so pen and font changes aim at dc instead of the home DCs.
    void PaintInto(HDC dc) {
        gDrawing.paint.open = true;
        gDrawing.paint.kind = PaintTargetKind::OwnDC;
        gDrawing.paint.dc = dc;
    }

    HGDIOBJ Pen(HDC dc) const { return GetCurrentObject(dc, OBJ_PEN); }

    // screen_ and mirror_ become the home DCs in SetUp; target_ is only used as a paint target.
    UniqueDc screen_{CreateCompatibleDC(nullptr)};
    UniqueDc mirror_{CreateCompatibleDC(nullptr)};
    UniqueDc target_{CreateCompatibleDC(nullptr)};
};

TEST_F(DrawingObjects, APenGoesIntoBothHomeDCsAndItsPredecessorIsDeleted) {
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    ReplacePen(red);
    EXPECT_EQ(Pen(screen_.Get()), red);
    EXPECT_EQ(Pen(mirror_.Get()), red);
    ReplacePen(CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    // GetObjectType returns 0 for a handle that no longer names a GDI object, so this shows red
    // was deleted when blue replaced it.
    EXPECT_EQ(GetObjectType(red), 0u);
}

TEST_F(DrawingObjects, APenMadeInsideStartPaintLeavesNoDeadPenAtHomeAndFollowsItThere) {
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    ReplacePen(red);
    PaintInto(target_.Get());
    const HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    ReplacePen(blue);
    EXPECT_EQ(GetObjectType(red), 0u) << "the old pen is deleted, not left selected at home";
    EXPECT_EQ(Pen(target_.Get()), blue);
    // The home DCs hold neither pen: red is gone, and blue waits until the paint ends.
    EXPECT_NE(Pen(screen_.Get()), red);
    EXPECT_NE(Pen(screen_.Get()), blue);

    // Blue is taken out of the paint DC and the paint is marked closed before the owed objects are
    // selected at home.
    DeselectRuntimeObjects(target_.Get());
    EXPECT_NE(Pen(target_.Get()), blue);
    gDrawing.paint.open = false;
    SelectOwedObjectsAtHome();
    EXPECT_EQ(Pen(screen_.Get()), blue);
    EXPECT_EQ(Pen(mirror_.Get()), blue);
}

// While gDrawing.controlFont names the current font, replacing the font leaves that handle alive;
// a font never given to the controls is deleted as soon as it is replaced.
TEST_F(DrawingObjects, TheControlsFontOutlivesTheNextFontStatement) {
    ReplaceFont(CreateProgramFont("Tahoma", 12, 0, false, false, false));
    const HFONT controls = CurrentProgramFont();
    gDrawing.controlFont = controls;
    ReplaceFont(CreateProgramFont("Tahoma", 20, 0, true, false, false));
    EXPECT_NE(CurrentProgramFont(), controls);
    EXPECT_EQ(GetObjectType(controls), DWORD(OBJ_FONT));
    // A font the controls were not given goes at once.
    const HFONT passing = CurrentProgramFont();
    ReplaceFont(CreateProgramFont("Tahoma", 8, 0, false, false, false));
    EXPECT_EQ(GetObjectType(passing), 0u);
}

TEST_F(DrawingObjects, FontsFollowOrientationAndCharsetSettings) {
    // Charset -1 gives DEFAULT_CHARSET, 1 gives OEM_CHARSET and 161 passes through unchanged. The
    // orientation, in tenths of a degree, fills both escapement and orientation, including
    // negative values.
    const struct {
        int32_t orientation;
        int32_t charset;
        BYTE expectedCharset;
    } cases[] = {{0, -1, DEFAULT_CHARSET}, {900, 1, OEM_CHARSET}, {-450, 161, 161}};
    for (const auto& c : cases) {
        gSettings.orientation = c.orientation;
        gSettings.charset = c.charset;
        const UniqueGdiObject font(CreateProgramFont("Tahoma", 16, 0, true, true, false));
        LOGFONTA description{};
        ASSERT_TRUE(GetObjectA(font.Get(), sizeof description, &description));
        EXPECT_EQ(description.lfWeight, 700);
        EXPECT_TRUE(description.lfItalic);
        EXPECT_FALSE(description.lfUnderline);
        EXPECT_EQ(description.lfCharSet, c.expectedCharset) << c.charset;
        EXPECT_EQ(description.lfEscapement, c.orientation);
        EXPECT_EQ(description.lfOrientation, c.orientation);
    }
    // TearDown does not reset gSettings, so the test restores the defaults itself.
    gSettings.orientation = 0;
    gSettings.charset = -1;
}

TEST_F(DrawingObjects, FontListingStopsWith232WhenTheItemListIsFull) {
    // Exactly one entry is left free, so the listing fills the list with one family name and must
    // then stop.
    for (size_t i = 0; i + 1 < ItemList::kCapacity; ++i) ASSERT_TRUE(gItemList.Append({}));
    AppendFontFamilies(screen_.Get());
    EXPECT_TRUE(gItemList.Full());
    EXPECT_FALSE(gItemList.Entries().back().empty());
    // 232 is the number the listing records on meeting a full list; the test reads it from
    // pendingNumber.
    EXPECT_EQ(gErrors.pendingNumber, 232);
}

}  // namespace
}  // namespace tandel
