#pragma once
// A session over a temporary user folder with a small project of tiled rooms.

#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "desktop/shell_tools.h"
#include "fixtures/tiled_rooms.h"
#include "surface/resolve_surface.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"

namespace qor::ui::testing {

using fixtures::tiledRoom;

class OfferFixture : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};

    OfferFixture() { Theme::instance().apply(1); }

    /// Opens a project of the rooms, priced against the reference articles in two colours.
    void openRooms(int rooms)
    {
        session.newProject("Квартира", 2700);
        session.catalog = fixtures::colouredCatalog();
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
