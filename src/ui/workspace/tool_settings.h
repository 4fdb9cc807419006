#pragma once
// The values the drawing and placing tools use for the next thing they make, and the one pending
// handler that waits for a click on a face. Edited in place by the tool pages; never saved, so every
// start of the program begins with these defaults.

#include <functional>
#include <string>

#include <QString>

#include "geom/geometry.h"

namespace qor::model {
struct Catalog;
}

namespace qor::ui {

/// The settings of the drawing tools; a plain value (the pick handler is copied with it).
struct ToolSettings {
    /// Called with the room id, the face key and the point (mm of the clicked view); true keeps it armed.
    using PickHandler = std::function<bool(const std::string& roomId, const std::string& surfaceKey, geom::Vec2 point)>;

    double wallThickness = 120;
    double wallHeight = 0;  ///< 0: the floor plan's height
    QString wallJustify = QStringLiteral("center");  ///< "center", "left" or "right"
    bool wallArc = false;
    double doorWidth = 800;
    double doorHeight = 2100;
    double windowWidth = 1200;
    double windowHeight = 1400;
    double windowSill = 900;
    QString blockKind = QStringLiteral("installation");
    double blockHeight = 1200;
    double blockElevation = 0;
    double columnSide = 400;
    double nicheWidth = 600;
    double nicheHeight = 400;
    double nicheDepth = 100;
    double nicheElevation = 1000;
    QString regionMode = QStringLiteral("rect");  ///< "rect" or "belt"
    double beltFrom = 1200;
    double beltHeight = 100;
    QString regionSku;  ///< empty: the face's tile
    QString lightPreset = QStringLiteral("gu10-400-3000");
    QString stripMount = QStringLiteral("ceiling");  ///< "ceiling", "wall" or "floor"
    double stripLength = 1200;
    PickHandler pickHandler;
    QString pickPrompt;
    int nicheShelves = 0;
    double shelfThickness = 8;
    QString shelfMaterial = QStringLiteral("glass_clear");  ///< "none": tiled like the wall
    bool nicheTiledReveals = true;
    bool nicheFitSeams = false;
    int nicheRowCount = 1;
    double nicheRowStep = 0;  ///< 0: automatic, the niche width + 150 rounded up to a multiple of 50
    QString blockMode = QStringLiteral("rect");  ///< "rect", "poly" or "wall"
    double blockDepth = 600;
    QString blockName;  ///< empty: no own name
};

/// The shelf material the niche tool makes its shelves of with this catalogue: the set one while the
/// material library holds it, else "none" (tiled like the wall). The setting itself is kept.
QString shelfMaterialInForce(const ToolSettings& settings, const model::Catalog& catalog);

}  // namespace qor::ui
