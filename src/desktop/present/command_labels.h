#pragma once
// Tools as the user meets them as commands: a short label for the tool page and the palette, and
// the command palette's entry of every registered tool with its extra search words.

#include <string>
#include <vector>

#include "desktop/present/palette_entry.h"

namespace qor::cmd::api {
struct Tool;
}

namespace qor::desktop {

/// The tool's label from the fixed table, else its description up to the first "(" or ".", else its name.
std::string commandLabel(const cmd::api::Tool& tool);
/// One palette entry per tool in the given order: "tool:" id, label, the group "Команда" and keywords.
std::vector<PaletteEntry> commandPaletteEntries(const std::vector<cmd::api::Tool>& tools);

}  // namespace qor::desktop
