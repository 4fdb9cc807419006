#pragma once
// The commercial side of a project: offer data, discounts, manual edits of estimate lines, the
// project's own lines, fixed prices and the salon's works and furniture price lists, with their
// JSON form.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qor::model {

/// A discount: a sum when amount is at least 1, otherwise pct percent; none when both are 0 or less.
struct Discount {
    double pct = 0.0;
    std::int64_t amount = 0;  ///< kopecks

    friend bool operator==(const Discount&, const Discount&) = default;
};

/// Prices frozen when an offer was issued, in kopecks; assets and materials use only perPiece.
struct FixedPrice {
    std::int64_t perM2 = 0;
    std::int64_t perPiece = 0;
    std::int64_t perPack = 0;

    friend bool operator==(const FixedPrice&, const FixedPrice&) = default;
};

/// The user's manual edit of one estimate line.
struct LineEdit {
    std::optional<double> qty;           ///< in the line's unit
    std::optional<std::int64_t> price;   ///< kopecks per the line's price unit
    std::optional<double> reserve;       ///< percent of extra stock
    bool excluded = false;               ///< hidden in this project
    bool included = false;               ///< shown although the salon hides it everywhere
    double calcQty = 0.0;                ///< computed quantity when the edit was made

    friend bool operator==(const LineEdit&, const LineEdit&) = default;
};

/// An own estimate line of a project, or one of the salon's own works.
struct CustomLine {
    std::string id;
    std::string name;             ///< lines with an empty name are not shown
    std::string unit = "шт";
    std::string basis;            ///< empty: qty; "tiled", "wall" or "floor": that tiled area in m²
    double qty = 1.0;
    std::int64_t price = 0;       ///< kopecks per unit

    friend bool operator==(const CustomLine&, const CustomLine&) = default;
};

/// The salon's price list of labour, in kopecks; a price of 0 means the salon does not do that work.
struct WorkPrices {
    bool enabled = false;
    std::int64_t layWallPerM2 = 0;
    std::int64_t layFloorPerM2 = 0;
    std::int64_t cutPerPiece = 0;
    std::int64_t holePerPiece = 0;
    std::int64_t decorPerPiece = 0;
    std::int64_t miterPerM = 0;
    std::vector<CustomLine> extra;  ///< the salon's own works, added to every estimate

    friend bool operator==(const WorkPrices&, const WorkPrices&) = default;
};

/// Prices of parametric furniture, in kopecks.
struct FurniturePrices {
    std::int64_t carcassPerM2 = 320000;
    std::int64_t frontPerM2 = 1150000;
    std::int64_t mirrorPerM2 = 650000;
    std::int64_t topPerM2 = 1400000;
    std::int64_t drawer = 320000;
    std::int64_t hinge = 45000;
    std::int64_t handle = 70000;
    std::int64_t profilePerM = 180000;  ///< per metre of handle profile
    std::int64_t pushLatch = 40000;
    std::int64_t legs = 160000;       ///< once for an item standing on legs
    std::int64_t plinthPerM = 90000;
    std::int64_t hanging = 90000;     ///< once for an item hung on the wall
    std::int64_t assembly = 250000;   ///< once per item

    friend bool operator==(const FurniturePrices&, const FurniturePrices&) = default;
};

/// The commercial offer state of a project. Map keys are estimate line keys (see deal_keys.h),
/// except for "prices", which is keyed by price keys such as "sku:" and a SKU id.
struct Deal {
    std::string number;
    std::string date;   ///< "dd.MM.yyyy"
    int validDays = 14;
    Discount total;     ///< discount on the whole order
    std::map<std::string, Discount> lines;
    std::string note;
    std::map<std::string, FixedPrice> prices;  ///< empty while prices follow the catalogue
    std::string pricesDate;                    ///< "dd.MM.yyyy"
    std::optional<WorkPrices> works;           ///< frozen together with the prices
    std::optional<FurniturePrices> furniture;  ///< furniture rates frozen together with the prices
    std::map<std::string, LineEdit> edits;
    std::vector<CustomLine> custom;

    friend bool operator==(const Deal&, const Deal&) = default;
};

/// JSON form of the deal: "validDays" always, the rest only when it carries something.
void to_json(nlohmann::json& j, const Deal& d);
void from_json(const nlohmann::json& j, Deal& d);
/// JSON form of a discount: only "amount" when it is positive, else only a positive "pct".
void to_json(nlohmann::json& j, const Discount& d);
void from_json(const nlohmann::json& j, Discount& d);
/// JSON form of a fixed price: only the non-zero prices.
void to_json(nlohmann::json& j, const FixedPrice& p);
void from_json(const nlohmann::json& j, FixedPrice& p);
/// JSON form of a line edit: set values and true flags only; the optional numbers never fail to read.
void to_json(nlohmann::json& j, const LineEdit& e);
void from_json(const nlohmann::json& j, LineEdit& e);
/// JSON form of an own line: every key except an empty "basis".
void to_json(nlohmann::json& j, const CustomLine& c);
void from_json(const nlohmann::json& j, CustomLine& c);
/// JSON form of the works price list: "enabled" and the six prices always, "extra" when not empty.
void to_json(nlohmann::json& j, const WorkPrices& w);
void from_json(const nlohmann::json& j, WorkPrices& w);

}  // namespace qor::model
