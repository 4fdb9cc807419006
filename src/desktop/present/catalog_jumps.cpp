// The sections of the catalogue panel's jump bar.
#include <algorithm>

#include "desktop/present/catalog_tree.h"
#include "store/package_format.h"

namespace qor::desktop {
namespace {

bool hasChildOfKind(const CatalogNode& node, std::int32_t kind)
{
    return std::any_of(node.children.begin(), node.children.end(),
                       [kind](const CatalogNode& c) { return c.kind == kind; });
}

// Byte length of the UTF-8 character a lead byte of 0x80 or above starts.
std::size_t characterLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

// A folded (small) two-byte Russian letter in capitals; any other character unchanged.
std::string capitalLetter(std::string letter)
{
    if (letter.size() != 2) return letter;
    const auto lead = static_cast<unsigned char>(letter[0]);
    const auto second = static_cast<unsigned char>(letter[1]);
    if (lead == 0xD0 && second >= 0xB0) {  // а..п
        letter[1] = static_cast<char>(second - 0x20);
    } else if (lead == 0xD1 && second < 0x90) {  // р..я
        letter = {static_cast<char>(0xD0), static_cast<char>(second + 0x20)};
    }
    return letter;
}

// One section per run of factories with the same initial letter, jumping to the run's first factory.
std::vector<JumpEntry> factoryLetterJumps(const CatalogNode& root)
{
    std::vector<JumpEntry> out;
    for (const CatalogNode& factory : root.children) {
        if (factory.kind != kFactoryNode || factory.key.empty()) continue;
        std::string label = jumpLetter(factory.title);
        if (!out.empty() && out.back().label == label)
            ++out.back().count;
        else
            out.push_back({std::move(label), factory.filter, 1});
    }
    return out;
}

}  // namespace

void CatalogNode::collectCategoryJumps(std::vector<JumpEntry>& out) const
{
    for (const CatalogNode& c : children) {
        if (c.kind != kCategoryNode) continue;
        const bool section = !hasChildOfKind(c, kCategoryNode) || hasChildOfKind(c, kFactoryNode);
        if (hasChildOfKind(c, kCategoryNode)) c.collectCategoryJumps(out);
        if (section) out.push_back({c.title, c.filter, c.count});
    }
}

std::vector<JumpEntry> jumpEntries(const CatalogNode& root)
{
    std::vector<JumpEntry> out;
    root.collectCategoryJumps(out);
    return out.empty() ? factoryLetterJumps(root) : out;
}

std::string jumpLetter(std::string_view title)
{
    const std::string folded = store::normalizeId(title);
    if (folded.empty()) return "#";
    const auto first = static_cast<unsigned char>(folded[0]);
    if (first >= 0x80) return capitalLetter(folded.substr(0, std::min(characterLength(first), folded.size())));
    if (first >= 'a' && first <= 'z') return std::string(1, static_cast<char>(first - 'a' + 'A'));
    return "#";
}

}  // namespace qor::desktop
