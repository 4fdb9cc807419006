#pragma once
// A large OBJ model made in a moment: a grid of quads, two triangles each, over a wavy floor, the
// size of what makers ship (two million triangles are 57 MB).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace qor::scene::test {

/// Writes an OBJ of at least `triangles` triangles (a square grid of quads) to the path; false when
/// it could not be written. The text is put together in memory and written at once.
inline bool writeGridObj(const std::string& path, std::int64_t triangles)
{
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(triangles) / 2.0)));
    std::string text;
    text.reserve(static_cast<std::size_t>(side * side * 32));
    char number[24];
    const auto put = [&](std::int64_t value) {
        text += ' ';
        text.append(number, std::to_chars(number, number + sizeof number, value).ptr);
    };
    for (std::int64_t r = 0; r <= side; ++r)
        for (std::int64_t c = 0; c <= side; ++c) {
            text += 'v';
            put(c);
            put(r * c % 7);
            put(r);
            text += '\n';
        }
    for (std::int64_t r = 0; r < side; ++r)
        for (std::int64_t c = 0; c < side; ++c) {
            // Corners numbered from 1: a and a + 1 on this row, b and b + 1 on the next.
            const std::int64_t a = r * (side + 1) + c + 1, b = a + side + 1;
            const std::int64_t corners[6] = {a, a + 1, b + 1, a, b + 1, b};
            for (int f = 0; f < 2; ++f) {
                text += 'f';
                for (int k = 0; k < 3; ++k) put(corners[3 * f + k]);
                text += '\n';
            }
        }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace qor::scene::test
