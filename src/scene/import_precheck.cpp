#include "scene/import_precheck.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

#include "base/translation.h"

namespace qor::scene {
namespace {

// Where the body of a PLY file starts: after its header's last line, "end_header"; npos when the
// header never ends. Assimp's PLY reader loops forever at the end of such a file.
std::size_t plyBodyStart(std::string_view text)
{
    constexpr std::string_view mark = "\nend_header";
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) {
        const std::size_t end = at + mark.size();
        if (end == text.size() || text[end] == '\n' || text[end] == '\r' || text[end] == ' ')
            return std::min(text.find('\n', end), text.size());
    }
    return std::string_view::npos;
}

// Whether every word of an ASCII PLY body is a number, as the format puts nothing else there.
// Assimp's reader takes another word for a count or an index that it then never checks.
bool plyWordsAreNumbers(std::string_view body)
{
    std::size_t pos = 0;
    while (pos < body.size()) {
        const std::size_t start = body.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos) return true;
        pos = std::min(body.find_first_of(" \t\r\n", start), body.size());
        const std::size_t first = body[start] == '+' ? start + 1 : start;
        double value = 0.0;
        const auto [end, ec] = std::from_chars(body.data() + first, body.data() + pos, value);
        if (ec != std::errc() || end != body.data() + pos) return false;
    }
    return true;
}

// Whether the lengths of a binary glTF fit the file: the total, then each chunk after its 8-byte
// header (glTF 2) or the scene after the 20-byte header (glTF 1). Assimp allocates and clears what
// these lengths say before comparing them with the file, so a few bytes could ask for gigabytes.
bool glbLengthsFit(const std::vector<std::uint8_t>& bytes)
{
    const auto le32 = [&bytes](std::size_t at) {
        return std::uint64_t{bytes[at]} | std::uint64_t{bytes[at + 1]} << 8 | std::uint64_t{bytes[at + 2]} << 16 |
               std::uint64_t{bytes[at + 3]} << 24;
    };
    const std::size_t size = bytes.size();
    if (size < 20 || le32(8) > size) return false;
    if (le32(4) != 2) return le32(12) <= size - 20;
    for (std::size_t pos = 12; pos + 8 <= size; pos += 8 + static_cast<std::size_t>(le32(pos)))
        if (le32(pos) > size - pos - 8) return false;
    return true;
}

bool isBinaryGltf(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 4 && bytes[0] == 'g' && bytes[1] == 'l' && bytes[2] == 'T' && bytes[3] == 'F';
}


// The value of an attribute inside one tag ("count" in `<float_array id="a" count="9">`); npos-free
// empty view when the tag has none.
std::string_view attributeOf(std::string_view tag, std::string_view name)
{
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const std::size_t quote = at + name.size() + 1;
        if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n' && tag[at - 1] != '\r'))
            continue;
        if (quote >= tag.size() || tag[quote - 1] != '=' || (tag[quote] != '"' && tag[quote] != '\'')) continue;
        const std::size_t close = tag.find(tag[quote], quote + 1);
        if (close == std::string_view::npos) return {};
        return tag.substr(quote + 1, close - quote - 1);
    }
    return {};
}

// A whole non-negative number of an attribute; `fallback` when the attribute is absent, -1 when it
// is no such number.
std::int64_t countOf(std::string_view tag, std::string_view name, std::int64_t fallback)
{
    const std::string_view text = attributeOf(tag, name);
    if (text.empty()) return fallback;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

std::size_t wordCount(std::string_view text)
{
    std::size_t words = 0;
    for (std::size_t pos = text.find_first_not_of(" \t\r\n"); pos != std::string_view::npos;
         pos = text.find_first_not_of(" \t\r\n", text.find_first_of(" \t\r\n", pos)))
        ++words;
    return words;
}

// Whether every data array of a COLLADA file holds as many values as its count says, and every
// accessor reads inside the array it names. Assimp's reader trusts both and reads past its data.
bool colladaArraysFit(std::string_view text)
{
    std::map<std::string_view, std::int64_t> arrays;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) return true;  // the importer reports the cut file itself
        const std::string_view tag = text.substr(open, close - open);
        const std::string_view name = tag.substr(1, tag.find_first_of(" \t\r\n/") - 1);
        if (name.size() > 6 && name.ends_with("_array")) {
            const std::int64_t count = countOf(tag, "count", -1);
            const bool empty = tag.ends_with("/");
            const std::size_t end = empty ? close : std::min(text.find('<', close), text.size());
            if (count < 0 || static_cast<std::size_t>(count) != wordCount(text.substr(close + 1, end - close - 1)))
                return false;
            arrays[attributeOf(tag, "id")] = count;
        } else if (name == "accessor") {
            const std::string_view source = attributeOf(tag, "source");
            const auto array = source.starts_with('#') ? arrays.find(source.substr(1)) : arrays.end();
            if (array == arrays.end()) continue;
            const std::int64_t count = countOf(tag, "count", -1), stride = countOf(tag, "stride", 1),
                               offset = countOf(tag, "offset", 0);
            if (count < 0 || stride < 0 || offset < 0 || offset > array->second) return false;
            if (count > 0 && stride > (array->second - offset) / count) return false;
        }
    }
    return true;
}

}  // namespace

std::string refusedBeforeImport(const std::string& extension, const std::vector<std::uint8_t>& bytes)
{
    if (extension == ".ply") {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        const std::size_t body = plyBodyStart(text);
        if (body == std::string_view::npos)
            return tr("модель не прочитана: заголовок PLY не завершён строкой end_header");
        if (text.substr(0, body).find("\nformat ascii") != std::string_view::npos &&
            !plyWordsAreNumbers(text.substr(body)))
            return tr("модель не прочитана: в данных PLY встречается не число");
    }
    // Without its signature a .glb goes to whichever other reader claims it, some of which read past
    // the data.
    if (extension == ".glb" && !isBinaryGltf(bytes)) return tr("модель не прочитана: файл .glb без подписи glTF");
    if ((extension == ".glb" || extension == ".gltf") && isBinaryGltf(bytes) && !glbLengthsFit(bytes))
        return tr("модель не прочитана: длины в заголовке GLB не сходятся с размером файла");
    if (extension == ".dae" &&
        !colladaArraysFit(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return tr("модель не прочитана: массивы данных COLLADA не сходятся со своими длинами");
    return {};
}


}  // namespace qor::scene
