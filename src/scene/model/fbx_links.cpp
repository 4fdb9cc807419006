// The nodes of an FBX file, read before the import library sees the file: the library follows the
// objects' parent links as they stand and parses scopes and records one within the other by
// recursion, so an object linked under itself, a long chain of them or scopes nested deep run it off
// its stack; and it takes a binary record's lengths as they stand, so one that ends before it
// starts stops the whole import program on the library's own assertion.
#include "scene/model/node_graph.h"
#include "scene/model/import_precheck.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace qor::scene {
namespace {

using FbxLinks = std::multimap<std::string, std::string>;  ///< child → parent, objects by id key

// The links as a node graph: each object holding the objects linked under it.
ModelNodeGraph fbxLinkGraph(const FbxLinks& links)
{
    ModelNodeGraph graph;
    std::unordered_map<std::string_view, std::uint32_t> index;
    const auto nodeOf = [&](std::string_view id) {
        const auto [at, added] = index.emplace(id, 0);
        if (added) at->second = graph.add();
        return at->second;
    };
    for (const auto& [child, parent] : links) {
        const std::uint32_t childNode = nodeOf(child);
        graph.held[nodeOf(parent)].push_back(childNode);
    }
    return graph;
}

// The deepest nesting of a text file's scopes, `{` within `}`, outside quoted strings and comments
// (from `;` to the end of the line), as the library's parser opens one scope within the other.
int fbxTextNesting(std::string_view text)
{
    int depth = 0, deepest = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            at = std::min(text.find('"', at + 1), text.size());
        } else if (c == ';') {
            at = std::min(text.find('\n', at), text.size());
        } else if (c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}') {
            depth = std::max(depth - 1, 0);
        }
    }
    return deepest;
}

// The comma-separated values of one text line after its key, each trimmed and unquoted.
std::vector<std::string_view> fbxTextValues(std::string_view line)
{
    std::vector<std::string_view> values;
    for (std::size_t pos = 0; pos <= line.size();) {
        const std::size_t end = std::min(line.find(',', pos), line.size());
        std::string_view value = line.substr(pos, end - pos);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.remove_suffix(1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        values.push_back(value);
        pos = end + 1;
    }
    return values;
}

// The key of an object id written as text: the number the import library reads from it, so that
// texts it reads alike are one object. The library reads the leading decimal digits and stops at
// the first other character (letters after the digits, leading zeros count for nothing); a digit
// whose step wraps below the value read so far makes it 0, the library's own overflow test. A sign
// is read as a signed reader would, the minus wrapping around 64 bits. A text without digits (the
// older `Connect:` names an object) is its own key.
std::string fbxIdKey(std::string_view text)
{
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::string(text);
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        const std::uint64_t next = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (next < value) {
            value = 0;
            break;
        }
        value = next;
    }
    return std::to_string(negative ? 0 - value : value);
}

// The object links of a text file: lines `C: "OO",child,parent` (and the older `Connect:` with names).
FbxLinks fbxTextLinks(std::string_view text)
{
    FbxLinks links;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        for (const std::string_view key : {std::string_view("C:"), std::string_view("Connect:")}) {
            if (!line.starts_with(key)) continue;
            const std::vector<std::string_view> values = fbxTextValues(line.substr(key.size()));
            if (values.size() >= 3 && values[0] == "OO") links.emplace(fbxIdKey(values[1]), fbxIdKey(values[2]));
        }
    }
    return links;
}

// The library takes a file for binary by these first bytes alone, whatever the five after them hold.
constexpr std::string_view fbxBinaryMagic{"Kaydara FBX Binary"};

// A reader of a binary file's node records that never reads past the bytes.
struct FbxBinaryReader {
    const std::vector<std::uint8_t>& bytes;
    bool wide = false;  ///< version 7500 and later: offsets and counts of 64 bits

    int width() const { return wide ? 8 : 4; }
    // The null record that closes a record's nested list: its three numbers and its name's length.
    std::size_t nullRecord() const { return 3 * static_cast<std::size_t>(width()) + 1; }

    bool number(std::size_t at, int width, std::uint64_t& value) const
    {
        if (at > bytes.size() || bytes.size() - at < static_cast<std::size_t>(width)) return false;
        value = 0;
        for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
        return true;
    }

    struct Record {
        std::size_t end = 0, properties = 0, children = 0;
        std::uint64_t propertyCount = 0;
        std::string_view name;
        FbxRecordFault fault = FbxRecordFault::none;
    };

    enum class Read { record, null, unreadable };

    // The record at a position of a list that lies within `limit` (the file's end, or the end of the
    // record the list lies in): a null record, one whose header runs past the file (the library
    // reports that itself), or the record, with the fault of its end or of its property list's: the
    // list starts after the name, and a length past half of 64 bits wraps it to before its start.
    Read record(std::size_t at, std::size_t limit, Record& out) const
    {
        const auto w = static_cast<std::size_t>(width());
        std::uint64_t end = 0, count = 0, length = 0, nameLength = 0;
        if (!number(at, width(), end)) return Read::unreadable;
        if (end == 0) return Read::null;
        if (!number(at + w, width(), count) || !number(at + 2 * w, width(), length) ||
            !number(at + 3 * w, 1, nameLength) || nameLength > bytes.size() - (at + 3 * w + 1))
            return Read::unreadable;
        out.properties = at + 3 * w + 1 + static_cast<std::size_t>(nameLength);
        out.name = {reinterpret_cast<const char*>(bytes.data()) + out.properties - nameLength, nameLength};
        out.propertyCount = count;
        out.fault = end < out.properties || length >= std::uint64_t{1} << 63 ? FbxRecordFault::endsBeforeStart
                    : end > bytes.size() || length > bytes.size() - out.properties ? FbxRecordFault::pastFile
                    : end > limit || length > end - out.properties ? FbxRecordFault::pastParent
                                                                   : FbxRecordFault::none;
        if (out.fault != FbxRecordFault::none) return Read::record;
        out.end = static_cast<std::size_t>(end);
        out.children = out.properties + static_cast<std::size_t>(length);
        return Read::record;
    }

    // The value of a property as an id key (a string's bytes, an integer's decimal digits, as the
    // text file's ids read) and the position after it; false for a property of another type or on
    // damage. Integers are unsigned, as the library reads ids, in 32 or 64 bits.
    bool property(std::size_t& at, std::size_t limit, std::string& text) const
    {
        std::uint64_t type = 0, value = 0;
        if (!number(at, 1, type)) return false;
        if (type == 'S' || type == 'R') {
            if (!number(at + 1, 4, value) || value > limit - std::min(limit, at + 5)) return false;
            text.assign(reinterpret_cast<const char*>(bytes.data()) + at + 5, value);
            at += 5 + value;
            return true;
        }
        const int width = type == 'L' ? 8 : type == 'I' ? 4 : 0;
        if (width == 0 || !number(at + 1, width, value) || at + 1 + width > limit) return false;
        text = std::to_string(value);
        at += 1 + static_cast<std::size_t>(width);
        return true;
    }

    // The link an "OO" record "C" under "Connections" holds, child to parent.
    void link(const Record& record, FbxLinks& out) const
    {
        if (record.name != "C" || record.propertyCount < 3) return;
        std::string kind, child, parent;
        std::size_t pos = record.properties;
        if (property(pos, record.children, kind) && kind == "OO" && property(pos, record.children, child) &&
            property(pos, record.children, parent))
            out.emplace(std::move(child), std::move(parent));
    }
};

// What the walk of a binary file's records gives.
struct FbxBinaryWalk {
    FbxLinks links;
    int deepest = 0;  ///< the deepest nesting of records
    FbxRecordFault fault = FbxRecordFault::none;
};

// The records of a binary file walked in the library's order with a stack of our own, up to the
// first record at fault: the file's own list ends at a null record; a nested list fills its record
// up to the null record that closes it, so a null record before that ends before it starts. A header
// that runs past the file ends its list, and a record whose nested list has no room for its null
// record is not walked into: the library reports such damage itself.
FbxBinaryWalk walkFbxBinary(const std::vector<std::uint8_t>& bytes)
{
    FbxBinaryWalk walk;
    FbxBinaryReader reader{bytes};
    std::uint64_t version = 0;
    if (!reader.number(23, 4, version)) return walk;
    reader.wide = version >= 7500;
    // Each open list: where its next record starts, where its records end (where its null record
    // starts, for a nested one), and whether it is the list of the file's "Connections".
    struct List {
        std::size_t next, stop;
        bool nested, connections;
    };
    std::vector<List> open{{27, bytes.size(), false, false}};
    while (!open.empty()) {
        List& list = open.back();
        FbxBinaryReader::Record record;
        const std::size_t limit = list.nested ? list.stop + reader.nullRecord() : list.stop;
        const auto read =
            list.next < list.stop ? reader.record(list.next, limit, record) : FbxBinaryReader::Read::unreadable;
        if (read == FbxBinaryReader::Read::null && list.nested) record.fault = FbxRecordFault::endsBeforeStart;
        if (record.fault != FbxRecordFault::none) {
            walk.fault = record.fault;
            return walk;
        }
        if (read != FbxBinaryReader::Read::record) {
            open.pop_back();
            continue;
        }
        walk.deepest = std::max(walk.deepest, static_cast<int>(open.size()));
        if (list.connections) reader.link(record, walk.links);
        list.next = record.end;
        if (record.end - record.children >= reader.nullRecord())
            open.push_back({record.children, record.end - reader.nullRecord(), true,
                            open.size() == 1 && record.name == "Connections"});
    }
    return walk;
}

}  // namespace

NodeGraphFault fbxNodeFault(const std::vector<std::uint8_t>& bytes, int depthLimit)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool binary = text.starts_with(fbxBinaryMagic);
    const FbxBinaryWalk walk = binary ? walkFbxBinary(bytes) : FbxBinaryWalk{fbxTextLinks(text), fbxTextNesting(text)};
    const NodeGraphFault fault = nodeGraphFault(fbxLinkGraph(walk.links), depthLimit);
    if (fault != NodeGraphFault::none) return fault;
    return walk.deepest > depthLimit ? NodeGraphFault::tooDeep : NodeGraphFault::none;
}

FbxRecordFault fbxRecordFault(const std::vector<std::uint8_t>& bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with(fbxBinaryMagic) ? walkFbxBinary(bytes).fault : FbxRecordFault::none;
}

}  // namespace qor::scene
