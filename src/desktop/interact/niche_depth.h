#pragma once
// The depth a niche tool cuts into a wall or a box face: the set depth where it leaves the host a
// back, else as deep as the host allows.

namespace qor::desktop {

/// The set niche depth where it leaves 20 mm of its wall or box face behind it, else as deep as does
/// (on the 5 mm step, 10 mm at least).
double nicheDepthFor(double host, double wanted);

}  // namespace qor::desktop
