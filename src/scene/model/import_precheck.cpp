#include "scene/model/import_precheck.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "base/content_files.h"
#include "base/translation.h"
#include "scene/model/gltf_precheck.h"

namespace qor::scene {
namespace {

// Whether a word is "ply" in any letter case, the first line the importer's PLY reader takes.
bool isPlyMagic(std::string_view word)
{
    return word.size() == 3 && (word[0] | 0x20) == 'p' && (word[1] | 0x20) == 'l' && (word[2] | 0x20) == 'y';
}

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

// The words of an ASCII PLY body, or -1 when one of them is not a number, as the format puts nothing
// else there. Assimp's reader takes another word for a count or an index that it then never checks.
std::int64_t plyNumberCount(std::string_view body)
{
    std::int64_t numbers = 0;
    std::size_t pos = 0;
    while (pos < body.size()) {
        const std::size_t start = body.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos) break;
        pos = std::min(body.find_first_of(" \t\r\n", start), body.size());
        const std::size_t first = body[start] == '+' ? start + 1 : start;
        double value = 0.0;
        const auto [end, ec] = std::from_chars(body.data() + first, body.data() + pos, value);
        if (ec != std::errc() || end != body.data() + pos) return -1;
        ++numbers;
    }
    return numbers;
}

// The words of one header line, split at blanks and tabs.
std::vector<std::string_view> lineWords(std::string_view line)
{
    std::vector<std::string_view> words;
    for (std::size_t pos = line.find_first_not_of(" \t"); pos != std::string_view::npos;
         pos = line.find_first_not_of(" \t", pos)) {
        const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// The instances a PLY header declares, summed over its elements; -1 when a line of the header is
// none of the format's own lines, which Assimp's lenient reader would take in some other sense.
std::int64_t plyDeclaredInstances(std::string_view header)
{
    std::int64_t total = 0;
    bool first = true;
    for (std::size_t pos = 0; pos < header.size();) {
        const std::size_t end = std::min(header.find('\n', pos), header.size());
        std::string_view line = header.substr(pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::vector<std::string_view> words = lineWords(line);
        if (std::exchange(first, false)) {
            if (words.size() != 1 || !isPlyMagic(words[0])) return -1;
            continue;
        }
        if (words.empty() || words[0] == "comment" || words[0] == "obj_info") continue;
        if (words[0] == "end_header") break;
        const bool known = (words[0] == "format" && words.size() == 3) ||
                           (words[0] == "property" && (words.size() == 3 || (words.size() == 5 && words[1] == "list")));
        if (known) continue;
        if (words[0] != "element" || words.size() != 3) return -1;
        std::int64_t count = 0;
        const auto [at, ec] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), count);
        if (ec != std::errc() || at != words[2].data() + words[2].size() || count < 0 ||
            count > std::numeric_limits<std::int64_t>::max() - total)
            return -1;
        total += count;
    }
    return total;
}

// The unsigned 32-bit little-endian number at a position of at least four bytes before the end.
std::uint64_t littleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint64_t{bytes[at]} | std::uint64_t{bytes[at + 1]} << 8 | std::uint64_t{bytes[at + 2]} << 16 |
           std::uint64_t{bytes[at + 3]} << 24;
}

// Whether the lengths of a binary glTF fit the file: the total, then each chunk after its 8-byte
// header (glTF 2) or the scene after the 20-byte header (glTF 1). Assimp allocates and clears what
// these lengths say before comparing them with the file, so a few bytes could ask for gigabytes.
bool glbLengthsFit(const std::vector<std::uint8_t>& bytes)
{
    const std::size_t size = bytes.size();
    if (size < 20 || littleEndian32(bytes, 8) > size) return false;
    if (littleEndian32(bytes, 4) != 2) return littleEndian32(bytes, 12) <= size - 20;
    for (std::size_t pos = 12; pos + 8 <= size; pos += 8 + static_cast<std::size_t>(littleEndian32(bytes, pos)))
        if (littleEndian32(bytes, pos) > size - pos - 8) return false;
    return true;
}

// The length of a GLB file's binary chunk, the one after its JSON chunk; -1 when it has none.
std::int64_t glbBinaryChunkBytes(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // Chunks start on 4-byte boundaries; the lengths were checked against the file before.
    at = (at + 3) & ~std::size_t{3};
    if (littleEndian32(bytes, 4) != 2 || at + 8 > bytes.size()) return -1;
    if (bytes[at + 4] != 'B' || bytes[at + 5] != 'I' || bytes[at + 6] != 'N' || bytes[at + 7] != 0) return -1;
    return static_cast<std::int64_t>(littleEndian32(bytes, at));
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

// Whether every index list of a COLLADA file ("p", and "h" for holes) holds only whole numbers.
// Assimp's reader stands still at any other character and appends indices until memory runs out.
bool colladaIndexListsAreNumbers(std::string_view text)
{
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::string_view rest = text.substr(open + 1);
        if (!rest.starts_with("p>") && !rest.starts_with("h>")) continue;
        const std::size_t start = open + 3;
        const std::size_t end = std::min(text.find('<', start), text.size());
        if (text.substr(start, end - start).find_first_not_of("0123456789 \t\r\n") != std::string_view::npos)
            return false;
    }
    return true;
}

// What ends a line of an OBJ file or its material library for the import library's readers: a line
// feed, a carriage return, a form feed or a zero byte. A line that follows a zero byte is a line of
// its own to them, so the checks read the lines as they do.
constexpr std::string_view kObjLineEnds{"\n\r\f\0", 4};

// Whether a material library (MTL) sets a property before it names its first material ("newmtl"):
// the import library's reader writes such a property into a material that is not there, outside its
// memory, and ends the import program or spoils what it reads next. Blank lines and comments ("#")
// come before as they please.
bool mtlPropertyBeforeMaterial(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find_first_of(kObjLineEnds, pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos || line[start] == '#') continue;
        line.remove_prefix(start);
        const bool material =
            line.starts_with("newmtl") && (line.size() == 6 || line[6] == ' ' || line[6] == '\t' || line[6] == '\r');
        return !material;
    }
    return false;
}

// The names an OBJ file's "mtllib" lines give its material libraries, as the library may take them:
// the rest of the line whole, and each of its words (a line may name several).
std::vector<std::string> objMaterialLibraries(std::string_view text)
{
    std::vector<std::string> names;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find_first_of(kObjLineEnds, pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (!line.starts_with("mtllib") || line.size() < 7 || (line[6] != ' ' && line[6] != '\t')) continue;
        std::string_view rest = line.substr(7);
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        rest = rest.substr(0, rest.find_last_not_of(" \t\r") + 1);
        if (rest.empty()) continue;
        names.emplace_back(rest);
        const std::vector<std::string_view> words = lineWords(rest);
        if (words.size() > 1) names.insert(names.end(), words.begin(), words.end());
    }
    return names;
}

// The refusal of an OBJ file (at `path`) whose material library beside it sets a property before its
// first material; empty when none does, or none can be read (the library reports that itself).
std::string objMaterialsRefused(std::string_view text, const std::string& path)
{
    const std::filesystem::path model = utf8Path(path);
    for (const std::string& name : objMaterialLibraries(text)) {
        const std::filesystem::path library = model.parent_path() / utf8Path(name);
        std::error_code failed;
        if (!std::filesystem::is_regular_file(library, failed)) continue;
        std::vector<std::uint8_t> bytes;
        std::string unread;
        if (!readWholeFile(utf8Text(library), kLargestContentFileBytes, bytes, unread)) continue;
        if (mtlPropertyBeforeMaterial({reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
            return trArgs("модель не прочитана: библиотека материалов «%1» файла «%2» задаёт свойство раньше первого "
                          "материала (newmtl)",
                          utf8Text(library.filename()), utf8Text(model.filename()));
    }
    return {};
}

}  // namespace

namespace {

std::string refusalOf(const std::string& extension, const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (extension == ".ply") {
        const std::size_t body = plyBodyStart(text);
        if (body == std::string_view::npos)
            return tr("модель не прочитана: заголовок PLY не завершён строкой end_header");
        const std::string_view header = text.substr(0, body);
        const bool ascii = header.find("\nformat ascii") != std::string_view::npos;
        const std::int64_t numbers = ascii ? plyNumberCount(text.substr(body)) : 0;
        if (numbers < 0) return tr("модель не прочитана: в данных PLY встречается не число");
        // Every instance of an element takes at least one word of an ASCII body or one byte of a
        // binary one. The importer reserves and walks what the header declares before it meets the
        // end of the data, so a few bytes could ask for gigabytes and hours.
        const std::int64_t instances = plyDeclaredInstances(header);
        if (instances < 0) return tr("модель не прочитана: заголовок PLY повреждён");
        const std::int64_t room = ascii ? numbers : static_cast<std::int64_t>(text.size() - body);
        if (instances > room)
            return tr("модель не прочитана: заголовок PLY объявляет больше элементов, чем есть данных");
    }
    // Without its signature a .glb goes to whichever other reader claims it, some of which read past
    // the data.
    if (extension == ".glb" && !isBinaryGltf(bytes)) return tr("модель не прочитана: файл .glb без подписи glTF");
    if (extension == ".glb" || extension == ".gltf") {
        const bool binary = isBinaryGltf(bytes);
        if (binary && !glbLengthsFit(bytes))
            return tr("модель не прочитана: длины в заголовке GLB не сходятся с размером файла");
        // Both versions of the binary form put the length of the JSON at byte 12 and the JSON at 20.
        const std::size_t jsonBytes = binary ? static_cast<std::size_t>(littleEndian32(bytes, 12)) : text.size();
        const std::string_view json = binary ? text.substr(20, jsonBytes) : text;
        if (std::string reason = gltfPrimitivesRefused(json); !reason.empty()) return reason;
        GltfBufferSource source;
        if (!path.empty()) {
            source.folder = utf8Text(utf8Path(path).parent_path());
            source.modelName = utf8Text(utf8Path(path).filename());
        }
        if (binary) source.binaryChunkBytes = glbBinaryChunkBytes(bytes, 20 + jsonBytes);
        if (std::string reason = gltfSizesRefused(json, source); !reason.empty()) return reason;
    }
    if (extension == ".fbx") {
        const std::string name = utf8Text(utf8Path(path).filename());
        switch (fbxRecordFault(bytes)) {
        case FbxRecordFault::endsBeforeStart:
            return trArgs("модель не прочитана: в файле «%1» запись FBX кончается раньше, чем начинается", name);
        case FbxRecordFault::pastFile:
            return trArgs("модель не прочитана: в файле «%1» запись FBX выходит за конец файла", name);
        case FbxRecordFault::pastParent:
            return trArgs("модель не прочитана: в файле «%1» запись FBX выходит за конец записи, в которой лежит", name);
        case FbxRecordFault::none: break;
        }
    }
    if (extension == ".obj" && !path.empty()) {
        if (std::string reason = objMaterialsRefused(text, path); !reason.empty()) return reason;
    }
    if (extension == ".dae") {
        if (!colladaArraysFit(text))
            return tr("модель не прочитана: массивы данных COLLADA не сходятся со своими длинами");
        if (!colladaIndexListsAreNumbers(text))
            return tr("модель не прочитана: в списке вершин COLLADA встречается не целое число");
    }
    return {};
}

}  // namespace

std::string refusedBeforeImport(const std::string& extension, const std::vector<std::uint8_t>& bytes,
                                const std::string& path)
{
    std::string reason = refusalOf(extension, bytes, path);
    // Every refusal names the file the user picked, unless its own words already do.
    const std::string name = utf8Text(utf8Path(path).filename());
    if (reason.empty() || name.empty() || reason.find("«" + name + "»") != std::string::npos) return reason;
    return trArgs("%1 (файл «%2»)", reason, name);
}

}  // namespace qor::scene
