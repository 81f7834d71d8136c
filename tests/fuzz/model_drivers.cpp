// 3D model files and texture pictures as the OpenGL functions read them: the text model file,
// the binary model data and the check of a texture BMP's layout.
#include <cstring>

#include "fuzz_driver.h"
#include "ogl/texture_bmp.h"
#include "ogl/vmgl_model.h"

namespace tandel::fuzz {
namespace {

constexpr std::string_view kModelText =
    "/ a quad with generated normals\r\n"
    "Q;VTCN;1;0,0,0,2\r\n"
    "1,-1,0;1,0;1,0,0,1;\r\n"
    "-1,-1,0;0,0;0,1,0,1;0,0,1\r\n"
    "1,1,2;1,1;0,0,1,1;\r\n"
    "-1,1,0;0,1;1,1,1,0.5;0,0,-1\r\n";

// Every kind the model names has its values, count × the kind's width of them; no other kind has any.
std::optional<std::string> CheckModelShape(const VmglModel& model) {
    if (model.count < 0) return "a negative vertex count";
    for (int array = 0; array < kVmglArrays; ++array) {
        const bool named = model.kinds.find(kVmglKindLetters[size_t(array)]) != std::string::npos;
        // A model without vertices may leave its named arrays without values at all.
        const bool present = model.arrays[size_t(array)] != nullptr;
        if (present ? !named : named && model.count > 0) return "the arrays differ from the kinds " + model.kinds;
        const size_t expected = named ? size_t(model.count) * size_t(kVmglValuesPerVertex[array]) : 0;
        if (model.owned[size_t(array)].size() != expected) return "an array of the wrong length";
    }
    return std::nullopt;
}

class ModelTextDriver : public FuzzDriver {
public:
    std::string_view Name() const override { return "model-text"; }

    std::vector<SeedInput> Seeds() override { return {{std::string(kModelText), {}}}; }

    std::optional<std::string> Run(const std::string& input) override {
        int32_t errorLine = -1;
        const std::optional<VmglModel> model = ParseVmglText(input, errorLine);
        if (!model) {
            if (errorLine < 1) return "a refused model names no line";
            return std::nullopt;
        }
        if (errorLine != 0) return "a model read names an error line";
        return CheckModelShape(*model);
    }
};

class ModelDataDriver : public FuzzDriver {
public:
    std::string_view Name() const override { return "model-data"; }

    // The data of the text model, written by the runtime's own encoder.
    std::vector<SeedInput> Seeds() override {
        int32_t errorLine = 0;
        const std::optional<VmglModel> model = ParseVmglText(kModelText, errorLine);
        if (!model) return {};
        return {{EncodeVmglData(*model), {}}};
    }

    // What was read writes data that reads back the same.
    std::optional<std::string> Run(const std::string& input) override {
        const std::optional<VmglModel> model = DecodeVmglData(input);
        if (!model) return std::nullopt;
        if (std::optional<std::string> fault = CheckModelShape(*model)) return fault;
        const std::string written = EncodeVmglData(*model);
        const std::optional<VmglModel> again = DecodeVmglData(written);
        if (!again) return "the data written from a model read is refused";
        if (EncodeVmglData(*again) != written) return "the data written from a model read reads back otherwise";
        return std::nullopt;
    }
};

// A 2 × 2 picture of 24-bit rows, each padded to 8 bytes.
std::string TextureBmp() {
    std::string file(54 + 16, '\0');
    auto put = [&file](size_t at, uint32_t value, size_t width) { std::memcpy(file.data() + at, &value, width); };
    file[0] = 'B';
    file[1] = 'M';
    put(2, uint32_t(file.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (size_t i = 54; i < file.size(); ++i) file[i] = char(i * 37);
    return file;
}

class TextureBmpDriver : public FuzzDriver {
public:
    std::string_view Name() const override { return "texture-bmp"; }

    std::vector<SeedInput> Seeds() override { return {{TextureBmp(), {{{2}, {10}, {14}, {18}, {22}}, 0, 0}}}; }

    // A layout taken lies wholly inside the file.
    std::optional<std::string> Run(const std::string& input) override {
        const std::optional<TextureBmpLayout> layout = ReadTextureBmpLayout(input);
        if (!layout) return std::nullopt;
        if (layout->width <= 0 || layout->height <= 0) return "a layout without pixels";
        const uint64_t stride = (uint64_t(layout->width) * 3 + 3) & ~uint64_t(3);
        if (layout->pixelOffset + stride * uint64_t(layout->height) > input.size()) return "pixels beyond the file";
        return std::nullopt;
    }
};

}  // namespace

std::unique_ptr<FuzzDriver> MakeModelTextDriver() { return std::make_unique<ModelTextDriver>(); }
std::unique_ptr<FuzzDriver> MakeModelDataDriver() { return std::make_unique<ModelDataDriver>(); }
std::unique_ptr<FuzzDriver> MakeTextureBmpDriver() { return std::make_unique<TextureBmpDriver>(); }

}  // namespace tandel::fuzz
