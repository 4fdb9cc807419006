#pragma once
// Tiles as the narrow-width search meets them around openings, drawn at random for the geometry
// tests: rectangles at an angle and hexagons, each to be cut by the corner of a large square opening.

#include <random>

#include "geom/polygon.h"
#include "regular_hexagon.h"

namespace qor::geom::test {

/// A seeded source of tiles and square openings around the origin.
struct CornerCutTiles {
    explicit CornerCutTiles(unsigned seed) : rng(seed) {}

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

    /// A hexagon of circumradius 60–200 mm for odd trials, else a rectangle of up to 600 × 300 mm
    /// turned by up to 90 degrees.
    Polygon tile(int trial)
    {
        if (trial % 2) {
            const double r = uniform(60, 200);
            return hexagon({0, 0}, r, uniform(0, 60));
        }
        const double w = uniform(100, 600);
        const double h = uniform(60, 300);
        return rotated(rect(-150, -60, w, h), uniform(0, 90), {});
    }

    /// A 1200 mm square turned by the angle (degrees), its corner within 120 mm of the origin.
    Polygon opening(double turn)
    {
        const double x = uniform(-120, 120);
        return rotated(rect(0, 0, 1200, 1200), turn, {x, uniform(-120, 120)});
    }

    std::mt19937 rng;
};

}  // namespace qor::geom::test
