/*
 * Compares plan records strictly enough to tell 0 from -0, which operator== takes as equal.
 */
#include <cstring>
#include <string>
#include <vector>

#include "geom/polygon_bits.h"
#include "model/floor_plan.h"

namespace qor::model {
namespace {

// A list of plain numbers compares as its bytes.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    // Equal sizes keep memcmp inside both lists. Empty lists skip it because data() may then be
    // null, which memcmp does not accept even for zero bytes.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

bool sameBits(const Wall& a, const Wall& b)
{
    // The final 8 bytes are the two 4-byte enumerations, justify and material.
    static_assert(sizeof(Wall) == 2 * sizeof(std::string) + sizeof(std::vector<geom::Vec2>) +
                                      sizeof(std::vector<double>) + 2 * sizeof(double) + 8,
                  "a new wall field must be compared here");
    return geom::sameBits(a.points, b.points) && sameBits(a.bulges, b.bulges) &&
           geom::sameBits(a.thickness, b.thickness) && geom::sameBits(a.height, b.height) && a.justify == b.justify &&
           a.material == b.material && a.id == b.id && a.name == b.name;
}

bool sameBits(const Column& a, const Column& b)
{
    return geom::sameBits(a.polygon, b.polygon) && a.material == b.material && a.id == b.id && a.name == b.name;
}

bool sameBits(const PlanOpening& a, const PlanOpening& b)
{
    // The value comparison covers ids, kinds, flags and style; the bit checks then separate
    // openings whose along is 0 in one and -0 in the other.
    return a == b && geom::sameBits(a.along, b.along) && geom::sameBits(a.w, b.w) && geom::sameBits(a.h, b.h) &&
           geom::sameBits(a.y, b.y) && geom::sameBits(a.revealDepth, b.revealDepth);
}

}  // namespace qor::model
