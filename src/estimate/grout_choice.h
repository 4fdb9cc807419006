#pragma once
// Which grout goes between the tiles of a face: the finish's own choice, the tile's companion grout,
// or the catalogue grout nearest in colour to the tile; and how epoxy grout is told from cement grout.

#include <cstdint>
#include <string>
#include <vector>

#include "model/catalog.h"
#include "model/sku.h"
#include "model/surface_finish.h"

namespace qor::model {

/// The two sorts of grout the grout candidates are drawn from.
enum class GroutKind : std::int32_t { Cement = 0, Epoxy = 1 };

/// A CIE 1976 L*a*b* colour.
struct LabColor {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;

    friend bool operator==(const LabColor&, const LabColor&) = default;
};

/// Whether the article is an epoxy grout: by its material, or by its name when it gives none.
bool isEpoxyGrout(const Sku& sku);
/// Up to n grouts of the kind, nearest in colour to the tile first (ties by id); none when the
/// tile's colour is no "#RRGGBB".
std::vector<const Sku*> groutCandidates(const Catalog& catalog, const Sku& tile, GroutKind kind, int n);
/// The grout article for this tile on this finish; empty when nothing chooses one.
std::string groutSkuFor(const Catalog& catalog, const SurfaceFinish& finish, const Sku& tile);
/// The grout article of a finish, following its main tile when it names none; may be empty.
std::string finishGroutSku(const Catalog& catalog, const SurfaceFinish& finish);
/// The L*a*b* colour (D65 white) of sRGB components in 0..1.
LabColor rgbToLab(double r, double g, double b);

}  // namespace qor::model
