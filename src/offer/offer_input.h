#pragma once
// What the commercial offer is composed from: the project, catalogue and estimate it borrows, the
// salon profile, today's date, the logo and the pictures, and a source of small article pictures.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/salon_profile.h"

namespace qor::model {
struct Catalog;
struct Project;
struct ProjectEstimate;
struct Sku;
}  // namespace qor::model

namespace qor::offer {

/// An encoded image (PNG or JPEG bytes) with its size in pixels.
struct Picture {
    std::string mime = "image/png";
    std::string data;
    int width = 0;
    int height = 0;
};

/// A picture of the offer with its caption.
struct OfferPicture {
    std::string title;
    Picture picture;
};

/// The input of one composition; it borrows the session's objects and is never kept.
struct OfferInput {
    const model::Project* project = nullptr;
    const model::Catalog* catalog = nullptr;
    const model::ProjectEstimate* estimate = nullptr;
    model::SalonProfile salon;
    Picture logo;
    std::string date;  ///< today, "dd.MM.yyyy"
    std::string currency = "₽";
    std::vector<OfferPicture> shots;         ///< 3D frames, in the order taken
    std::vector<OfferPicture> roomPictures;  ///< tiled walls and floors, at most 7
    std::function<std::optional<Picture>(const model::Sku&)> pictureFor;
};

}  // namespace qor::offer
