// OGL's 3D model sub-commands over the model table: loading, creating, saving, choosing and
// drawing models, and reading their facts.
#include <string>
#include <vector>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "interp/label_search.h"
#include "ogl/ogl_sub_commands.h"
#include "ogl/opengl_state.h"
#include "ogl/vmgl_model.h"
#include "system/file_bytes.h"
#include "system/handles.h"

namespace tandel {
namespace {

// Error numbers raised here: 200 bad value, 300 unreadable file, 301 file not created, 407
// unparseable model, 408 no model data, 410 unknown object type, 412 number out of range.
constexpr int32_t kBadValue = 200;
constexpr int32_t kCannotRead = 300;
constexpr int32_t kCannotCreate = 301;
constexpr int32_t kBadModelFile = 407;
constexpr int32_t kNoModelData = 408;
constexpr int32_t kBadModelType = 410;
constexpr int32_t kBadModelNumber = 412;

// Models are numbered from 1 and only ever added; slot 0 holds none.
struct ModelRegisters {
    // Starts with one empty model, so a model's number is directly its index.
    std::vector<VmglModel> models = std::vector<VmglModel>(1);
    int32_t current = 0;  // the model USEVMGL chose last
};

// The single model table for the whole run. Models are only appended, so a number once given keeps
// meaning the same slot.
ModelRegisters gModels;

// The size minus the empty slot 0: a fresh table has 0 models.
int32_t ModelCount() { return int32_t(gModels.models.size()) - 1; }

// A new, empty model's number: a load that fails still uses it up.
int32_t AddModel() {
    gModels.models.emplace_back();
    return ModelCount();
}

// The model with data of that number, or null after raising 408.
const VmglModel* ModelWithData(int32_t number) {
    // A model counts as having data when its kinds text is non-empty. Number 0, negative numbers,
    // numbers past the end and slots left empty by a failed load all raise 408.
    if (number >= 1 && number <= ModelCount() && !gModels.models[size_t(number)].kinds.empty())
        return &gModels.models[size_t(number)];
    RaiseError(kNoModelData);
    return nullptr;
}

bool ReadFileNameArgument(const TParStack& context, std::string& name) {
    if (!ReadArgument(context, EvalMode::FileName)) return false;
    name = gResult.Text();
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& name) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileFrom(name, 0);
    if (!bytes) {
        // The error carries the file name.
        RaiseError(kCannotRead, name);
        return std::nullopt;
    }
    // The bytes are copied unchanged into a string, with no text conversion.
    return std::string(bytes->begin(), bytes->end());
}

void OglLoadVmgl(const TParStack& context) {
    std::string name;
    if (!ReadFileNameArgument(context, name)) return;
    const std::optional<std::string> text = ReadWholeFile(name);
    if (!text) return;
    // The number is taken before parsing, so a file that fails to parse leaves an empty slot, and
    // the next successful load gets the following number.
    const int32_t number = AddModel();
    int32_t errorLine = 0;
    std::optional<VmglModel> model = ParseVmglText(*text, errorLine);
    // The failing line is appended in parentheses, for example "box.txt(12)".
    if (!model) return RaiseError(kBadModelFile, name + "(" + std::to_string(errorLine) + ")");
    gModels.models[size_t(number)] = std::move(*model);
    GiveIntegerResult(number);
}

void OglLoadVmglData(const TParStack& context) {
    std::string name;
    if (!ReadFileNameArgument(context, name)) return;
    const std::optional<std::string> data = ReadWholeFile(name);
    if (!data) return;
    // As in LOADVMGL, the slot is used up before decoding can fail.
    const int32_t number = AddModel();
    std::optional<VmglModel> model = DecodeVmglData(*data);
    if (!model) return RaiseError(kBadModelFile, name);
    gModels.models[size_t(number)] = std::move(*model);
    GiveIntegerResult(number);
}

bool WriteWholeFile(const std::string& name, const std::string& data) {
    // CREATE_ALWAYS creates the file or empties an existing one. Other readers may open it while
    // it is written.
    UniqueFile file(CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // Success needs the handle, a true WriteFile and every byte written.
    return file && WriteFile(file.Get(), data.data(), DWORD(data.size()), &written, nullptr) &&
           written == data.size();
}

void OglSaveVmglData(const TParStack& context) {
    int32_t number = 0;
    std::string name;
    if (!ReadInteger(context, number) || !ReadFileNameArgument(context, name)) return;
    // A number outside 1 to the model count raises 412. An existing but empty slot raises 408
    // through ModelWithData.
    if (number < 1 || number > ModelCount()) return RaiseError(kBadModelNumber);
    const VmglModel* model = ModelWithData(number);
    if (!model) return;
    const std::string data = EncodeVmglData(*model);
    if (!WriteWholeFile(name, data)) return RaiseError(kCannotCreate, name);
    // The answer is the number of bytes written.
    GiveIntegerResult(int32_t(data.size()));
}

// read reports whether the text argument was read. Upper-casing also runs after a failed read, on
// the empty text.
std::string ReadUpperText(const TParStack& context, bool& read) {
    std::string text;
    read = ReadText(context, text);
    UpperAsciiLetters(text);
    return text;
}

// The program keeps the memory: the model only points into it.
void OglCreateVmgl(const TParStack& context) {
    bool read = false;
    VmglModel model;
    model.type = ReadUpperText(context, read);
    if (!read) return;
    // The kinds text names which arrays the model has, one letter each.
    model.kinds = ReadUpperText(context, read);
    if (!read || !ReadInteger(context, model.count)) return;
    // The addresses come in the order V, C, T, N.
    static constexpr VmglArray kAddressOrder[] = {VmglArray::Vertex, VmglArray::Colour, VmglArray::Texture,
                                                  VmglArray::Normal};
    // Indexed by VmglArray, not by reading order. A zero entry means no address was given.
    int32_t addresses[kVmglArrays] = {};
    for (VmglArray array : kAddressOrder) {
        if (!ReadInteger(context, addresses[int(array)])) return;
    }
    if (!FindVmglObjectType(model.type)) return RaiseError(kBadModelType, model.type);
    // Validation starts only after every argument is read: the count must not be negative, and
    // kinds must be non-empty and accepted by ValidVmglKinds.
    if (model.count < 0 || model.kinds.empty() || !ValidVmglKinds(model.kinds)) return RaiseError(kBadValue);
    for (char letter : model.kinds) {
        const int array = *VmglArrayOf(letter);
        // Every array named in kinds needs a non-zero address. For example, kinds "VC" with a
        // colour address of 0 raises 200.
        if (addresses[array] == 0) return RaiseError(kBadValue);
        model.arrays[size_t(array)] = reinterpret_cast<const double*>(intptr_t(addresses[array]));
    }
    // Appended directly rather than through AddModel, so a model rejected above uses up no number.
    gModels.models.push_back(std::move(model));
    GiveIntegerResult(ModelCount());
}

// Arrays the model lacks are switched off, so none still points into an earlier model.
void PointArrays(const VmglModel& model) {
    GlApi& gl = gOpenGl.api;
    // Within this function, index 0 is the vertex array, 1 texture coordinates, 2 colours and 3
    // normals, matching the pointer calls below.
    static constexpr GLenum kClientStates[] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY,
                                               GL_NORMAL_ARRAY};
    const double* const* arrays = model.arrays.data();
    for (int array = 0; array < kVmglArrays; ++array) {
        if (arrays[array]) gl.glEnableClientState(kClientStates[array]);
        else gl.glDisableClientState(kClientStates[array]);
    }
    // Components per element are 3 for vertices, 2 for texture coordinates and 4 for colours;
    // normals always have 3. Stride 0 means tightly packed doubles.
    if (arrays[0]) gl.glVertexPointer(3, GL_DOUBLE, 0, arrays[0]);
    if (arrays[1]) gl.glTexCoordPointer(2, GL_DOUBLE, 0, arrays[1]);
    if (arrays[2]) gl.glColorPointer(4, GL_DOUBLE, 0, arrays[2]);
    if (arrays[3]) gl.glNormalPointer(GL_DOUBLE, 0, arrays[3]);
}

void OglUseVmgl(const TParStack& context) {
    int32_t number = 0;
    if (!ReadInteger(context, number)) return;
    const VmglModel* model = ModelWithData(number);
    if (!model) return;
    PointArrays(*model);
    // current changes only after success, so a failed USEVMGL keeps the model chosen before.
    gModels.current = number;
}

void OglDrawVmgl(const TParStack& context) {
    int32_t first = 0, count = 0;
    if (!ReadInteger(context, first) || !ReadInteger(context, count)) return;
    // Draws the model USEVMGL chose last. Before any USEVMGL, current is 0 and 408 is raised.
    const VmglModel* model = ModelWithData(gModels.current);
    if (!model) return;
    const VmglObjectType* type = FindVmglObjectType(model->type);
    if (!type) return RaiseError(kBadModelType, model->type);
    // GL would read past the arrays.
    if (first < 0 || count < 0 || int64_t(first) + count > model->count) return RaiseError(kBadValue);
    // The primitive comes from the table entry for the model's object type.
    gOpenGl.api.glDrawArrays(GLenum(type->primitive), first, count);
}

template <class Fact>
void GiveModelFact(const TParStack& context, Fact give) {
    int32_t number = 0;
    if (!ReadInteger(context, number)) return;
    if (const VmglModel* model = ModelWithData(number)) give(*model);
}

void OglVmglCount(const TParStack& context) {
    GiveModelFact(context, [](const VmglModel& model) { GiveIntegerResult(model.count); });
}
void OglVmglType(const TParStack& context) {
    // Answers the kinds letters; VMGLOBJTYPE is the one that answers the object type.
    GiveModelFact(context, [](const VmglModel& model) { GiveTextResult(model.kinds); });
}
void OglVmglObjType(const TParStack& context) {
    GiveModelFact(context, [](const VmglModel& model) { GiveTextResult(model.type); });
}

// Fields are name, handler, the needsInit flag and the answer. For Own rows the result is whatever
// the handler gives after the 1 that FuncOgl sets before running it.
constexpr OglSubCommand kSubCommands[] = {
    {"LOADVMGL", OglLoadVmgl, false, OglAnswer::Own},         {"LOADVMGLDATA", OglLoadVmglData, false, OglAnswer::Own},
    {"SAVEVMGLDATA", OglSaveVmglData, false, OglAnswer::Own}, {"CREATEVMGL", OglCreateVmgl, false, OglAnswer::Own},
    {"USEVMGL", OglUseVmgl},                  {"DRAWVMGL", OglDrawVmgl},
    {"VMGLCOUNT", OglVmglCount, false, OglAnswer::Own},       {"VMGLTYPE", OglVmglType, false, OglAnswer::Own},
    {"VMGLOBJTYPE", OglVmglObjType, false, OglAnswer::Own},
};

}  // namespace

std::span<const OglSubCommand> ModelSubCommands() { return kSubCommands; }

}  // namespace tandel
