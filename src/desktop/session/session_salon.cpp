// The salon profile kept in the user folder, whose works and hidden lines drive every estimate, and
// the pictures the user adds to the commercial offer of the open project.
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"

namespace qor::desktop {
namespace {

/// The profile file's name in the user folder.
constexpr const char* kSalonProfileFile = "salon_profile.json";

/// Copies the profile's work prices and hidden estimate lines into the salon rules.
void adoptProfileRules(const model::SalonProfile& profile, model::EstimateSettings& rules)
{
    rules.rules.works = profile.works;
    rules.rules.hidden = profile.hidden;
}

}  // namespace

std::string Session::salonProfilePath() const { return userPath(*this, kSalonProfileFile); }

void Session::loadSalonProfile()
{
    std::string error;
    if (!model::readSalonProfileFile(salonProfilePath(), salonProfile, error) && !error.empty()) {
        messages.push_back(error);
        keepStartRefusal(salonProfilePath(), error);
    }
    adoptProfileRules(salonProfile, salonRules);
}

bool Session::saveSalonProfile(const model::SalonProfile& profile, std::string& error)
{
    // The profile held is the built-in one while the user's file could not be read: it replaces
    // nothing of that file.
    if (keepsRefusedFile(salonProfilePath(), error)) {
        error = trArgs("Профиль салона не записан: %1", error);
        return false;
    }
    if (!model::writeSalonProfileFile(salonProfilePath(), profile, error)) return false;
    startRefusals.erase(salonProfilePath());
    salonProfile = profile;
    adoptProfileRules(salonProfile, salonRules);
    resetEstimate();
    resetSheets();
    ++documentVersion;
    return true;
}

void Session::addOfferShot(OfferShot shot)
{
    if (shot.jpeg.empty() && shot.png.empty()) return;
    offerShots.push_back(std::move(shot));
    ++offerShotsVersion;
    // A photo takes minutes to make: the project file keeps it, so the project has changed.
    dirty = dirty || projectOpen;
}

void Session::removeOfferShot(std::size_t index)
{
    if (index >= offerShots.size()) return;
    offerShots.erase(offerShots.begin() + static_cast<std::ptrdiff_t>(index));
    ++offerShotsVersion;
    dirty = dirty || projectOpen;
}

std::vector<store::OfferShotRow> Session::offerShotRows() const
{
    std::vector<store::OfferShotRow> rows;
    for (const OfferShot& shot : offerShots)
        if (!shot.png.empty()) rows.push_back({shot.caption, shot.png, shot.width, shot.height});
    return rows;
}

}  // namespace qor::desktop
