#pragma once
// The own-tile editor's form: the texts of its entry fields with their defaults, filling a form from
// an existing article, checking the texts field by field and turning them into an article, and the
// small operations on the list of faces and their relief and roughness maps.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/sku.h"

namespace qor::desktop {

/// Map files chosen for one face of the card, and the relief level its normal map was made with.
struct FaceMaps {
    std::string normal;     ///< picture file of the normal map, empty for none
    std::string roughness;  ///< picture file of the roughness map, empty for none
    int relief = -1;  ///< strength of the relief built from the photo, 0 … 100; −1: none
};

/// The entry field at fault and the translated message for it.
struct FieldError {
    std::string field;  ///< "name", "length", "width", "thickness", "joint", "price", "pack" or "color"
    std::string message;
};

/// The own-tile editor's form: mostly the texts of its entry fields.
struct TileDraft {
    int mode = 0;          ///< 0 new tile, 1 edit of sourceId, 2 copy of it
    std::string sourceId;  ///< the article edited or copied
    model::Sku base;       ///< the article the draft started from; fields the form lacks stay
    std::string name;
    std::string article;
    std::string length = "600";
    std::string width = "600";
    std::string thickness = "9";
    std::string joint = "2";
    std::string material = "porcelain";
    std::string finish = "matte";
    bool rectified = true;
    std::string price = "0";
    std::string priceUnit = "m2";  ///< "m2" or "piece"
    std::string pack = "4";
    std::string color;  ///< "#RRGGBB" or empty
    std::vector<model::SkuFace> faces;
    std::vector<std::string> photos;    ///< picture files that become faces on save, after `faces`
    std::vector<FaceMaps> faceMaps;     ///< per position of `faces` followed by `photos`
    bool changed = false;
    std::string collection;
    std::string manufacturer;
    std::string country;
    /// The length and width in force, mm: the last taken that a tile can have, which the preview
    /// draws while a text is refused.
    std::array<double, 2> sides{600.0, 600.0};
};

/// A draft for editing (copy false) or copying (copy true) the article.
TileDraft copyTileDraft(const model::Sku& sku, bool copy);
/// Checks the draft's texts in the form's order; true with the article filled, false with the
/// first failing field and its message (the article untouched).
bool tileFromDraft(const TileDraft& draft, model::Sku& sku, FieldError& error);
/// The text without spaces, tabs, line feeds, carriage returns, vertical tabs and form feeds at both ends.
std::string trimWhite(const std::string& text);
/// A length in mm ("1,2 м", "45 см", "600+5") typed into the size field `field` ("length", "width",
/// "thickness" or "joint"), held to the card check's limits of a tile (sides 10 to 3 600 mm, a
/// thickness of 3 to 40 mm or none, a joint up to 20 mm); an empty optional field is 0.
bool parseSizeMm(const std::string& text, const std::string& field, bool required, double& value,
                 FieldError& error);
/// Why the text typed into the size field `field` makes no tile: what saving the form would answer
/// for it; empty when the tile takes it.
std::string tileSizeRefusal(const std::string& field, const std::string& text);
/// What a thickness or joint of 0 (or none) typed into the field `field` means for the tile: the
/// estimate's thickness from the salon's rules, the face's own joint; empty for any other text or field.
std::string tileSizeNote(const std::string& field, const std::string& text);
/// The draft's length (side 0) or width (side 1) in force, mm: the one its text gives when a tile
/// can have it, else the one `sides` keeps.
double sideInForce(const TileDraft& draft, int side);
/// The sides the draft keeps become those its texts give where a tile can have them: once a size
/// is taken (Enter, the field left) or the draft is made.
void keepSidesInForce(TileDraft& draft);
/// A number typed with blanks, thin spaces, a rouble sign and a comma for the decimal point; an
/// empty text is 0. False for anything else than one finite number.
bool parseNumberText(const std::string& text, double& value);
/// Kopecks as a price entry text: "2800" or "2800,50" (with the language's separator), no grouping.
std::string priceEntryText(std::int64_t kopecks);
/// A length as an entry text with up to ten significant digits and a comma: "600", "597,5".
std::string lengthEntryText(double mm);

/// Removes the face (or the photo after the faces) at the position, with its maps.
void removeDraftFace(TileDraft& draft, std::size_t position);
/// The maps of the position, the list extended with empty entries when it is shorter.
FaceMaps& faceMapsAt(TileDraft& draft, std::size_t position);
/// Whether a map's proportions match its colour picture within 2 %; true when a size is unknown.
bool mapAspectMatches(int mapWidth, int mapHeight, int pictureWidth, int pictureHeight);
/// Imports the chosen map files of every face into the library; the first failure gives
/// "Лицо N, карта: …" and false.
bool checkFaceMaps(const std::string& libraryRoot, std::vector<model::SkuFace>& faces,
                   const std::vector<FaceMaps>& maps, std::string& message);

}  // namespace qor::desktop
