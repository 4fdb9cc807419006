#pragma once
// A session over a temporary user folder with a small project of tiled rooms: rectangular rooms
// 3000 × 2000 mm and 2700 high, their four walls and their floor laid with the reference articles.

#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "desktop/shell_tools.h"
#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "surface/resolve_surface.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"

namespace qor::ui::testing {

/// A rectangular room named `name` with its walls and floor laid.
inline model::Room tiledRoom(const std::string& id, const std::string& name)
{
    namespace bath = fixtures::bathroom;
    model::Room room;
    room.id = id;
    room.name = name;
    room.contour = geom::rect(0, 0, 3000, 2000);
    room.height = 2700;
    for (int wall = 0; wall < 4; ++wall) room.finishes["wall:" + std::to_string(wall)] = bath::tiled(bath::kWallTile);
    room.finishes["floor"] = bath::tiled(bath::kFloorTile);
    return room;
}

class OfferFixture : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};

    OfferFixture() { Theme::instance().apply(1); }

    /// Opens a project of the rooms, priced against the reference articles in two colours.
    void openRooms(int rooms)
    {
        namespace bath = fixtures::bathroom;
        session.newProject("Квартира", 2700);
        model::Catalog catalog = bath::bathCatalog();
        for (auto& [id, sku] : catalog.skus) {
            sku.color = id == bath::kFloorTile ? "#C8B89A" : "#E8EEF2";
            sku.name = id;
        }
        session.catalog = catalog;
        ++session.catalogVersion;
        for (int i = 0; i < rooms; ++i)
            session.project.rooms.push_back(tiledRoom("r" + std::to_string(i + 1), "Комната " + std::to_string(i + 1)));
        ++session.documentVersion;
    }

    /// The laid face of the room with the key.
    const model::ResolvedSurface& face(std::size_t room, const std::string& key)
    {
        for (const model::ResolvedSurface& f : session.surfaces(session.project.rooms.at(room)))
            if (f.surface.key == key) return f;
        ADD_FAILURE() << "no face " << key;
        static model::ResolvedSurface none;
        return none;
    }
};

}  // namespace qor::ui::testing
