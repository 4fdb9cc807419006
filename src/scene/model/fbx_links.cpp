// The nodes of an FBX file, read before the import library sees the file: the library follows the
// objects' parent links as they stand and parses scopes and records one within the other by
// recursion, so an object linked under itself, a long chain of them or scopes nested deep run it off
// its stack.
#include "scene/model/node_graph.h"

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

constexpr std::string_view fbxBinaryMagic{"Kaydara FBX Binary  \0", 21};

// A reader of a binary file's node records that never reads past the bytes.
struct FbxBinaryReader {
    const std::vector<std::uint8_t>& bytes;
    bool wide = false;  ///< version 7500 and later: offsets and counts of 64 bits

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
    };

    // The record at a position; false at the end of a list (a zero record) or on damage.
    bool record(std::size_t at, std::size_t limit, Record& out) const
    {
        const int width = wide ? 8 : 4;
        std::uint64_t end = 0, count = 0, length = 0, nameLength = 0;
        if (!number(at, width, end) || !number(at + width, width, count) || !number(at + 2 * width, width, length) ||
            !number(at + 3 * width, 1, nameLength) || end == 0 || end > limit || end <= at)
            return false;
        out.properties = at + 3 * static_cast<std::size_t>(width) + 1 + nameLength;
        if (out.properties > end || length > end - out.properties) return false;
        out.end = static_cast<std::size_t>(end);
        out.children = out.properties + static_cast<std::size_t>(length);
        out.propertyCount = count;
        out.name = {reinterpret_cast<const char*>(bytes.data()) + out.properties - nameLength, nameLength};
        return true;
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

    // The "OO" links of the records under the "Connections" record.
    void links(const Record& connections, FbxLinks& out) const
    {
        Record link;
        for (std::size_t at = connections.children; record(at, connections.end, link); at = link.end) {
            if (link.name != "C" || link.propertyCount < 3) continue;
            std::string kind, child, parent;
            std::size_t pos = link.properties;
            if (property(pos, link.children, kind) && kind == "OO" && property(pos, link.children, child) &&
                property(pos, link.children, parent))
                out.emplace(std::move(child), std::move(parent));
        }
    }
};

// The links of a binary file and the deepest nesting of its records, walked with a stack of our own.
FbxLinks fbxBinaryLinks(const std::vector<std::uint8_t>& bytes, int& deepest)
{
    FbxLinks links;
    deepest = 0;
    FbxBinaryReader reader{bytes};
    std::uint64_t version = 0;
    if (!reader.number(23, 4, version)) return links;
    reader.wide = version >= 7500;
    FbxBinaryReader::Record top;
    for (std::size_t at = 27; reader.record(at, bytes.size(), top); at = top.end)
        if (top.name == "Connections") reader.links(top, links);
    // Each open list: where its next record starts and where the list ends.
    std::vector<std::pair<std::size_t, std::size_t>> open{{27, bytes.size()}};
    while (!open.empty()) {
        FbxBinaryReader::Record record;
        if (!reader.record(open.back().first, open.back().second, record)) {
            open.pop_back();
            continue;
        }
        deepest = std::max(deepest, static_cast<int>(open.size()));
        open.back().first = record.end;
        if (record.children < record.end) open.emplace_back(record.children, record.end);
    }
    return links;
}

}  // namespace

NodeGraphFault fbxNodeFault(const std::vector<std::uint8_t>& bytes, int depthLimit)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    int nesting = 0;
    const FbxLinks links = text.starts_with(fbxBinaryMagic) ? fbxBinaryLinks(bytes, nesting) : fbxTextLinks(text);
    if (!text.starts_with(fbxBinaryMagic)) nesting = fbxTextNesting(text);
    const NodeGraphFault fault = nodeGraphFault(fbxLinkGraph(links), depthLimit);
    if (fault != NodeGraphFault::none) return fault;
    return nesting > depthLimit ? NodeGraphFault::tooDeep : NodeGraphFault::none;
}

}  // namespace qor::scene
