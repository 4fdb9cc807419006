#pragma once
// Exposure value and white balance of one photo render: the record, its start from the settings
// and the scene, and the measurements taken from the accumulation. Built for interiors: it meters
// how strongly surfaces are lit, inside the camera's room, with window views and highlights heeded.

#include <cstdint>
#include <functional>

#include "pathtrace/photo_records.h"

namespace qor::pathtrace::detail {

/// Exposure and white balance of one render.
struct ExposureState {
    double ev = 0.0;
    double compensation = 0.0;
    bool fixedEv = false;
    bool autoExposure = false;
    bool metered = false;
    bool autoWhite = false;
    float whiteMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  ///< row-major, applied to linear RGB
};

/// One block of the frame during a measurement.
struct MeterBlock {
    double lumSum = 0.0;
    double albedoSum = 0.0;
    std::int32_t accepted = 0;
    std::int32_t pixels = 0;
    double cellSum[16] = {};
    std::int32_t cellCount[16] = {};
};

/// Which pixels a measurement admits; an empty function admits all.
using MeterZone = std::function<bool(int x, int y)>;

ExposureState makeExposureState(const scene::Scene& scene, const PhotoSettings& settings, bool sunOn);
/// Meters the shot when automatic exposure and fine metering are on; a failure changes nothing.
void applyAutoExposure(const Accum& accum, const CameraFrame& frame, const PhotoSettings& settings, ExposureState& state);
/// Measures the illumination colour into whiteMatrix; false, the record untouched, when it cannot.
bool meterWhiteBalance(const Accum& accum, int passes, ExposureState& state, bool panorama);
/// The pixels whose first hit lies in the camera's room, or an empty function without a room.
MeterZone meterZone(const Accum& accum, const CameraFrame& frame, const PhotoSettings& settings);
/// The block statistic of the admitted pixels; acceptedBlocks may be null.
bool meterBlocks(const Accum& accum, const MeterZone& zone, double& ev, std::uint64_t* acceptedBlocks);
/// Whether the point lies in the room of the contour (x, z pairs) and height.
bool insideRoom(V3 point, const std::vector<double>& contour, double height);
/// Whether a panorama row lies within 37.5° of the horizon.
bool panoramaBand(int y, int height);
/// The chromatic adaptation of the illuminant to white with the degree 0..1.
void adaptationMatrix(V3 illuminant, float degree, float out[9]);

}  // namespace qor::pathtrace::detail
