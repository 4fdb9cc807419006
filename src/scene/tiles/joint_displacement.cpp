#include <cmath>

#include "scene/build/builder.h"

namespace qor::scene::detail {
namespace {

// One direction a point is pushed along, with the amount and the length of the stretch that set it.
struct Push {
    geom::Vec2 normal;
    double amount = 0.0;
    double length = 0.0;
};

}  // namespace

geom::Vec2 Builder::displaceAtJoints(geom::Vec2 p, double depth) const
{
    if (faceJoints.empty()) return p;
    geom::Vec2 result = p;
    Push pushes[8];
    std::size_t count = 0;
    for (const JointSegment& joint : faceJoints) {
        geom::Vec2 foot;
        if (!joint.contains(p, &foot)) continue;
        const double amount = depth * joint.slope + joint.offset;
        const double length = geom::distance(joint.start, joint.end);
        Push* same = nullptr;
        for (std::size_t k = 0; k < count && !same; ++k)
            if (geom::dot(pushes[k].normal, joint.normal) > 0.999) same = &pushes[k];
        if (same) {
            // Of two stretches along one direction the clearly longer wins, else the larger amount.
            if (length > same->length + 0.5 || (length > same->length - 0.5 && same->amount < amount)) {
                same->amount = amount;
                same->length = std::max(same->length, length);
            }
            continue;
        }
        // A face corner meets at most a few directions; more than eight cannot arise from flat faces.
        if (count == std::size(pushes)) continue;
        result = result + (foot - p);
        pushes[count++] = {joint.normal, amount, length};
    }
    for (std::size_t k = 0; k < count; ++k) result = result + pushes[k].normal * pushes[k].amount;
    return result;
}

bool Builder::touchesJoint(const geom::Shape& piece, geom::Vec2 pieceOrigin) const
{
    for (const geom::Vec2& corner : piece.outer)
        for (const JointSegment& joint : faceJoints)
            if (joint.contains(corner + pieceOrigin)) return true;
    return false;
}

bool Builder::edgeOnCoveredJoint(geom::Vec2 a, geom::Vec2 b) const
{
    for (const JointSegment& joint : faceJoints)
        if (joint.covered && joint.containsEdge(a, b)) return true;
    return false;
}

bool Builder::edgeOnOffsetJoint(geom::Vec2 a, geom::Vec2 b) const
{
    for (const JointSegment& joint : faceJoints)
        if (joint.offset > 0.0 && joint.containsEdge(a, b)) return true;
    return false;
}

}  // namespace qor::scene::detail
