#pragma once
// A session over a temporary user folder with priced tiled rooms, its workspace, and the messages the
// workspace posts; Russian interface and a test documents folder.

#include <string>
#include <utility>
#include <vector>

#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "desktop/shell_tools.h"
#include "fixtures/tiled_rooms.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

class ViewsFixture : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    std::vector<std::pair<QString, int>> messages;

    ViewsFixture()
    {
        Theme::instance().apply(1);
        QLocale::setDefault(QLocale(QLocale::Russian));
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        QObject::connect(&ws, &Workspace::message, [this](const QString& t, int level) { messages.push_back({t, level}); });
    }

    /// Opens a project of tiled rooms priced per m² (the floor tile without a price when asked).
    void openRooms(int rooms, bool priceFloor = true)
    {
        session.newProject("Ванная", 2700);
        session.catalog = fixtures::colouredCatalog();
        for (auto& [id, sku] : session.catalog.skus) {
            sku.pack = {.pcs = 6, .m2 = 0, .kg = 0};
            sku.price.perM2 = id == fixtures::bathroom::kFloorTile && !priceFloor ? 0 : 185050;
        }
        ++session.catalogVersion;
        for (int i = 0; i < rooms; ++i)
            session.project.rooms.push_back(fixtures::tiledRoom("r" + std::to_string(i + 1), "Комната " + std::to_string(i + 1)));
        ++session.documentVersion;
        ws.reset();
    }
    bool posted(const QString& text, int level) const
    {
        for (const auto& [t, l] : messages)
            if (t == text && l == level) return true;
        return false;
    }
    std::string shell(const std::string& command) { return desktop::shellOutput(command, folder).value_or("<failed>"); }
};

}  // namespace qor::ui::testing
