#pragma once
// The steps that make, cut and join the pieces of the plan walls, shared by the pass over a whole
// plan and the pass through the memo of the last plan; only the wall footprint files use them.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/floor_plan.h"
#include "room/wall_footprint.h"

namespace qor::model::wall_joining {

/// One piece end at a node, seen from the node: dir points away from it along the piece.
struct NodeEnd {
    int piece = 0;
    bool atStart = true;
    geom::Vec2 dir;
    double angle = 0.0;
    double leftOffset = 0.0;  // of the face on the left of dir
    double rightOffset = 0.0;
    geom::Vec2 leftCorner;
    geom::Vec2 rightCorner;
    std::optional<geom::Vec2> leftStep;   // the corner of a piece in line on this end's left, else none
    std::optional<geom::Vec2> rightStep;
};

/// A node with the piece ends that meet there.
struct Node {
    geom::Vec2 point;
    std::vector<NodeEnd> ends;
};

/// The nodes of segment ends: end 2i is the start of segment i, 2i + 1 its end; a node's ends are
/// listed from ends[firstEnd[n]] to ends[firstEnd[n + 1]], in the order of the segments.
struct NodeIndex {
    std::vector<geom::Vec2> points;  ///< per node, the first end that met it
    std::vector<std::size_t> firstEnd;
    std::vector<int> ends;

    std::size_t size(std::size_t node) const { return firstEnd[node + 1] - firstEnd[node]; }
};

/// Appends the pieces of the plan's wall `index`, or none with a message when it is unusable; `faces`
/// gives them faces.
void addWallPieces(const FloorPlan& plan, int index, bool faces, std::vector<PlanSegment>& pieces,
                   std::vector<std::string>* messages);
/// A box covering every point of a piece's axis.
geom::Box axisBox(const WallSegment& g);
/// Per piece, where the ends of the other pieces cut it.
std::vector<std::vector<JunctionCut>> junctionCuts(const std::vector<PlanSegment>& pieces, double t);
/// Whether two lists of cuts are the same bit for bit.
bool sameCuts(const std::vector<JunctionCut>& a, const std::vector<JunctionCut>& b);
/// The piece cut into consecutive parts between the stations, appended to `out`.
void appendSplit(const PlanSegment& piece, std::vector<JunctionCut> cuts, double t, std::vector<PlanSegment>& out);
/// The point of end `end`: 2i is the start of piece i, 2i + 1 its end.
geom::Vec2 endPoint(const std::vector<PlanSegment>& pieces, int end);
/// The nodes of the given ends (ascending), each joining the first node within t of it in their order.
NodeIndex indexNodes(const std::vector<PlanSegment>& pieces, const std::vector<int>& ends, double t);
/// Node n with its ends turned about it.
Node nodeAt(const std::vector<PlanSegment>& pieces, const NodeIndex& index, std::size_t n);
/// Mitres the faces of the node's ends where they meet.
void joinNode(const std::vector<PlanSegment>& pieces, Node& node);
/// Writes the corners of a joined node into its pieces.
void writeNode(std::vector<PlanSegment>& pieces, const Node& node);
/// Whether a face of the piece runs backwards after joining, so that closing its faces changes it.
bool faceReversed(const PlanSegment& p);
/// Closes the reversed faces of the piece, with a message for the first piece of each wall.
void closePiece(const FloorPlan& plan, PlanSegment& p, std::set<int>& reported, std::vector<std::string>* messages);

}  // namespace qor::model::wall_joining
