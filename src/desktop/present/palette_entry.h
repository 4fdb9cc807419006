#pragma once
// One entry of the command palette, shared by the palette's entry builders and its ranking.

#include <string>

namespace qor::desktop {

/// An entry of the command palette: five UTF-8 texts.
struct PaletteEntry {
    std::string id;  ///< its prefix tells the kind: "tool:", "action:", "ctx:", "room:"
    std::string title;
    std::string group;
    std::string shortcut;
    std::string keywords;

    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

}  // namespace qor::desktop
