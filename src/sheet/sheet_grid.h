#pragma once
// Which items of a sheet (paths or texts, by index) lie near a box: each is filed under the 8 mm
// cells its box covers. An item that moves is filed again under its new cells; a query checks the
// real geometry, so the stale entries only cost a test.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "geom/geometry.h"

namespace qor::sheet {

class SheetGrid {
public:
    SheetGrid(double width, double height) : columns_(cellOf(width) + 1), rows_(cellOf(height) + 1), items_(cells()) {}

    void file(std::size_t index, const geom::Box& box)
    {
        forCells(box, [&](std::size_t cell) {
            std::vector<std::size_t>& list = items_[cell];
            if (list.empty() || list.back() != index) list.push_back(index);
        });
    }

    /// Calls f once with every item filed under a cell the box covers.
    template <typename F>
    void near(const geom::Box& box, F&& f)
    {
        ++stamp_;
        forCells(box, [&](std::size_t cell) {
            for (const std::size_t index : items_[cell]) {
                if (index >= stamps_.size()) stamps_.resize(index + 1, 0);
                if (stamps_[index] == stamp_) continue;
                stamps_[index] = stamp_;
                f(index);
            }
        });
    }

private:
    static constexpr double kCell = 8.0;

    static int cellOf(double x) { return std::clamp(static_cast<int>(std::floor(x / kCell)), 0, 400); }
    std::size_t cells() const { return static_cast<std::size_t>(columns_ * rows_); }

    template <typename F>
    void forCells(const geom::Box& box, F&& f) const
    {
        if (!(box.minX <= box.maxX && box.minY <= box.maxY)) return;
        const int x0 = std::min(cellOf(box.minX), columns_ - 1), x1 = std::min(cellOf(box.maxX), columns_ - 1);
        const int y0 = std::min(cellOf(box.minY), rows_ - 1), y1 = std::min(cellOf(box.maxY), rows_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) f(static_cast<std::size_t>(y * columns_ + x));
    }

    int columns_;
    int rows_;
    std::vector<std::vector<std::size_t>> items_;
    std::vector<unsigned> stamps_;
    unsigned stamp_ = 0;
};

}  // namespace qor::sheet
