#pragma once
// The pictures of the commercial offer that a project file keeps (its table "offer_shot"): one row
// per picture, as PNG, with its caption, in the offer's order.

#include <string>
#include <vector>

namespace qor::store {

/// One picture of the offer as the file keeps it.
struct OfferShotRow {
    std::string caption;
    std::string png;  ///< the picture as PNG data
    int width = 0;    ///< pixels
    int height = 0;   ///< pixels
};

/// The most pictures read from one file; a file with more opens with the first ones.
inline constexpr int kMostOfferShots = 100;

/// The creation script of the table: the schema step that takes a file from version 5 to 6.
std::string offerShotTableScript();
/// Makes the file's offer pictures exactly the given ones, in their order, in one transaction.
bool writeOfferShots(const std::string& path, const std::vector<OfferShotRow>& shots, std::string& error);
/// The file's offer pictures in their order (at most kMostOfferShots); none and no error when the
/// file has no such table.
std::vector<OfferShotRow> readOfferShots(const std::string& path, std::string& error);

}  // namespace qor::store
