#pragma once
// The ready-made example of the start screen: a furnished, tiled combined bathroom with a hall
// joined to it by a passage, built from whatever the session's catalogue holds.

#include <string>
#include <vector>

#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {

class Session;

/// The first of the ids the catalogue has; else its first tile article by id; else an empty text.
std::string pickDemoTile(const model::Catalog& catalog, const std::vector<std::string>& ids);
/// The demo project from the session's catalogue; items the catalogue lacks are left out.
model::Project demoProject(const Session& session);
/// Puts the hall beyond the bathroom's door wall and opens a passage in front of the door; nothing
/// when the bathroom has no door or the door wall does not run in +x.
void addPassageOpening(const model::Room& bathroom, model::Room& hall);

}  // namespace qor::desktop
