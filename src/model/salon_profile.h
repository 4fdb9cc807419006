#pragma once
// The salon's own data, shared by all its projects: names, requisites and contacts, logo, signature
// line and offer conditions, its works price list and the estimate lines it hides everywhere. Kept in
// "salon_profile.json" in the user folder.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/translation.h"
#include "model/deal.h"

namespace qor::model {

/// The salon profile; the tax numbers, e-mail and logo path are free text, never validated.
struct SalonProfile {
    std::string name = tr("Салон плитки");
    std::string legalName;
    std::string inn;
    std::string kpp;
    std::string ogrn;
    std::string address;
    std::string phone;
    std::string email;
    std::string site;
    std::string bank;      ///< bank, accounts and BIC in one text
    std::string logoFile;  ///< PNG or JPEG; empty for none
    std::string signTitle = tr("Менеджер");
    std::string signName;
    int validDays = 14;  ///< days an offer stays valid where the deal gives none
    std::string footer =
        tr("Предложение не является публичной офертой. Количество рассчитано по раскладке с запасом на подрезку.");
    WorkPrices works{.enabled = true,
                     .layWallPerM2 = 180000,
                     .layFloorPerM2 = 150000,
                     .cutPerPiece = 5000,
                     .holePerPiece = 35000,
                     .decorPerPiece = 30000,
                     .miterPerM = 0,
                     .extra = {}};
    std::vector<std::string> hidden;  ///< estimate line keys hidden in every estimate

    friend bool operator==(const SalonProfile&, const SalonProfile&) = default;
};

/// The salon's name as every output prints it (the sheets' stamp, the offer, the estimate workbook):
/// the profile's name, or the product name "QORVANE 3D" when that name is blank.
std::string salonName(const SalonProfile& profile);

/// JSON form "qor-salon-profile": every key always, "hidden" only when not empty. The reader starts
/// from the default profile; a "works" object replaces the default works whole.
void to_json(nlohmann::json& j, const SalonProfile& p);
void from_json(const nlohmann::json& j, SalonProfile& p);

/// The largest salon profile file read: its texts, with the logo as a file name.
inline constexpr std::uint64_t kLargestSalonProfileBytes = std::uint64_t{4} << 20;
/// Reads the profile file at a UTF-8 path, up to kLargestSalonProfileBytes. False with the error
/// untouched when the file cannot be opened, false with "Профиль салона не прочитан: %1" (the reader's
/// reason, naming the file and the limit) when it is larger or does not fit in memory, and with
/// "Профиль салона повреждён: %1" when it cannot be read; the profile changes only on success.
bool readSalonProfileFile(const std::string& path, SalonProfile& profile, std::string& error);
/// Replaces the profile file at a UTF-8 path atomically, creating its folder; on failure the old file
/// stays whole and the error says why.
bool writeSalonProfileFile(const std::string& path, const SalonProfile& profile, std::string& error);

}  // namespace qor::model
