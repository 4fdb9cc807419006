#pragma once
// The depth a niche tool cuts into a wall or a box face: the set depth where it leaves the host a
// back, else as deep as the host allows.

#include <string>

#include "cmd/api/size_limits.h"

namespace qor::desktop {

/// The set niche depth where it leaves 20 mm of its wall or box face behind it, else as deep as does
/// (on the 5 mm step, cmd::api::kSmallestNicheDepth at least: a host too thin for more still gets it).
double nicheDepthFor(double host, double wanted);

/// What a niche tool of the set depth `wanted` cuts into a host `host` mm deep where that host takes
/// less: "80 мм — стена 100 мм", or "… — короб 70 мм" for a box face, each figure bound to its unit
/// by a no-break space; empty where it takes the depth.
std::string nicheDepthCut(double host, double wanted, bool box);
/// What the niche tool says of such a host, at the pointer and once the niche is cut: "Ниша мельче
/// заданной: 80 мм — стена 100 мм"; empty where the host takes the depth.
std::string nicheShallowerText(double host, double wanted, bool box);

}  // namespace qor::desktop
