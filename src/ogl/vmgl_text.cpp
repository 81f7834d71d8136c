// Reading a text model file: a header line, then one line per vertex.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "ogl/vmgl_model.h"

namespace tandel {
namespace {

// The most bytes one vertex can take (all four kinds) and the most a model may hold.
constexpr int64_t kLargestVertexBytes = 88;
// With 88 bytes a vertex, at most 24403223 vertices pass this limit.
constexpr int64_t kLargestModelBytes = std::numeric_limits<int32_t>::max();

// Used when the header has no fourth field: normals then point away from the origin with
// components of 0.5.
struct Centre {
    double point[3] = {0, 0, 0};
    double normalLength = 0.5;
};

// Empty pieces are kept: "1,,2" gives three parts and an empty text gives one empty part, which
// ParseNumber then rejects.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A decimal number with '.' as its point, whatever the locale says.
bool ParseNumber(std::string_view text, double& value) {
    // std::from_chars accepts no '+', so one is removed here; checking for emptiness afterwards
    // also rejects a lone "+".
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Exactly `count` comma-separated numbers.
bool ParseNumbers(std::string_view field, int count, double* values) {
    const std::vector<std::string_view> parts = Split(field, ',');
    if (int(parts.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!ParseNumber(parts[size_t(i)], values[i])) return false;
    }
    return true;
}

// Here no '+' is removed and zero or negatives fail, so "0" and "+3" are both rejected.
bool ParsePositiveCount(std::string_view text, int32_t& count) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    return !text.empty() && error == std::errc() && stop == end && count > 0;
}

// The lines that carry data, with their 1-based numbers; blanks are gone from each.
class DataLines {
public:
    explicit DataLines(std::string_view text) : text_(text) {}

    // The next line that is neither empty nor a '/' comment; false at the end.
    bool Next(std::string& line) {
        // Blanks, tabs and carriage returns are dropped everywhere in the line, not only at its
        // ends, so "1, 2" reads as "1,2" and CRLF endings work.
        while (at_ < text_.size()) {
            const size_t end = std::min(text_.find('\n', at_), text_.size());
            line.clear();
            for (char c : text_.substr(at_, end - at_)) {
                if (c != ' ' && c != '\t' && c != '\r') line.push_back(c);
            }
            at_ = end + 1;
            // Every physical line is counted, comments and empty lines too, so Number() is the
            // line a caller reports.
            ++number_;
            if (!line.empty() && line[0] != '/') return true;
        }
        ++number_;  // a missing line is the one after the last
        return false;
    }
    int32_t Number() const { return number_; }

private:
    std::string_view text_;
    size_t at_ = 0;
    int32_t number_ = 0;
};

// A header reads "type;kinds;entries" with an optional fourth field "x,y,z,length", e.g.
// "q;vn;3;0,0,0,1".
bool ParseHeader(const std::string& line, VmglModel& model, Centre& centre) {
    const std::vector<std::string_view> fields = Split(line, ';');
    if (fields.size() < 3 || fields.size() > 4) return false;
    model.type = fields[0];
    for (char& c : model.type) {
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    }
    model.kinds = fields[1];
    for (char& c : model.kinds) {
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    }
    const VmglObjectType* type = FindVmglObjectType(model.type);
    int32_t entries = 0;
    if (!type || model.kinds.empty() || !ValidVmglKinds(model.kinds) || !ParsePositiveCount(fields[2], entries))
        return false;
    // Entries times vertices per entry, in 64 bits: type Q with 3 entries gives 12 vertices, and
    // 12 * 88 = 1056 bytes is then checked against the limit.
    const int64_t vertices = int64_t(entries) * type->verticesPerEntry;
    if (vertices * kLargestVertexBytes > kLargestModelBytes) return false;
    model.count = int32_t(vertices);
    if (fields.size() == 4) {
        double values[4];
        if (!ParseNumbers(fields[3], 4, values)) return false;
        centre = {{values[0], values[1], values[2]}, values[3]};
    }
    return true;
}

// An empty normal points away from the centre along each axis, from this line's vertex.
bool GenerateNormal(const double* vertex, const Centre& centre, double* normal) {
    if (!vertex) return false;
    for (int axis = 0; axis < 3; ++axis)
        normal[axis] = vertex[axis] > centre.point[axis] ? centre.normalLength : -centre.normalLength;
    return true;
}

// Fields pair with kinds letters by position and each field's values are appended to that kind's
// owned vector.
bool ParseVertex(const std::string& line, VmglModel& model, const Centre& centre) {
    const std::vector<std::string_view> fields = Split(line, ';');
    if (fields.size() != model.kinds.size()) return false;
    const double* vertex = nullptr;
    for (size_t i = 0; i < fields.size(); ++i) {
        const int array = *VmglArrayOf(model.kinds[i]);
        const int count = kVmglValuesPerVertex[array];
        std::vector<double>& values = model.owned[size_t(array)];
        // The vertex pointer kept for a later normal stays valid while other vectors grow, because
        // kinds has no duplicate letter and the vertex vector is not resized again on this line.
        values.resize(values.size() + size_t(count));
        double* target = values.data() + values.size() - size_t(count);
        const bool generated = array == int(VmglArray::Normal) && fields[i].empty();
        if (generated ? !GenerateNormal(vertex, centre, target) : !ParseNumbers(fields[i], count, target))
            return false;
        if (array == int(VmglArray::Vertex)) vertex = target;
    }
    return true;
}

}  // namespace

std::optional<VmglModel> ParseVmglText(std::string_view text, int32_t& errorLine) {
    DataLines lines(text);
    std::string line;
    VmglModel model;
    Centre centre;
    // errorLine is set before the result is checked, so a failed header reports the header's line,
    // or the line after the last when no data line exists.
    const bool headerRead = lines.Next(line) && ParseHeader(line, model, centre);
    errorLine = lines.Number();
    if (!headerRead) return std::nullopt;
    for (int32_t vertex = 0; vertex < model.count; ++vertex) {
        const bool read = lines.Next(line) && ParseVertex(line, model, centre);
        errorLine = lines.Number();
        if (!read) return std::nullopt;
    }
    // Zero marks success; each failure above leaves the number of the line that failed.
    errorLine = 0;
    // Pointers are taken only after every vertex line is read, since the vectors grew on each one.
    model.AdoptOwnedArrays();
    return model;
}

}  // namespace tandel
