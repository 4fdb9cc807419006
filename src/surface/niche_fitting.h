#pragma once
// Operations on one niche beyond its geometry: fitting its opening to the joints of the tiles laid
// on its host face, repeating it as a row along the host face, and the LED strips of the niches.
// None of them changes the room; the tools apply the results as edits.

#include <string>
#include <vector>

#include "model/lighting.h"
#include "model/niche.h"

namespace qor::model {

struct Catalog;
struct Room;

/// The result of fitting a niche to the joints: a copy of the niche, moved and resized on success.
struct NicheFit {
    bool ok = false;
    std::string error;
    Niche niche;
    bool changed = false;  ///< some value moved by 0.5 mm or more
    double dx = 0.0;
    double dy = 0.0;
    double dw = 0.0;
    double dh = 0.0;
};

/// A row of niches and the reason it stopped, empty when all were placed.
struct NicheRow {
    std::vector<Niche> niches;
    std::string error;
};

/// Snaps the niche's edges to the joints of the whole tiles laid on its host face.
NicheFit fitNicheToSeams(const Room& room, const Catalog& catalog, const Niche& niche);
/// Copies of the template niche every `step` mm along its host face.
NicheRow nicheRow(const Room& room, const Niche& templateNiche, int count, double step);
/// The LED strips of the room's niches that have their light switched on.
std::vector<Light> nicheLights(const Room& room);

}  // namespace qor::model
