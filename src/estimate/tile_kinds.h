#pragma once
// Which articles of a tile collection are ordinary field tiles, the floor, wall and accent tiles
// picked from them, and how those picks dress the faces of a room.

#include <string>

namespace qor::model {

struct Catalog;
struct Room;
struct Sku;
struct SurfaceFinish;

/// The field tiles picked from one collection; each id may be empty.
struct CollectionTiles {
    std::string floor;   ///< the field tile for floors
    std::string wall;    ///< the field tile for walls
    std::string accent;  ///< a second field tile for one accent wall

    friend bool operator==(const CollectionTiles&, const CollectionTiles&) = default;
};

/// Whether the article is an ordinary field tile: a sized tile that is no decor, mosaic, border or step.
bool isFieldTile(const Sku& sku);
/// Suitability for floors, -1 … 10: hard materials, porcelain categories and non-slip finishes score.
int floorScore(const Sku& sku);
/// Suitability for walls: 4 for ceramic articles, else 0.
int wallScore(const Sku& sku);
/// Length × width of one piece, mm².
double tileArea(const Sku& sku);
/// The floor, wall and accent picks of a collection; an empty manufacturer matches every maker.
CollectionTiles collectionTiles(const Catalog& catalog, const std::string& manufacturer, const std::string& collection);
/// Writes the picks into the finishes of the room's faces; returns how many faces it set.
int applyCollectionTiles(Room& room, const CollectionTiles& picks);
/// Puts one article into every slot of the finish (one slot when it had none) and makes it tiled.
void setFinishTile(SurfaceFinish& finish, const std::string& skuId);
/// The index of the wall at which most of the room's objects stand (the smallest on a tie), or -1.
int busiestWall(const Room& room);

}  // namespace qor::model
