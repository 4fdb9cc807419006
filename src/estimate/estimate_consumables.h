#pragma once
// Grout volume of a tiled area: how much joint a square metre of tiles of a given size holds.

namespace qor::model {

/// Litres of grout per m² of tiles L × W mm with joints of this depth and width (mm); 0 without a size.
double groutVolumePerM2(double length, double width, double depth, double joint);

}  // namespace qor::model
