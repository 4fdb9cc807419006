#pragma once
// The parts of a shower detail sheet that stand right of its plan: the notes column, the faces
// table and the section 1–1 through the drain.

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::model {
struct Catalog;
struct ProjectEstimate;
struct Room;
struct ShowerGeometry;
struct ShowerZone;
}  // namespace qor::model

namespace qor::sheet {

/// What the right-hand column of a shower sheet is drawn from.
struct ShowerColumn {
    const model::Room& room;
    const model::ShowerZone& zone;
    const model::ShowerGeometry& geometry;
    const model::Catalog& catalog;
    const model::ProjectEstimate& estimate;
    const SheetOptions& options;
};

/// The notes written down from (x, y); returns the y below them.
double drawShowerNotes(Sheet& sheet, const ShowerColumn& column, double x, double y);
/// The faces table at (x, y); returns the y below it.
double drawFacesTable(Sheet& sheet, const ShowerColumn& column, double x, double y);
/// The section from a to b with its heights ten times exaggerated, when it is long enough and has room.
void drawSection(Sheet& sheet, const ShowerColumn& column, geom::Vec2 a, geom::Vec2 b, double x, double y,
                 const geom::Box& area);

}  // namespace qor::sheet
