#pragma once
// The program data folder the road starts from: the demo catalogue package that the data folder ships
// ("packages/demo_santech.qorpk", id "demo.santech"), signed by a publisher whose key the road's
// session trusts, with priced tiles whose face pictures are real PNG files.

#include <string>

namespace qor::e2e {

/// The floor tile and the wall tile of the package, as the catalogue panel names them.
inline constexpr const char* kFloorTileName = "Керамогранит Графит 60×60";
inline constexpr const char* kWallTileName = "Плитка Белая 30×60";
inline constexpr const char* kFloorTileId = "demo-floor-graphite";
inline constexpr const char* kWallTileId = "demo-wall-white";

/// Writes the data folder's demo package into `dataDir`; empty on success, else why not.
std::string writeDemoDataFolder(const std::string& dataDir);
/// The publisher keys the road's session trusts: the built-in ones and the demo package's.
std::string demoTrustedKeys();

}  // namespace qor::e2e
