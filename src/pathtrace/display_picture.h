#pragma once
// Development of a linear frame into the picture on the screen: exposure, glow around highlights,
// vignette and grain, white balance, tone curve, sRGB encoding, colour look and dither; and the
// small parallel-rows routine that spreads such work over threads.

#include <cstdint>
#include <functional>
#include <vector>

#include "pathtrace/photo_records.h"

namespace qor::pathtrace {

struct Lut;

/// The display scale of an exposure value: 1 / (2^ev × 1.2).
double exposureScale(double ev);
/// The exposure value estimated from a linear frame (3 floats per pixel).
double frameEv(const std::vector<float>& frame, int width, int height);
/// The soft halo of the light brighter than display white, full size; scale is the exposure scale.
std::vector<float> glow(const std::vector<float>& frame, int width, int height, double scale, int threads);
/// Develops the frame into out (and, when display is not null, the display floats in 0..1).
void developImage(PhotoImage& out, const std::vector<float>& frame, int width, int height, double scale,
                  const float whiteMatrix[9], const std::vector<float>& glowPicture, int toneCurve, bool lensLook,
                  const Lut& lut, int threads, std::vector<float>* display);

/// Runs work on threads − 1 new threads and the calling thread and joins them all; when a thread
/// cannot be started the ones already running are joined and the failure is thrown.
void runThreads(int threads, const std::function<void()>& work);
/// body(i) for every i below count, handed out one at a time over threads.
void parallelRows(int count, int threads, const std::function<void(int)>& body);

void toneAgx(float c[3]);
void toneNeutral(float c[3]);
float srgbEncode(float v);

}  // namespace qor::pathtrace
