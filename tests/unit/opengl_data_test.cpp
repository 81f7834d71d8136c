// The OpenGL subsystem's data rules: texture BMPs are trusted only as far as their bytes
// reach, hit records are walked by their name counts, sprites move and overlap as their
// records say, and model files read and write by their layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ogl/object_overlap.h"
#include "ogl/pick_records.h"
#include "ogl/sprite_record.h"
#include "ogl/texture_bmp.h"
#include "ogl/vmgl_model.h"

namespace tandel {
namespace {

template <class T>
void Put(std::string& file, size_t at, T value) {
    // Writes the value's raw bytes at `at` in host order, which on Windows is the little-endian
    // order BMP fields use.
    std::memcpy(file.data() + at, &value, sizeof value);
}

// A 24-bit file of 3 x 2 pixels (rows of 9 bytes padded to 12) with an info header of
// `infoSize` bytes; 12 gives the core header with its 2-byte fields.
std::string TextureFile(uint32_t infoSize) {
    // The pixel data follows the 14-byte file header and the info header. With the 40-byte header
    // the offset is 54 and the file is 78 bytes.
    const uint32_t offset = 14 + infoSize;
    std::string file(offset + 24, '\0');
    file[0] = 'B';
    file[1] = 'M';
    Put(file, 10, offset);
    Put(file, 14, infoSize);
    // The core header holds 16-bit width and height at 18 and 20 and its bit count at 24. Larger
    // headers hold 32-bit width and height at 18 and 22 and the bit count at 28.
    if (infoSize == 12) {
        Put<uint16_t>(file, 18, 3);
        Put<uint16_t>(file, 20, 2);
        Put<uint16_t>(file, 24, 24);
    } else {
        Put<int32_t>(file, 18, 3);
        Put<int32_t>(file, 22, 2);
        Put<uint16_t>(file, 28, 24);
    }
    return file;
}

TEST(TextureBmpLayout, HeadersOfEverySizeGiveWidthHeightAndOffset) {
    for (uint32_t infoSize : {12u, 40u, 108u, 124u}) {
        const std::optional<TextureBmpLayout> layout = ReadTextureBmpLayout(TextureFile(infoSize));
        ASSERT_TRUE(layout) << infoSize;
        EXPECT_EQ(layout->width, 3) << infoSize;
        EXPECT_EQ(layout->height, 2) << infoSize;
        EXPECT_EQ(layout->pixelOffset, 14 + infoSize) << infoSize;
    }
}

TEST(TextureBmpLayout, RefusesFilesThatDoNotHoldWhatTheyClaim) {
    struct Case {
        const char* what;
        void (*spoil)(std::string& file);
    };
    // Each case spoils one field of a 78-byte file with a 40-byte header. Cutting one byte leaves
    // 77, short of the last row. 30 bytes cannot hold the 54 bytes of headers. A height of
    // 0x7FFFFFFF rows of 12 bytes cannot fit in the file.
    const Case cases[] = {
        {"empty", [](std::string& f) { f.clear(); }},
        {"not BM", [](std::string& f) { f[0] = 'X'; }},
        {"8 bits", [](std::string& f) { Put<uint16_t>(f, 28, 8); }},
        {"header of 20 bytes", [](std::string& f) { Put<uint32_t>(f, 14, 20); }},
        {"zero width", [](std::string& f) { Put<int32_t>(f, 18, 0); }},
        {"negative height", [](std::string& f) { Put<int32_t>(f, 22, -2); }},
        {"last row cut short", [](std::string& f) { f.pop_back(); }},
        {"offset past the end", [](std::string& f) { Put<uint32_t>(f, 10, 0xFFFFFFF0u); }},
        {"huge height", [](std::string& f) { Put<int32_t>(f, 22, 0x7FFFFFFF); }},
        {"headers cut", [](std::string& f) { f.resize(30); }},
    };
    for (const Case& c : cases) {
        std::string file = TextureFile(40);
        c.spoil(file);
        EXPECT_FALSE(ReadTextureBmpLayout(file)) << c.what;
    }
}

// Each record is a name count, a minimum and a maximum depth, then the names. In "nearer second"
// the minimum 4 beats 9, so name 8 wins. Equal minimums keep the first record. 0x90000000 is
// larger than 0x10000000 when compared unsigned. A record with no names is passed over. A count of
// 50 that runs past the buffer ends the walk, keeping name 3. A hit count of 0 or -1 gives -1.
TEST(PickRecords, NearestHitByUnsignedDepthWalkedByNameCounts) {
    struct Case {
        const char* what;
        std::vector<uint32_t> buffer;
        int32_t hits;
        int32_t name;
    };
    const Case cases[] = {
        {"no hits", {}, 0, -1},
        {"overflow", {1, 5, 6, 7}, -1, -1},
        {"one", {1, 5, 6, 7}, 1, 7},
        {"nearer second", {1, 9, 9, 3, 1, 4, 9, 8}, 2, 8},
        {"first of equals", {1, 4, 9, 3, 1, 4, 9, 8}, 2, 3},
        {"depth above 2^31 is far", {1, 0x90000000u, 0, 3, 1, 0x10000000u, 0, 8}, 2, 8},
        {"two names then one", {2, 9, 9, 5, 6, 1, 2, 9, 4}, 2, 4},
        {"no names is no hit", {0, 1, 1, 1, 9, 9, 6}, 2, 6},
        {"count past the buffer", {1, 9, 9, 3, 50, 1, 1, 8}, 2, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestHitName(c.buffer, c.hits), c.name) << c.what;
}

SpriteRecord Sprite(const char* type) {
    SpriteRecord sprite{};
    // Copies the name with its terminating zero into the fixed type field.
    std::memcpy(sprite.type, type, std::strlen(type) + 1);
    return sprite;
}

// A tick unit of -1 moves the sprite by one velocity step per call, whatever the time. Frame 2
// would reach 1.5, so it stays at the maximum 1 and turns back to 0.5 in frame 3. The angle grows
// by 200 per call modulo 360: 400 becomes 40 and 440 becomes 80. `lastTick` still takes the time.
TEST(SpriteMotion, StepsByDrawingOrByTimeAndKeepsToBounds) {
    SpriteRecord sprite = Sprite("sphere");
    sprite.tickUnit = -1;
    sprite.velocity[0] = 0.5;
    sprite.maximum[0] = 1;
    sprite.minimum[0] = -1;
    sprite.boundsMode = int32_t(SpriteBounds::Bounce);
    sprite.angularVelocity[1] = 200;
    const double expectedX[] = {0.5, 1.0, 1.0, 0.5};
    const double expectedAngle[] = {200, 40, 240, 80};
    for (int frame = 0; frame < 4; ++frame) {
        AnimateSprite(sprite, 1000);
        EXPECT_DOUBLE_EQ(sprite.position[0], expectedX[frame]) << frame;
        EXPECT_DOUBLE_EQ(sprite.angle[1], expectedAngle[frame]) << frame;
    }
    EXPECT_EQ(sprite.lastTick, 1000);

    struct Case {
        SpriteBounds mode;
        double x;
    };
    // With a tick unit of 100, the 250 ticks from 1000 to 1250 move the sprite by 2.5. Stop holds
    // it at the maximum 1, while Wrap puts it at the minimum -1.
    for (const Case& c : {Case{SpriteBounds::Stop, 1}, Case{SpriteBounds::Wrap, -1}}) {
        SpriteRecord timed = Sprite("QUAD");
        timed.boundsMode = int32_t(c.mode);
        timed.maximum[0] = 1;
        timed.minimum[0] = -1;
        timed.velocity[0] = 1;
        timed.tickUnit = 100;
        timed.lastTick = 1000;
        AnimateSprite(timed, 1250);  // 2.5 units
        EXPECT_DOUBLE_EQ(timed.position[0], c.x);
        EXPECT_EQ(timed.lastTick, 1250);
    }
    // A zeroed record has tick unit 0, so it does not move, but its tick is still updated.
    SpriteRecord still = Sprite("QUAD");
    still.velocity[0] = 1;
    AnimateSprite(still, 77);
    EXPECT_EQ(still.position[0], 0);
    EXPECT_EQ(still.lastTick, 77);
}

TEST(SpriteBoxes, ShapesFillTheirOwnExtent) {
    struct Case {
        const char* type;
        double x, y, z;
        bool baseMode;
        Box box;
    };
    // SPHERE and sphere both match, so shape names are case-insensitive, and the box ignores y and
    // z. Base mode puts the bottom at 0 instead of centring y. In these cases CYLINDER and TUBE
    // take the larger of x and y as radius and z as height. DISK takes the larger of x and y in a
    // flat box. QUAD ignores z.
    const Case cases[] = {
        {"SPHERE", 1, 8, 0, false, {{-1, -1, -1}, {2, 2, 2}}},
        {"sphere", 1, 8, 0, true, {{-1, 0, -1}, {2, 2, 2}}},
        {"CYLINDER", 1, 2, 3, true, {{-2, 0, -2}, {4, 3, 4}}},
        {"TUBE", 3, 1, 2, false, {{-3, -1, -3}, {6, 2, 6}}},
        {"DISK", 0.5, 2, 0, false, {{-2, -2, 0}, {4, 4, 0}}},
        {"QUAD", 2, 4, 9, false, {{-1, -2, 0}, {2, 4, 0}}},
        {"CUBOID", 2, 4, 6, false, {{-1, -2, -3}, {2, 4, 6}}},
    };
    for (const Case& c : cases) {
        SpriteRecord sprite = Sprite(c.type);
        sprite.x = c.x, sprite.y = c.y, sprite.z = c.z;
        const Box box = SpriteBox(sprite, c.baseMode);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_DOUBLE_EQ(box.corner[axis], c.box.corner[axis]) << c.type << " axis " << axis;
            EXPECT_DOUBLE_EQ(box.size[axis], c.box.size[axis]) << c.type << " axis " << axis;
        }
    }
}

TEST(SpriteBoxes, NameIsReadWithinItsBytes) {
    SpriteRecord sprite{};
    // The type field is filled with 'A' and has no terminating zero. The expected 33 letters show
    // the name ends at the field's size, however the following bytes are set.
    std::memset(sprite.type, 'A', sizeof sprite.type);
    sprite.position[0] = 1;  // the bytes after the name are no part of it
    EXPECT_EQ(SpriteTypeName(sprite), std::string(33, 'A'));
}

TEST(Overlaps, TouchingCountsAndAGapDoesNot) {
    // Boxes that share an edge overlap, while a gap of 0.5 in x or a separation in z does not.
    // Flat boxes of depth 0 take part like the others.
    EXPECT_TRUE(BoxesOverlap({{0, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {1, 1, 0}}));
    EXPECT_FALSE(BoxesOverlap({{0, 0, 0}, {1, 1, 0}}, {{1.5, 0, 0}, {1, 1, 0}}));
    EXPECT_FALSE(BoxesOverlap({{0, 0, 0}, {1, 1, 1}}, {{0, 0, -3}, {1, 1, 1}}));
    // CentresWithin uses straight-line distance including an exact match. (0, 1.5, 1.5) is about
    // 2.12 away, so it fails although each axis is within 2.
    EXPECT_TRUE(CentresWithin({0, 0, 0}, {2, 0, 0}, 2));
    EXPECT_FALSE(CentresWithin({0, 0, 0}, {2.01, 0, 0}, 2));
    EXPECT_FALSE(CentresWithin({0, 0, 0}, {0, 1.5, 1.5}, 2));
}

TEST(VmglText, ReadsVerticesAndGeneratesNormals) {
    // Lines starting with '/' and empty lines are skipped, and blanks around fields and numbers
    // are ignored. Header letters are upper-cased. The third vertex gives its own normal, 0, 0, 1,
    // while the others are generated.
    const char* text =
        "/ a quad with generated normals\r\n"
        " q ; v n ; 1 \r\n"
        "\n"
        "1,-1,0;\n"
        "-1,-1,0;\n"
        "/ skipped\n"
        "1 , 1 , 2 ; 0,0,1\n"
        "-1,1,0;\n";
    int32_t errorLine = -1;
    const std::optional<VmglModel> model = ParseVmglText(text, errorLine);
    ASSERT_TRUE(model) << errorLine;
    EXPECT_EQ(model->type, "Q");
    EXPECT_EQ(model->kinds, "VN");
    EXPECT_EQ(model->count, 4);
    const double* normals = model->arrays[int(VmglArray::Normal)];
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(std::vector<double>(normals, normals + 3), (std::vector<double>{0.5, -0.5, -0.5}));
    EXPECT_EQ(std::vector<double>(normals + 6, normals + 9), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(model->arrays[int(VmglArray::Vertex)][8], 2);
    EXPECT_EQ(model->arrays[int(VmglArray::Colour)], nullptr);

    // A fourth header field of four numbers is accepted. The normal generated for vertex 0,5,1 is
    // then expected to be -2, 2, -2.
    const std::optional<VmglModel> centred = ParseVmglText("P;VN;1;1,1,1,2\n0,5,1;\n", errorLine);
    ASSERT_TRUE(centred);
    const double* normal = centred->arrays[int(VmglArray::Normal)];
    EXPECT_EQ(std::vector<double>(normal, normal + 3), (std::vector<double>{-2, 2, -2}));
}

TEST(VmglText, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int32_t line;
    };
    const Case cases[] = {
        {"", 1},
        {";V;1\n0,0,0\n", 1},
        {"X;V;1\n0,0,0\n", 1},
        {"P;V;0\n", 1},
        {"P;V;1.5\n0,0,0\n", 1},
        {"P;VX;1\n0,0,0\n", 1},
        {"P;VV;1\n0,0,0;0,0,0\n", 1},
        {"P;V;1;1,2\n0,0,0\n", 1},
        {"P;V;999999999\n0,0,0\n", 1},
        {"/c\nT;V;1\n0,0,0\n1,1,1\n", 5},
        {"P;VC;1\n0,0,0\n", 2},
        {"P;VC;1\n0,0,0;1,1,1\n", 2},
        {"P;V;1\n0,0,0,0\n", 2},
        {"P;V;1\n0,0,5e\n", 2},
        {"P;V;1\n0,0,x\n", 2},
        {"P;NV;1\n;0,0,0\n", 2},
    };
    for (const Case& c : cases) {
        int32_t errorLine = -1;
        EXPECT_FALSE(ParseVmglText(c.text, errorLine)) << c.text;
        EXPECT_EQ(errorLine, c.line) << c.text;
    }
}

TEST(VmglData, SavedLayoutReadsBack) {
    int32_t errorLine = 0;
    const std::optional<VmglModel> model =
        ParseVmglText("L;VC;2\n1,2,3;0,0,0,1\n4,5,6;1,1,1,1\n7,8,9;0,1,0,1\n0,0,0;1,0,0,1\n", errorLine);
    ASSERT_TRUE(model);
    const std::string data = EncodeVmglData(*model);
    // 32 header bytes, then 4 × 3 vertex doubles (96 bytes), then 4 × 4 colour doubles (128
    // bytes).
    ASSERT_EQ(data.size(), 32u + 96 + 128);
    EXPECT_EQ(data.substr(0, 12), std::string("VMGL\x01\x00L VC  ", 12));
    uint32_t offsets[5] = {};
    std::memcpy(offsets, data.data() + 12, sizeof offsets);
    // The first stored value is the vertex count 4. The vertex offset 32 points right after the
    // header.
    EXPECT_EQ(std::vector<uint32_t>(offsets, offsets + 5), (std::vector<uint32_t>{4, 32, 128, 128, 256}));

    const std::optional<VmglModel> back = DecodeVmglData(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, "L");
    EXPECT_EQ(back->kinds, "VC");
    EXPECT_EQ(back->count, 4);
    EXPECT_EQ(back->owned, model->owned);
    EXPECT_EQ(back->arrays[int(VmglArray::Texture)], nullptr);
}

TEST(VmglData, RefusesHeadersThatReachOutside) {
    int32_t errorLine = 0;
    // One vertex and one normal make 32 + 24 + 24 = 80 bytes, with the normal at 56.
    const std::string good = EncodeVmglData(*ParseVmglText("P;VN;1\n1,2,3;4,5,6\n", errorLine));
    struct Case {
        const char* what;
        size_t at;
        std::string bytes;
    };
    // Moving the N offset to 64 leaves only 16 of the normal's 24 bytes inside the data. A count
    // of 2 asks for more vertices than are stored.
    const Case cases[] = {
        {"magic", 0, "VMGX"},
        {"kind letter", 8, "VX  "},
        {"kind twice", 8, "VV  "},
        {"count beyond the data", 12, std::string("\x02\x00\x00\x00", 4)},
        {"negative count", 12, std::string("\xFF\xFF\xFF\xFF", 4)},
        {"N offset past the end", 28, std::string("\x40\x00\x00\x00", 4)},
        {"V offset huge", 16, std::string("\xF0\xFF\xFF\xFF", 4)},
    };
    for (const Case& c : cases) {
        std::string data = good;
        data.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_FALSE(DecodeVmglData(data)) << c.what;
    }
    // 31 bytes cannot hold the 32-byte header.
    EXPECT_FALSE(DecodeVmglData(good.substr(0, 31)));
    EXPECT_TRUE(DecodeVmglData(good));
}

}  // namespace
}  // namespace tandel
