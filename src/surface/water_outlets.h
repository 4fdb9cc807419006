#pragma once
// Plumbing fixtures and the water outlets they need on a wall: the built-in table of fixtures with
// their outlet heights and pipe sizes, the outlet of one line of a fixture, and the set of outlets
// of a fixture placed at a position along a wall. Callers assign ids and the wall.

#include <string>
#include <vector>

#include "model/niche.h"

namespace qor::model {

/// A plumbing fixture with the heights and pipe size of the outlets it needs on the wall.
struct PlumbingFixture {
    std::string id;             ///< key used by the tools' "fixture" argument
    std::string title;          ///< translated when the table is built
    double waterHeight = 0.0;   ///< centre of the water outlets above the floor, mm
    bool hotWater = false;      ///< needs hot water as well as cold
    double sewerHeight = 0.0;   ///< centre of the sewer outlet, mm; 0: no sewer outlet on the wall
    double sewerDiameter = 0.0; ///< sewer pipe diameter, mm
};

/// The built-in fixtures, built once on the first call; every call returns the same list.
const std::vector<PlumbingFixture>& plumbingFixtures();
/// The water outlet item of one line of the fixture, at the fixture's height; x, wall and id left to the caller.
WallItem fixtureOutlet(const std::string& fixtureId, OutletLine line);
/// The outlets of the fixture centred about position p along the wall, hot on the left; none for an unknown id.
std::vector<WallItem> fixtureOutletItems(const std::string& fixtureId, double p);

}  // namespace qor::model
