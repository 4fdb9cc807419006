#include "scene/model/gltf_precheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "scene/model/node_graph.h"

namespace qor::scene {
namespace {

using nlohmann::json;

constexpr int kLineLoop = 2;
constexpr int kLineStrip = 3;
constexpr int kTriangleStrip = 5;
constexpr int kTriangleFan = 6;

// An entry of a glTF collection: glTF 2 names it by index into an array, glTF 1 by key into an object.
const json* entryOf(const json& collection, const json& name)
{
    if (collection.is_array() && name.is_number_unsigned() && name.get<std::uint64_t>() < collection.size())
        return &collection[name.get<std::size_t>()];
    if (collection.is_object() && name.is_string()) {
        const auto found = collection.find(name.get<std::string>());
        if (found != collection.end()) return &*found;
    }
    return nullptr;
}

bool hasPositions(const json& primitive)
{
    const auto attributes = primitive.find("attributes");
    return attributes != primitive.end() && attributes->is_object() && attributes->contains("POSITION");
}

// The vertices a primitive draws: its index count, else its position count, 0 without positions;
// -1 when unknown.
std::int64_t drawnVertices(const json& accessors, const json& primitive)
{
    const json* accessor = nullptr;
    if (const auto indices = primitive.find("indices"); indices != primitive.end()) {
        accessor = entryOf(accessors, *indices);
    } else {
        // Without positions the readers count the vertices as none, and a strip of none as billions.
        if (!hasPositions(primitive)) return 0;
        accessor = entryOf(accessors, primitive["attributes"]["POSITION"]);
    }
    if (accessor == nullptr || !accessor->is_object()) return -1;
    const auto count = accessor->find("count");
    return count != accessor->end() && count->is_number_unsigned() ? count->get<std::int64_t>() : -1;
}

// Why one primitive is refused; empty when it is not.
std::string primitiveRefused(const json& accessors, const json& primitive)
{
    if (!primitive.is_object()) return {};
    const auto modeValue = primitive.find("mode");
    const std::int64_t mode = modeValue != primitive.end() && modeValue->is_number_integer()
                                  ? modeValue->get<std::int64_t>()
                                  : 4;
    // The reader closes a loop with the first face it wrote, which it never wrote when every segment
    // points past the vertices.
    if (mode == kLineLoop && primitive.contains("indices"))
        return tr("модель не прочитана: замкнутые линии с индексами в glTF не поддерживаются — экспортируйте "
                  "модель без линий");
    // The reader counts the faces of a strip or fan as vertices less two, of a line strip as vertices
    // less one, without looking whether there are so many.
    const std::int64_t least = mode == kLineStrip ? 2 : (mode == kTriangleStrip || mode == kTriangleFan ? 3 : 0);
    const std::int64_t vertices = drawnVertices(accessors, primitive);
    if (vertices == 0 && least > 0 && !hasPositions(primitive))
        return tr("модель повреждена: у полосы, веера или линии glTF нет вершин");
    if (vertices >= 0 && vertices < least)
        return tr("модель не прочитана: в glTF полоса, веер или линия короче своего наименьшего числа вершин");
    return {};
}

// The length of the UTF-8 character at the start of `text` as a strict JSON parser takes it (no
// overlong forms, no surrogates, nothing past U+10FFFF); 0 when the bytes there are none.
std::size_t utf8CharacterLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U; };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0) return 0;
    const unsigned second = byte(1);
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// The text with every byte of a broken UTF-8 sequence made a "?".
std::string withBrokenUtf8Replaced(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8CharacterLength(text);
        out.append(length > 0 ? text.substr(0, length) : std::string_view("?"));
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}

// The document of glTF JSON text; false with the refusal in `reason` (empty when the text is no JSON
// object at all, which the importer's glTF readers leave to the others).
bool parseDocument(std::string_view jsonText, json& document, std::string& reason)
{
    reason.clear();
    if (jsonText.starts_with("\xEF\xBB\xBF")) jsonText.remove_prefix(3);
    const std::size_t first = jsonText.find_first_not_of(" \t\r\n");
    // Text that is no JSON object is no glTF document; the importer's other readers judge it.
    if (first == std::string_view::npos || jsonText[first] != '{') return false;
    // The importer's JSON reader takes names that are not UTF-8; the parser here refuses them. Bytes
    // outside ASCII stand only inside strings, so a placeholder for each byte of a broken sequence
    // keeps the document's structure, and whole UTF-8 characters keep the buffer files' names.
    const std::string text = withBrokenUtf8Replaced(jsonText);
    std::string ignored;
    if (!model::parseJsonText(text, document, ignored) || !document.is_object()) {
        reason = tr("модель не прочитана: JSON файла glTF не разобран");
        return false;
    }
    return true;
}

// An unsigned number of an object's key; `fallback` when the key is absent, -1 when it is no
// unsigned number or too large to count bytes with.
std::int64_t sizeOf(const json& object, const char* key, std::int64_t fallback)
{
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number_unsigned() || found->get<std::uint64_t>() > (std::uint64_t{1} << 53)) return -1;
    return found->get<std::int64_t>();
}

// The bytes of one component of a glTF 2 accessor; 0 for a type the format does not know.
std::int64_t componentBytes(const json& type)
{
    if (!type.is_number_unsigned()) return 0;
    switch (type.get<std::uint64_t>()) {
    case 5120: case 5121: return 1;
    case 5122: case 5123: return 2;
    case 5125: case 5126: return 4;
    default: return 0;
    }
}

// The components of one element of a glTF 2 accessor type; 0 for a type the format does not know.
std::int64_t componentCount(const json& type)
{
    if (!type.is_string()) return 0;
    const std::string& name = type.get_ref<const std::string&>();
    static const std::pair<const char*, std::int64_t> kTypes[] = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
    for (const auto& [typeName, components] : kTypes)
        if (name == typeName) return components;
    return 0;
}

// The bytes the data of a buffer's address holds: the decoded length of a base64 data address, the
// size of a plain relative file beside the document; -1 when unknown.
std::int64_t uriBytes(const std::string& uri, const std::string& folder)
{
    if (uri.starts_with("data:")) {
        const std::size_t comma = uri.find(',');
        if (comma == std::string::npos || uri.rfind(";base64", comma) == std::string::npos) return -1;
        std::size_t length = uri.size() - comma - 1;
        while (length > 0 && uri[comma + length] == '=') --length;
        return static_cast<std::int64_t>(length / 4 * 3 + (length % 4 == 0 ? 0 : length % 4 - 1));
    }
    if (folder.empty() || uri.empty() || uri.find_first_of("%:\\") != std::string::npos || uri.front() == '/' ||
        uri.find("..") != std::string::npos)
        return -1;
    std::error_code failed;
    const std::filesystem::path file = utf8Path(folder) / utf8Path(uri);
    if (!std::filesystem::is_regular_file(file, failed)) return -1;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    return failed ? -1 : static_cast<std::int64_t>(size);
}

// Whether `count` elements of `element` bytes, `stride` apart from `offset`, end within `length`.
bool elementsFit(std::int64_t offset, std::int64_t count, std::int64_t stride, std::int64_t element, std::int64_t length)
{
    if (count == 0) return offset <= length;
    if (offset > length || element > length - offset) return false;
    return (count - 1) <= (length - offset - element) / std::max<std::int64_t>(stride, 1);
}

// The refusal of a buffer longer than the data that holds it: a buffer file beside the document is
// named with its size and the size the document gives it, so that the user knows which file to copy
// again whole; a binary chunk or a data address is damage of the model itself.
std::string shortBufferText(const json& buffer, std::int64_t held, std::int64_t length, const GltfBufferSource& source)
{
    const auto uri = buffer.find("uri");
    if (uri == buffer.end() || uri->get_ref<const std::string&>().starts_with("data:"))
        return tr("модель повреждена: буфер glTF длиннее данных, в которых он лежит");
    return trArgs("модель не прочитана: файл «%1», на который ссылается «%2», обрезан (%3 байт из %4) — положите "
                  "рядом с моделью целый файл",
                  uri->get<std::string>(), source.modelName, integerText(held), integerText(length));
}

constexpr std::int64_t kLargestZeroAccessorBytes = std::int64_t{256} << 20;

// Why the sizes of a glTF 2 document's buffers, views and accessors are refused; empty when they fit.
std::string sizesRefused(const json& document, const GltfBufferSource& source)
{
    const std::string broken = tr("модель повреждена: буфер glTF длиннее данных, в которых он лежит");
    const std::string outside = tr("модель повреждена: участок буфера glTF выходит за свой буфер");
    const std::string tooMany = tr("модель повреждена: accessor glTF объявляет больше элементов, чем вмещает его участок буфера");
    std::vector<std::int64_t> buffers;
    if (const auto list = document.find("buffers"); list != document.end() && list->is_array())
        for (const json& buffer : *list) {
            const std::int64_t length = buffer.is_object() ? sizeOf(buffer, "byteLength", -1) : -1;
            if (length < 0) return broken;
            const auto uri = buffer.find("uri");
            const std::int64_t held = uri == buffer.end()     ? source.binaryChunkBytes
                                      : uri->is_string()      ? uriBytes(uri->get<std::string>(), source.folder)
                                                              : -1;
            if (held >= 0 && length > held) return shortBufferText(buffer, held, length, source);
            buffers.push_back(length);
        }
    std::vector<std::pair<std::int64_t, std::int64_t>> views;  // length and stride
    if (const auto list = document.find("bufferViews"); list != document.end() && list->is_array())
        for (const json& view : *list) {
            if (!view.is_object()) return outside;
            const auto buffer = view.find("buffer");
            const std::int64_t offset = sizeOf(view, "byteOffset", 0), length = sizeOf(view, "byteLength", -1),
                               stride = sizeOf(view, "byteStride", 0);
            if (buffer == view.end() || !buffer->is_number_unsigned() || buffer->get<std::uint64_t>() >= buffers.size() ||
                offset < 0 || length < 0 || stride < 0 || !elementsFit(offset, 1, 1, length, buffers[buffer->get<std::size_t>()]))
                return outside;
            views.emplace_back(length, stride);
        }
    const auto list = document.find("accessors");
    if (list == document.end() || !list->is_array()) return {};
    for (const json& accessor : *list) {
        if (!accessor.is_object()) continue;
        const std::int64_t count = sizeOf(accessor, "count", 0), offset = sizeOf(accessor, "byteOffset", 0);
        const auto componentType = accessor.find("componentType"), type = accessor.find("type");
        const std::int64_t element = componentType == accessor.end() || type == accessor.end()
                                         ? 0
                                         : componentBytes(*componentType) * componentCount(*type);
        if (count < 0 || offset < 0) return tooMany;
        if (element == 0) continue;  // a type the importer refuses by itself
        const auto view = accessor.find("bufferView");
        if (view == accessor.end()) {
            // An accessor without data holds zeros, which the importer allocates as it claims.
            if (count > kLargestZeroAccessorBytes / element) return tooMany;
            continue;
        }
        if (!view->is_number_unsigned() || view->get<std::uint64_t>() >= views.size()) return tooMany;
        const auto& [length, stride] = views[view->get<std::size_t>()];
        if (!elementsFit(offset, count, stride > 0 ? stride : element, element, length)) return tooMany;
    }
    return {};
}

}  // namespace

std::string gltfSizesRefused(std::string_view jsonText, const GltfBufferSource& source)
{
    json document;
    std::string refusal;
    if (!parseDocument(jsonText, document, refusal)) return refusal;
    // glTF 1 names its collections by key and has sizes of its own; the checks here are glTF 2's.
    const auto asset = document.find("asset");
    if (asset == document.end() || !asset->is_object()) return {};
    const auto version = asset->find("version");
    if (version == asset->end() || !version->is_string() || !version->get<std::string>().starts_with("2")) return {};
    return sizesRefused(document, source);
}

std::string gltfPrimitivesRefused(std::string_view jsonText)
{
    json document;
    std::string refusal;
    if (!parseDocument(jsonText, document, refusal)) return refusal;
    const auto meshes = document.find("meshes");
    if (meshes == document.end()) return {};
    static const json kNoAccessors = json::array();
    const auto found = document.find("accessors");
    const json& accessors = found != document.end() ? *found : kNoAccessors;
    for (const json& mesh : *meshes) {
        if (!mesh.is_object()) continue;
        const auto primitives = mesh.find("primitives");
        if (primitives == mesh.end() || !primitives->is_array()) continue;
        for (const json& primitive : *primitives)
            if (std::string reason = primitiveRefused(accessors, primitive); !reason.empty()) return reason;
    }
    return {};
}

// glTF 2 names its nodes by index in an array, glTF 1 by key in an object; each node's "children"
// list the nodes it holds.
ModelNodeGraph gltfNodeGraph(const std::string& jsonText)
{
    ModelNodeGraph graph;
    json document;
    std::string refusal;
    // Text the JSON reader refuses is refused before this check, or is no glTF at all.
    if (!parseDocument(jsonText, document, refusal)) return graph;
    const auto nodes = document.find("nodes");
    if (nodes == document.end()) return graph;
    const auto childrenOf = [](const json& node) -> const json* {
        if (!node.is_object()) return nullptr;
        const auto children = node.find("children");
        return children != node.end() && children->is_array() ? &*children : nullptr;
    };
    if (nodes->is_array()) {
        for (std::size_t i = 0; i < nodes->size(); ++i) graph.add();
        for (std::size_t i = 0; i < nodes->size(); ++i) {
            const json* children = childrenOf((*nodes)[i]);
            if (children == nullptr) continue;
            for (const json& child : *children)
                if (child.is_number_unsigned() && child.get<std::uint64_t>() < nodes->size())
                    graph.held[i].push_back(child.get<std::uint32_t>());
        }
    } else if (nodes->is_object()) {
        std::unordered_map<std::string, std::uint32_t> index;
        for (auto node = nodes->begin(); node != nodes->end(); ++node) index.emplace(node.key(), graph.add());
        for (auto node = nodes->begin(); node != nodes->end(); ++node) {
            const json* children = childrenOf(node.value());
            if (children == nullptr) continue;
            for (const json& child : *children) {
                if (!child.is_string()) continue;
                const auto found = index.find(child.get_ref<const std::string&>());
                if (found != index.end()) graph.held[index.at(node.key())].push_back(found->second);
            }
        }
    }
    return graph;
}

}  // namespace qor::scene
