// The drawing sheets of the open project, cached under the document stamp folded with the asset
// outline epoch, and the options they are built with.
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "room/asset_outline.h"
#include "sheet/sheet_set.h"

namespace qor::desktop {

const std::vector<sheet::Sheet>& Session::sheets()
{
    // Unsigned arithmetic wraps; the epoch lets outlines that arrive later rebuild unchanged projects.
    const std::uint64_t key = cacheStamp() * 1000003u + model::outlineProviderEpoch();
    if (sheetsCache && sheetsCache->key == key) return sheetsCache->sheets;
    std::vector<sheet::Sheet> built = sheet::buildSheets(project, catalog, sheetOptions());
    sheetsCache = SheetsCache{key, std::move(built)};
    return sheetsCache->sheets;
}

sheet::SheetOptions Session::sheetOptions() const
{
    sheet::SheetOptions options;
    options.title.project = project.name;
    options.title.client = project.client.name;
    options.title.salon = model::salonName(salonProfile);
    options.title.manager = project.client.manager;
    options.title.date = localTimeText("%d.%m.%Y");
    options.title.object = project.client.objectName.empty() ? project.name : project.client.objectName;
    options.title.address = project.client.address;
    options.salonRules = salonRules;
    options.autoDims = model::AutoDimOptions{};
    options.tileColours = sheetTileColors;
    return options;
}

void Session::resetSheets() { sheetsCache.reset(); }

}  // namespace qor::desktop
