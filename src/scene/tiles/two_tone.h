#pragma once
// Recolouring the grout joints of a tile picture: the thin rows or columns that stand out from the
// tile body by brightness are found and moved smoothly towards a target colour. Pictures are 8-bit
// RGBA rows `stride` bytes apart; alpha is never read or changed. No state: any thread may call it.

#include <array>
#include <cstdint>
#include <vector>

namespace qor::scene {

/// The result of the joint search: the mean joint colour and the median body colour.
struct TwoTone {
    bool found = false;
    std::array<std::uint8_t, 3> lineColor{};
    std::array<std::uint8_t, 3> bodyColor{};
};

/// Moves the picture's joints to the target colour in place; false (picture unchanged) when it
/// has no distinct joints.
bool tintTwoTone(std::uint8_t* pixels, int width, int height, int stride, const std::uint8_t target[3]);
/// The joint rows or columns of the picture and the colours of joints and body.
TwoTone findTwoTone(const std::uint8_t* pixels, int width, int height, int stride);

/// Rec. 709 luma of 8-bit R, G, B.
double luma709(double r, double g, double b);
/// The element at index n / 2 of the sorted values; 0 for none.
double medianOf(std::vector<double> values);
/// The indices of the darker outlying means when they outnumber the brighter ones, else of the
/// brighter ones; ascending.
std::vector<int> outlierLines(const std::vector<double>& means);
/// The number of runs of consecutive indices.
int runCount(const std::vector<int>& indices);

}  // namespace qor::scene
