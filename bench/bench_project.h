#pragma once
// The document-model benchmarks' project: 20 rooms with 10 finished faces each, with regions,
// objects and lights. Shared by the benchmarks that save, seed or edit a realistic project.

#include <string>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/project.h"

namespace qor::bench {

/// One room of the benchmark project; `index` varies its size and name.
inline model::Room benchRoom(int index)
{
    model::Room r;
    r.id = model::newId();
    r.name = "Комната " + std::to_string(index);
    r.contour = geom::rect(0, 0, 3000 + index, 2400);
    r.wallThickness = {120, 120, 100, 100};
    r.openings.resize(2);
    for (int f = 0; f < 10; ++f) {
        model::SurfaceFinish& finish = r.finishes[f < 4 ? model::wallKey(f) : "niche:" + std::to_string(f)];
        finish.skuSlots = {model::newId(), model::newId()};
        finish.params.patternId = "bond_1_2";
        model::Region region;
        region.id = model::newId();
        region.polygon = geom::rect(100, 100, 900, 600);
        region.skuSlots = {model::newId()};
        finish.regions = {region, region};
    }
    r.objects.resize(5);
    for (auto& o : r.objects) {
        o.id = model::newId();
        o.asset = "plumbing.toilet";
        o.pos = {500, 300, 0};
    }
    r.lights.resize(4);
    for (auto& l : r.lights) l.id = model::newId();
    return r;
}

/// The benchmark project, built once.
inline const model::Project& benchProject()
{
    static const model::Project project = [] {
        model::Project p;
        p.id = model::newId();
        for (int i = 0; i < 20; ++i) p.rooms.push_back(benchRoom(i));
        return p;
    }();
    return project;
}

}  // namespace qor::bench
