// The import program's result: written field by field in ImportedModel's order, read back with every
// length checked against what remains and every total against the bounds before the body is read.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "base/number_format.h"
#include "base/translation.h"
#include "scene/model/import_result.h"

namespace qor::scene {
namespace {

// The form opens with these six bytes, without a terminator, and then the version. The decoder
// wants both to match exactly, so a change to the order or width of any field needs a new
// kVersion, or bytes in the earlier layout would be read into the wrong fields.
constexpr std::string_view kMagic = "QORIMP";
constexpr std::uint16_t kVersion = 1;
constexpr std::uint32_t kMaxTextBytes = 64 * 1024;
constexpr std::uint32_t kMaxWarnings = 4096;
// Materials and meshes are resized to their stated count before a single one is read, so these two
// caps bound that allocation when the count is damaged.
constexpr std::uint32_t kMaxMaterials = 65536;
constexpr std::uint32_t kMaxMeshes = 65536;
// Bits of a mesh's flags byte. readMesh refuses a value above 3, their union, so a further
// attribute needs its bit added to that test too.
constexpr std::uint8_t kHasNormals = 1;
constexpr std::uint8_t kHasUvs = 2;

// Appends values back to back, without padding and in the machine's own byte order; Reader copies
// them out the same way.
struct Writer {
    std::vector<std::uint8_t> bytes;

    // T alone sets how many bytes a field takes, so callers cast sizes and plain ints to
    // fixed-width types, and the matching read must name the same type.
    template <typename T> void value(T v)
    {
        std::array<std::uint8_t, sizeof(T)> raw{};
        std::memcpy(raw.data(), &v, sizeof(T));
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    // Writes no count: the caller writes one first, or the reader derives it, as with the 3n
    // floats of a mesh's positions.
    template <typename T> void values(const std::vector<T>& list)
    {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(list.data());
        bytes.insert(bytes.end(), raw, raw + list.size() * sizeof(T));
    }
    void text(std::string_view s)
    {
        value(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// Reads forward; the first failure stops every later read.
struct Reader {
    // Borrowed from the caller of decodeImportResult; text and lists are copied out, so the
    // decoded model does not point into these bytes.
    const std::uint8_t* at;
    std::size_t left;
    bool ok = true;

    // A failed read moves nothing and leaves `out` untouched, and `ok` stays false from then on.
    // Callers may therefore read several fields in a row and test `ok` once.
    bool take(void* out, std::size_t n)
    {
        if (!ok || n > left) return ok = false;
        // An empty list may have a null data(), which memcpy must not be given even for zero
        // bytes.
        if (n > 0) std::memcpy(out, at, n);
        at += n;
        left -= n;
        return true;
    }
    // Gives zero after a failure, so a zero count means something only once `ok` has been tested.
    template <typename T> T value()
    {
        T v{};
        take(&v, sizeof(T));
        return v;
    }
    template <typename T> void values(std::vector<T>& list, std::uint64_t count)
    {
        // Dividing what is left avoids a product that could wrap for a 64-bit count. With 10 bytes
        // left and floats, 10 / 4 = 2, so a count of 3 is refused, and this happens before resize
        // allocates anything.
        if (!ok || count > left / sizeof(T)) {
            ok = false;
            return;
        }
        list.resize(count);
        take(list.data(), count * sizeof(T));
    }
    std::string text(std::uint32_t limit = kMaxTextBytes)
    {
        const auto n = value<std::uint32_t>();
        if (!ok || n > limit || n > left) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(at), n);
        at += n;
        left -= n;
        return s;
    }
};

// Used in two ways: as the sums stated in the header, and in readBody as what the body may still
// use up.
struct Totals {
    std::uint64_t vertices = 0;
    std::uint64_t triangles = 0;
    std::uint32_t images = 0;
};

Totals totalsOf(const ImportedModel& model)
{
    Totals t;
    for (const ImportedMesh& mesh : model.meshes) {
        t.vertices += mesh.positions.size() / 3;
        t.triangles += mesh.indices.size() / 3;
    }
    // A material without texture bytes is no image. readMaterial counts by the same rule; if the
    // two differed, the last check of readBody would refuse good results.
    for (const ImportedMaterial& material : model.materials) t.images += material.textureBytes.empty() ? 0 : 1;
    return t;
}

void writeMaterial(Writer& w, const ImportedMaterial& material)
{
    w.text(material.name);
    for (const float c : material.color) w.value(c);
    w.value(material.roughness);
    w.value(material.metallic);
    w.text(material.textureMime);
    w.value(static_cast<std::uint64_t>(material.textureBytes.size()));
    w.values(material.textureBytes);
}

void writeMesh(Writer& w, const ImportedMesh& mesh)
{
    const std::size_t n = mesh.positions.size() / 3;
    w.value(static_cast<std::int32_t>(mesh.material));
    w.value(static_cast<std::uint32_t>(n));
    // Optional attributes are written only when their length fits the vertex count: 4 vertices
    // need 12 normal values and 8 texture values. With any other length the bit stays clear and
    // the attribute is left out of the result.
    const bool normals = mesh.normals.size() == 3 * n;
    const bool uvs = mesh.uvs.size() == 2 * n;
    w.value(static_cast<std::uint8_t>((normals ? kHasNormals : 0) | (uvs ? kHasUvs : 0)));
    w.values(mesh.positions);
    if (normals) w.values(mesh.normals);
    if (uvs) w.values(mesh.uvs);
    w.value(static_cast<std::uint32_t>(mesh.indices.size()));
    w.values(mesh.indices);
}

std::string tooMany(std::string_view what, std::uint64_t limit)
{
    return trArgs("в модели больше %1 %2 — упростите её перед импортом", formatDecimal(static_cast<double>(limit), 0),
                  std::string(what));
}

// A count of the body beyond what a result may hold: the model is too complex, not the answer damaged.
std::string tooComplex(std::string_view what, std::uint64_t limit)
{
    return trArgs("файл слишком сложен (больше %1 %2)", formatDecimal(static_cast<double>(limit), 0), std::string(what));
}

// The totals before anything else: a result beyond them is refused before its body is read.
bool readTotals(Reader& r, Totals& totals, std::string& error)
{
    totals.vertices = r.value<std::uint64_t>();
    totals.triangles = r.value<std::uint64_t>();
    totals.images = r.value<std::uint32_t>();
    // Leaves `error` empty, which decodeImportResult turns into the message about a damaged
    // answer; the limits below set a message of their own.
    if (!r.ok) return false;
    if (totals.vertices > kImportMaxVertices) error = tooMany(tr("вершин"), kImportMaxVertices);
    else if (totals.triangles > kImportMaxTriangles) error = tooMany(tr("треугольников"), kImportMaxTriangles);
    else if (totals.images > kImportMaxImages) error = tooMany(tr("текстур"), kImportMaxImages);
    return error.empty();
}

bool readMaterial(Reader& r, ImportedMaterial& material, std::uint32_t& imagesLeft)
{
    material.name = r.text();
    for (float& c : material.color) c = r.value<float>();
    material.roughness = r.value<float>();
    material.metallic = r.value<float>();
    material.textureMime = r.text();
    const auto size = r.value<std::uint64_t>();
    // The test sees the count before it is lowered: with one image left the first texture passes
    // and leaves 0, and a second one fails. Textures of size zero use up nothing.
    if (size > 0 && imagesLeft-- == 0) return false;
    r.values(material.textureBytes, size);
    return r.ok;
}

bool readMesh(Reader& r, ImportedMesh& mesh, std::size_t materials, Totals& left)
{
    mesh.material = r.value<std::int32_t>();
    const auto n = r.value<std::uint32_t>();
    const auto flags = r.value<std::uint8_t>();
    // A model without materials may still have meshes, provided they name material 0; hence the
    // minimum of 1.
    const bool materialKnown = mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < std::max<std::size_t>(materials, 1);
    // Comparing n with what is left before subtracting keeps the unsigned total from wrapping
    // below zero.
    if (!r.ok || n == 0 || n > left.vertices || flags > (kHasNormals | kHasUvs) || !materialKnown) return false;
    left.vertices -= n;
    r.values(mesh.positions, std::uint64_t{3} * n);
    if (flags & kHasNormals) r.values(mesh.normals, std::uint64_t{3} * n);
    if (flags & kHasUvs) r.values(mesh.uvs, std::uint64_t{2} * n);
    const auto indices = r.value<std::uint32_t>();
    if (!r.ok || indices == 0 || indices % 3 != 0 || indices / 3 > left.triangles) return false;
    left.triangles -= indices / 3;
    r.values(mesh.indices, indices);
    // Each index must name a vertex of this mesh: with n = 4 only 0 to 3 pass. If the list could
    // not be read it is empty, and the return below reports the failure.
    for (const std::uint32_t i : mesh.indices)
        if (i >= n) return false;
    return r.ok;
}

// `left` is a copy of the header's totals, counted down by each material and mesh.
bool readBody(Reader& r, ImportedModel& model, Totals left, std::string& error)
{
    model.format = r.text(16);
    model.unitScale = r.value<double>();
    model.upAxis = r.value<std::int32_t>();
    const auto warnings = r.value<std::uint32_t>();
    if (!r.ok) return false;
    if (warnings > kMaxWarnings) {
        error = tooComplex(tr("предупреждений"), kMaxWarnings);
        return false;
    }
    // Testing `ok` here ends the loop at the first unreadable text instead of adding empty
    // warnings up to the stated count.
    for (std::uint32_t i = 0; i < warnings && r.ok; ++i) model.warnings.push_back(r.text());
    const auto materials = r.value<std::uint32_t>();
    if (!r.ok) return false;
    if (materials > kMaxMaterials) {
        error = tooComplex(tr("материалов"), kMaxMaterials);
        return false;
    }
    model.materials.resize(materials);
    for (ImportedMaterial& material : model.materials)
        if (!readMaterial(r, material, left.images)) return false;
    const auto meshes = r.value<std::uint32_t>();
    if (!r.ok) return false;
    if (meshes > kMaxMeshes) {
        error = tooComplex(tr("сеток"), kMaxMeshes);
        return false;
    }
    model.meshes.resize(meshes);
    for (ImportedMesh& mesh : model.meshes)
        if (!readMesh(r, mesh, model.materials.size(), left)) return false;
    // The body must end exactly where the bytes do and use up the totals exactly. A header stating
    // 8 vertices over meshes that hold 4 is refused, though every field was readable.
    return r.ok && r.left == 0 && left.vertices == 0 && left.triangles == 0 && left.images == 0;
}

}  // namespace

// The order of writes here must stay that of readTotals and readBody, since the form carries no
// field names or offsets.
std::vector<std::uint8_t> encodeImportResult(const ImportedModel& model)
{
    Writer w;
    w.bytes.assign(kMagic.begin(), kMagic.end());
    w.value(kVersion);
    const Totals totals = totalsOf(model);
    w.value(totals.vertices);
    w.value(totals.triangles);
    w.value(totals.images);
    w.text(model.format);
    w.value(model.unitScale);
    w.value(static_cast<std::int32_t>(model.upAxis));
    w.value(static_cast<std::uint32_t>(model.warnings.size()));
    for (const std::string& warning : model.warnings) w.text(warning);
    w.value(static_cast<std::uint32_t>(model.materials.size()));
    for (const ImportedMaterial& material : model.materials) writeMaterial(w, material);
    w.value(static_cast<std::uint32_t>(model.meshes.size()));
    for (const ImportedMesh& mesh : model.meshes) writeMesh(w, mesh);
    // The vector is a member of a local, which a plain return would copy; the move avoids
    // duplicating the whole result.
    return std::move(w.bytes);
}

// The model is emptied at the start and again on failure, so a caller never sees one read halfway.
bool decodeImportResult(const std::uint8_t* data, std::size_t size, ImportedModel& model, std::string& error)
{
    model = ImportedModel{};
    error.clear();
    const std::string damaged = tr("ответ программы чтения моделей повреждён");
    if (size > kImportResultMaxBytes) {
        error = damaged;
        return false;
    }
    Reader r{data, size};
    std::array<char, kMagic.size()> magic{};
    r.take(magic.data(), magic.size());
    const auto version = r.value<std::uint16_t>();
    Totals totals;
    // The order matters: each step runs only if those before it passed, so no body is read under
    // an unknown version or with totals over the bounds.
    if (!r.ok || std::string_view(magic.data(), magic.size()) != kMagic || version != kVersion ||
        !readTotals(r, totals, error) || !readBody(r, model, totals, error)) {
        if (error.empty()) error = damaged;
        model = ImportedModel{};
        return false;
    }
    return true;
}

}  // namespace qor::scene
