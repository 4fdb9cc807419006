#pragma once
// The archive of a room tour as the tour service takes it: every point's panorama, its preview and
// its medium picture, and "tour.json" with the points and the links between rooms through doors.

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>

#include <nlohmann/json_fwd.hpp>

#include "ui/cloud/tour_points.h"

namespace qor::model {
struct Project;
}

namespace qor::ui {

/// The encoded pictures of one point's panorama.
struct TourImage {
    std::string name;
    std::string mediumName;  ///< empty: no medium picture
    std::string previewName;
    QByteArray jpeg;
    QByteArray medium;
    QByteArray preview;
    int width = 0;
};

/// The links of each point to the points of rooms joined to its room by a door.
nlohmann::json tourLinks(const model::Project& project, const std::vector<TourPoint>& points, std::size_t index);
/// The ZIP bytes of the tour; images[i] belongs to points[i].
std::vector<std::uint8_t> writeTourArchive(const model::Project& project, const std::string& title,
                                           const std::vector<TourPoint>& points, const std::vector<TourImage>& images);

}  // namespace qor::ui
