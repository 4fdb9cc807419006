// The node graph of a COLLADA document, read with a small XML tag scanner of our own (no recursion):
// the nodes of its node library and visual scenes, each holding the nodes nested in it and the nodes
// its node instances name.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene/model/node_graph.h"

namespace qor::scene {
namespace {

// One tag of XML text: its name, the text of its attributes, whether it closes an element and
// whether it is an empty element (`<a/>`).
struct XmlTag {
    std::string_view name;
    std::string_view attributes;
    bool closing = false;
    bool empty = false;
};

// The position after the first `mark` from `from`; the end when there is none.
std::size_t after(std::string_view text, std::string_view mark, std::size_t from)
{
    const std::size_t at = text.find(mark, from);
    return at == std::string_view::npos ? text.size() : at + mark.size();
}

// The next element tag from `at`, past comments, character data, processing instructions and
// declarations; `at` moves past it. False at the end of the text.
bool nextXmlTag(std::string_view text, std::size_t& at, XmlTag& tag)
{
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = after(text, "-->", at + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            at = after(text, "]]>", at + 9);
        } else if (rest.starts_with("<?")) {
            at = after(text, "?>", at + 2);
        } else if (rest.starts_with("<!")) {
            // A document type may hold declarations in brackets, with their own `>`.
            const std::size_t close = text.find('>', at);
            const std::size_t bracket = text.find('[', at);
            at = bracket < close ? after(text, ">", after(text, "]", bracket)) : after(text, ">", at);
        } else {
            tag = XmlTag{};
            tag.closing = rest.starts_with("</");
            const std::size_t nameStart = at + (tag.closing ? 2 : 1);
            const std::size_t nameEnd = std::min(text.find_first_of(" \t\r\n/>", nameStart), text.size());
            tag.name = text.substr(nameStart, nameEnd - nameStart);
            // The tag ends at the first `>` outside a quoted attribute value.
            std::size_t end = nameEnd;
            for (char quote = 0; end < text.size() && (quote != 0 || text[end] != '>'); ++end)
                if (text[end] == '"' || text[end] == '\'') quote = quote == 0 ? text[end] : quote == text[end] ? 0 : quote;
            tag.attributes = text.substr(nameEnd, end - nameEnd);
            tag.empty = !tag.closing && tag.attributes.ends_with('/');
            at = std::min(end + 1, text.size());
            return true;
        }
    }
    at = text.size();
    return false;
}

// A code point written as UTF-8.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character a reference after `&` stands for, and the reference's length up to its `;`; 0 for
// text that is no reference the XML reader decodes.
std::size_t xmlReference(std::string_view text, std::string& out)
{
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos || semicolon > 10) return 0;
    const std::string_view name = text.substr(0, semicolon);
    static const std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : named)
        if (name == entity) {
            out += c;
            return semicolon + 1;
        }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x';
    std::uint32_t code = 0;
    for (const char c : name.substr(hex ? 2 : 1)) {
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                           : -1;
        if (digit < 0 || code > 0x10FFFF) return 0;
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (code > 0x10FFFF || name.size() == (hex ? 2U : 1U)) return 0;
    appendUtf8(out, code);
    return semicolon + 1;
}

// An attribute value as the XML reader hands it on: references decoded, each line break (a CR LF
// pair as one) and tab made a blank.
std::string xmlValueText(std::string_view raw)
{
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '&') {
            if (const std::size_t length = xmlReference(raw.substr(i + 1), out); length > 0) {
                i += length;
                continue;
            }
        }
        if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        out += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    }
    return out;
}

// The value of an attribute of a tag, and whether the tag has it.
bool xmlAttribute(std::string_view attributes, std::string_view name, std::string& value)
{
    for (std::size_t at = 0; at < attributes.size();) {
        at = attributes.find_first_not_of(" \t\r\n/", at);
        if (at == std::string_view::npos) return false;
        const std::size_t nameEnd = std::min(attributes.find_first_of(" \t\r\n=", at), attributes.size());
        const std::string_view key = attributes.substr(at, nameEnd - at);
        const std::size_t quote = attributes.find_first_not_of(" \t\r\n=", nameEnd);
        if (quote == std::string_view::npos || (attributes[quote] != '"' && attributes[quote] != '\'')) return false;
        const std::size_t close = attributes.find(attributes[quote], quote + 1);
        if (close == std::string_view::npos) return false;
        if (key == name) {
            value = xmlValueText(attributes.substr(quote + 1, close - quote - 1));
            return true;
        }
        at = close + 1;
    }
    return false;
}

// What an open element is to the node graph.
constexpr std::int64_t kOtherElement = -1;
constexpr std::int64_t kNodeLibrary = -2;
constexpr std::int64_t kSceneLibrary = -3;

// The graph being read: nodes by the texts that name them, the library's entries by id, and the node
// instances to resolve once every node is known.
struct ColladaNodes {
    ModelNodeGraph graph;
    std::unordered_map<std::string, std::vector<std::uint32_t>> library, named;
    std::vector<std::pair<std::uint32_t, std::string>> instances;

    // A node or scene, listed under its id (in the library when it is an entry there) and its name;
    // a missing id or name reads as empty, as the import library compares it.
    std::uint32_t addNode(std::string_view attributes, bool libraryEntry)
    {
        const std::uint32_t node = graph.add();
        std::string id, name;
        xmlAttribute(attributes, "id", id);
        xmlAttribute(attributes, "name", name);
        if (libraryEntry) library[id].push_back(node);
        named[id].push_back(node);
        if (name != id) named[name].push_back(node);
        return node;
    }

    // Each instance holds what its reference may name: the library's entries of that id, else every
    // node of that id or name. One passing node per reference stands for them, so that many
    // instances of one reference add one list of links.
    void resolveInstances()
    {
        std::unordered_map<std::string, std::uint32_t> references;
        for (const auto& [holder, target] : instances) {
            const auto [known, added] = references.emplace(target, 0);
            if (added) {
                known->second = graph.add(true);
                const auto entries = library.find(target);
                const auto nodesNamed = named.find(target);
                if (entries != library.end()) graph.held[known->second] = entries->second;
                else if (nodesNamed != named.end()) graph.held[known->second] = nodesNamed->second;
            }
            graph.held[holder].push_back(known->second);
        }
    }
};

}  // namespace

ModelNodeGraph colladaNodeGraph(const std::vector<std::uint8_t>& bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ColladaNodes nodes;
    std::vector<std::int64_t> open;  // the open elements, each a node's index or what else it is
    XmlTag tag;
    for (std::size_t at = 0; nextXmlTag(text, at, tag);) {
        if (tag.closing) {
            if (!open.empty()) open.pop_back();
            continue;
        }
        const std::int64_t parent = open.empty() ? kOtherElement : open.back();
        std::int64_t element = kOtherElement;
        if (tag.name == "library_nodes") {
            element = kNodeLibrary;
        } else if (tag.name == "library_visual_scenes") {
            element = kSceneLibrary;
        } else if (tag.name == "visual_scene" && parent == kSceneLibrary) {
            element = nodes.addNode(tag.attributes, true);
        } else if (tag.name == "node" && (parent >= 0 || parent == kNodeLibrary)) {
            element = nodes.addNode(tag.attributes, parent == kNodeLibrary);
            if (parent >= 0) nodes.graph.held[static_cast<std::size_t>(parent)].push_back(static_cast<std::uint32_t>(element));
        } else if (tag.name == "instance_node" && parent >= 0) {
            std::string url;
            if (xmlAttribute(tag.attributes, "url", url) && url.starts_with('#'))
                nodes.instances.emplace_back(static_cast<std::uint32_t>(parent), url.substr(1));
        }
        if (!tag.empty) open.push_back(element);
    }
    nodes.resolveInstances();
    return std::move(nodes.graph);
}

}  // namespace qor::scene
