#pragma once
// The floor plan of one storey: walls given by their axis polylines, columns, the openings set into
// the walls, the storey settings and the voids left by removed rooms, with their JSON form. Plan
// numbers and point lists are read leniently: a value that is not a usable number gives the default
// and a bad point is dropped, without an error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"
#include "model/enums.h"
#include "model/opening.h"
#include "model/shared_list.h"

namespace qor::model {

/// Whether a plan number is usable: finite and at most 1e9 mm in magnitude.
bool isValidCoordinate(double v);

/// Which line of a wall its axis is, taken along each segment's direction. Fallback: center.
enum class Justify : std::int32_t { Center = 0, Left = 1, Right = 2 };

/// "left" for left, "right" for right, "center" for any other value.
const char* justifyName(Justify v);
/// Left for exactly "left", right for exactly "right", center for any other text.
Justify justifyFromName(std::string_view name);

struct FloorPlan;
struct Room;
struct OpeningAnchor;

/// A plan wall: an axis polyline whose segment i runs from points[i] to points[i + 1].
struct Wall {
    std::string id;
    std::string name;
    std::vector<geom::Vec2> points;
    std::vector<double> bulges;  ///< per segment, tan(sweep / 4), positive counter-clockwise; missing: 0
    double thickness = 200.0;
    double height = 0.0;  ///< 0: the full storey height
    Justify justify = Justify::Center;
    BaseMaterial material = BaseMaterial::Concrete;

    /// Distance from the axis to the left face: 0 for left, thickness for right, half for center.
    double justifyOffset() const;
    /// Distance from the axis to the right face: thickness minus justifyOffset.
    double innerOffset() const;
    /// Whether the wall reaches the storey height: height <= 0 or within 0.5 mm of the plan's.
    bool isFullHeight(const FloorPlan& plan) const;
    /// Whether the wall has at least three points and its first and last lie within the tolerance.
    bool isClosed(double tolerance) const;
    /// Whether thickness and height agree within 0.5 mm and justify and material are equal.
    bool sameBuild(const Wall& other) const;
    /// Flips the direction of travel: points in reverse order, bulges reversed and negated.
    void reverse();

    friend bool operator==(const Wall&, const Wall&) = default;
};

/// A column or pylon standing the full storey height.
struct Column {
    std::string id;
    std::string name;
    geom::Polygon polygon;
    BaseMaterial material = BaseMaterial::Concrete;

    friend bool operator==(const Column&, const Column&) = default;
};

/// A door, window, vent or hatch in a plan wall, seen by the rooms on both sides of it.
struct PlanOpening {
    std::string id;
    std::string wall;  ///< id of the host plan wall
    int segment = 0;   ///< index of the host wall's axis segment
    double along = 0.0;  ///< from points[segment] to the middle of the opening, mm
    OpeningKind kind = OpeningKind::Door;
    std::string name;
    double w = 800.0;
    double h = 2100.0;
    double y = 0.0;            ///< bottom above the floor
    double revealDepth = 0.0;  ///< 0: no reveals
    DoorType doorType = DoorType::Swing;
    bool swingRight = false;  ///< the leaf opens toward the segment's right side
    bool hingeAtEnd = false;  ///< hinges at the jamb toward points[segment + 1]
    Threshold threshold = Threshold::Leaf;       ///< for the room on the segment's left side
    Threshold thresholdRight = Threshold::Leaf;  ///< for the room on its right side
    OpeningOptions style;

    /// The threshold mode of the room on the segment's left (same direction) or on its right.
    Threshold thresholdFor(bool sameDirection) const;
    /// Fills the door fields of a room opening from this plan opening; returns the threshold mode given.
    Threshold doorToRoom(bool sameDirection, Opening& opening) const;

    friend bool operator==(const PlanOpening&, const PlanOpening&) = default;
};

/// Plan items equal bit for bit in every number they keep, so that 0 and -0 are told apart as their
/// texts tell them; the other fields compare as values.
bool sameBits(const Wall& a, const Wall& b);
bool sameBits(const Column& a, const Column& b);
bool sameBits(const PlanOpening& a, const PlanOpening& b);

/// The plan element a wall of a derived room lies on: a face of a wall segment, or a column face.
struct WallSource {
    std::string wall;  ///< plan wall id; empty when the room wall follows no plan wall
    int segment = -1;
    int side = 0;     ///< 1 the segment's left face, -1 its right face, 0 none
    std::string arc;  ///< "<wall id>:<segment>" for a room wall on an arc segment
    std::string column;

    friend bool operator==(const WallSource&, const WallSource&) = default;
};

/// The plan's walls, columns and openings: copies of a plan share the records an edit leaves alone.
using WallList = SharedList<Wall>;
using ColumnList = SharedList<Column>;
using PlanOpeningList = SharedList<PlanOpening>;

/// The floor plan of the project.
struct FloorPlan {
    WallList walls;
    ColumnList columns;
    PlanOpeningList openings;
    double height = 2700.0;        ///< storey height
    double joinTolerance = 1.0;    ///< wall points this close count as one joint
    std::vector<geom::Polygon> voids;  ///< contours of removed rooms that must not come back

    /// True when the plan has an element or settings other than the defaults; voids do not count.
    bool isNonDefault() const;

    /// The first wall with exactly this id, or null.
    Wall* findWall(std::string_view id);
    /// The first wall with exactly this id, or null.
    const Wall* findWall(std::string_view id) const;
    /// The index of the first wall with exactly this id, or the number of walls.
    std::size_t wallIndex(std::string_view id) const;
    /// Whether the id is not empty and a wall has it.
    bool hasWall(std::string_view id) const;
    /// Whether a room built from the plan has wall sources and none of them names a plan wall.
    bool roomLostWalls(const Room& room) const;

    /// Moves a straight segment along its normal, joined ends following; an error text or empty.
    std::string moveSegment(std::string_view wallId, int segment, geom::Vec2 offset);
    /// Moves one axis point, and with moveJoined every point joined to it; an error text or empty.
    std::string movePoint(std::string_view wallId, int index, geom::Vec2 position, bool moveJoined);
    /// Gives a straight segment a new length by moving its end; an error text or empty.
    std::string setSegmentLength(std::string_view wallId, int segment, double length);
    /// Cuts a wall in two at the point's projection onto a segment; an error text or empty.
    std::string splitAt(std::string_view wallId, int segment, geom::Vec2 point, const std::string& newId);
    /// The far ends of all segments with an end within the tolerance of the point, but the skipped one.
    std::vector<geom::Vec2> jointNeighbours(geom::Vec2 point, double tolerance, std::string_view skipWall,
                                            int skipSegment) const;
    /// Raises the storey height to the tallest wall and makes full-height walls 0 (storey height).
    void normalizeWallHeights();
    /// Bends a segment into an arc of the signed sagitta, or straightens it; an error text or empty.
    std::string setSegmentArc(std::string_view wallId, int segment, double sagitta);
    /// The plan openings on the wall with a valid segment, each with its centre on the axis.
    std::vector<OpeningAnchor> openingAnchors(const Wall& wall);
    /// Merges the wall with walls of the same build meeting its free ends; the id now holding it.
    std::string joinWallAtFreeEnds(std::string wallId, double kinkAngle);
    /// Removes inner points where the straight axis turns by at most the angle (degrees).
    void removeStraightKinks(Wall& wall, double kinkAngle) const;
    /// Whether a wall other than this one and the wall with secondId has a point at this one.
    bool pointUsedByOthers(const Wall& wall, geom::Vec2 point, std::string_view secondId = {}) const;

    friend bool operator==(const FloorPlan&, const FloorPlan&) = default;
};

/// The number under key when it is a valid plan coordinate, else def; never throws.
double numberOr(const nlohmann::json& j, const char* key, double def);
/// The [x, y] points under key, dropping any element that is not a pair of valid coordinates;
/// never throws.
std::vector<geom::Vec2> readPointList(const nlohmann::json& j, const char* key);

/// Sets the storey height and join tolerance from a JSON object, leaving elements and voids alone.
void readPlanSettings(const nlohmann::json& j, FloorPlan& plan);
/// The settings as {"height", "joinTolerance"}, the tolerance only when not 1.
nlohmann::json planSettingsJson(const FloorPlan& plan);

/// Reads the whole plan, replacing it; lists and strings of the wrong type throw the JSON library's
/// type error, numbers and point lists never do.
void from_json(const nlohmann::json& j, FloorPlan& plan);
/// Writes the plan: the settings and every list that is not empty.
void to_json(nlohmann::json& j, const FloorPlan& plan);
/// Reads a plan wall, replacing it; bulges follow the points that were kept.
void from_json(const nlohmann::json& j, Wall& w);
/// Writes a plan wall, leaving out fields at their defaults except id, points and thickness.
void to_json(nlohmann::json& j, const Wall& w);
/// Reads a column, replacing it.
void from_json(const nlohmann::json& j, Column& c);
/// Writes a column.
void to_json(nlohmann::json& j, const Column& c);
/// Reads a plan opening, replacing it; "style" is merged onto the default options.
void from_json(const nlohmann::json& j, PlanOpening& o);
/// Writes a plan opening; door fields and options only when not at their defaults.
void to_json(nlohmann::json& j, const PlanOpening& o);
/// Reads a wall source entry, replacing it.
void from_json(const nlohmann::json& j, WallSource& s);
/// Writes a wall source entry; an entry at its defaults is the empty object.
void to_json(nlohmann::json& j, const WallSource& s);

}  // namespace qor::model
