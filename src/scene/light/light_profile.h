#pragma once
// Angular light profiles: 181 relative intensities for 0, 1, …, 180 degrees from a light's axis,
// made from a beam angle or read from an IESNA LM-63 photometric file.

#include <string>
#include <string_view>
#include <vector>

namespace qor::scene {

/// The profile of a beam of the full angle (clamped to 1 … 360°): 0.5 at half the angle; the soft
/// form also cuts off softly around 1.1 × the angle (at most 80°) and is 0 from 90° on.
std::vector<float> beamProfile(double beamDeg, bool soft);
/// The luminous flux of the profile per unit of intensity (4π for a profile of 1 everywhere); 0 for
/// fewer than two values.
double profileFlux(const std::vector<float>& profile);
/// Reads an LM-63 file into a rotationally symmetric profile, 1 on the axis (or at its peak when the
/// light goes mainly sideways). False with a message when the file cannot be used; the profile
/// then holds nothing usable.
bool parseIes(std::string_view bytes, std::vector<float>& profile, std::string& error);

}  // namespace qor::scene
