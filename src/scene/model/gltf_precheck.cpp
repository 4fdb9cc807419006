#include "scene/model/gltf_precheck.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"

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

// The vertices a primitive draws: its index count, else its position count; -1 when unknown.
std::int64_t drawnVertices(const json& accessors, const json& primitive)
{
    const json* accessor = nullptr;
    if (const auto indices = primitive.find("indices"); indices != primitive.end()) {
        accessor = entryOf(accessors, *indices);
    } else if (const auto attributes = primitive.find("attributes");
               attributes != primitive.end() && attributes->is_object()) {
        if (const auto position = attributes->find("POSITION"); position != attributes->end())
            accessor = entryOf(accessors, *position);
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
    if (vertices >= 0 && vertices < least)
        return tr("модель не прочитана: в glTF полоса, веер или линия короче своего наименьшего числа вершин");
    return {};
}

}  // namespace

std::string gltfPrimitivesRefused(std::string_view jsonText)
{
    if (jsonText.starts_with("\xEF\xBB\xBF")) jsonText.remove_prefix(3);
    const std::size_t first = jsonText.find_first_not_of(" \t\r\n");
    // Text that is no JSON object is no glTF document; the importer's other readers judge it.
    if (first == std::string_view::npos || jsonText[first] != '{') return {};
    // The importer's JSON reader takes names that are not UTF-8; the parser here refuses them. Bytes
    // outside ASCII stand only inside strings, so a placeholder keeps the document's structure and
    // every name this check reads.
    std::string text(jsonText);
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    json document;
    std::string ignored;
    if (!model::parseJsonText(text, document, ignored) || !document.is_object())
        return tr("модель не прочитана: JSON файла glTF не разобран");
    const auto meshes = document.find("meshes");
    const auto accessors = document.find("accessors");
    if (meshes == document.end() || accessors == document.end()) return {};
    for (const json& mesh : *meshes) {
        if (!mesh.is_object()) continue;
        const auto primitives = mesh.find("primitives");
        if (primitives == mesh.end() || !primitives->is_array()) continue;
        for (const json& primitive : *primitives)
            if (std::string reason = primitiveRefused(*accessors, primitive); !reason.empty()) return reason;
    }
    return {};
}

}  // namespace qor::scene
