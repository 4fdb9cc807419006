#include "model/salon_profile.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "base/translation.h"
#include "base/user_file.h"

namespace qor::model {
namespace {

using nlohmann::json;

}  // namespace

void to_json(json& j, const SalonProfile& p)
{
    j = {{"format", "qor-salon-profile"},
         {"version", 1},
         {"name", p.name},
         {"legalName", p.legalName},
         {"inn", p.inn},
         {"kpp", p.kpp},
         {"ogrn", p.ogrn},
         {"address", p.address},
         {"phone", p.phone},
         {"email", p.email},
         {"site", p.site},
         {"bank", p.bank},
         {"logoFile", p.logoFile},
         {"signTitle", p.signTitle},
         {"signName", p.signName},
         {"validDays", p.validDays},
         {"footer", p.footer},
         {"works", p.works}};
    if (!p.hidden.empty()) j["hidden"] = p.hidden;
}

// "format" and "version" are not looked at. A "works" object is read by the works reader, whose
// missing keys are 0 or false, so only a profile without "works" keeps the default prices.
void from_json(const json& j, SalonProfile& out)
{
    SalonProfile p;
    p.name = j.value("name", p.name);
    p.legalName = j.value("legalName", p.legalName);
    p.inn = j.value("inn", p.inn);
    p.kpp = j.value("kpp", p.kpp);
    p.ogrn = j.value("ogrn", p.ogrn);
    p.address = j.value("address", p.address);
    p.phone = j.value("phone", p.phone);
    p.email = j.value("email", p.email);
    p.site = j.value("site", p.site);
    p.bank = j.value("bank", p.bank);
    p.logoFile = j.value("logoFile", p.logoFile);
    p.signTitle = j.value("signTitle", p.signTitle);
    p.signName = j.value("signName", p.signName);
    p.validDays = readInt(j, "validDays", p.validDays);
    p.footer = j.value("footer", p.footer);
    if (const auto it = j.find("works"); it != j.end()) p.works = it->get<WorkPrices>();
    p.hidden = j.value("hidden", p.hidden);
    out = std::move(p);
}

bool readSalonProfileFile(const std::string& path, SalonProfile& profile, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    std::string readError;
    ReadRefusal refusal = ReadRefusal::None;
    if (!readWholeFile(path, kLargestSalonProfileBytes, bytes, readError, &refusal)) {
        // A missing profile is no error: the salon has not filled one in yet.
        if (refusal != ReadRefusal::Unopened) error = trArgs("Профиль салона не прочитан: %1", readError);
        return false;
    }
    // Parse errors, wrong types and running out of memory on an absurd file all end here.
    try {
        const std::string text(bytes.begin(), bytes.end());
        json doc;
        std::string parseError;
        if (!parseJsonText(text, doc, parseError)) {
            error = trArgs("Профиль салона повреждён: %1", parseError);
            return false;
        }
        profile = doc.get<SalonProfile>();
        return true;
    } catch (const std::exception& e) {
        error = trArgs("Профиль салона повреждён: %1", e.what());
        return false;
    }
}

std::string salonName(const SalonProfile& profile)
{
    return profile.name.find_first_not_of(" \t\r\n") == std::string::npos ? std::string("QORVANE 3D") : profile.name;
}

bool writeSalonProfileFile(const std::string& path, const SalonProfile& profile, std::string& error)
{
    const std::filesystem::path target = utf8Path(path);
    // A folder that cannot be made shows as a failure to write the file just below.
    std::error_code ignored;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);

    const std::string text = json(profile).dump(2, ' ', false, json::error_handler_t::replace);
    std::string failure;
    if (writeUserFile(path, text, failure)) return true;
    error = trArgs("Профиль салона не записан: %1", causeNamingFile(path, failure));
    return false;
}

}  // namespace qor::model
