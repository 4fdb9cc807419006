/*
 * Builds the project state that the material, niche and block tests start from, and finds widgets
 * on the inspector page by what they show. The add helpers write straight into the session without
 * a tool call, so nothing is refused or recorded there. pick() then selects a thing and rebuilds
 * the page, after which the lookups search that page. Calls sent by the widgets are read back
 * through lastScript() and lastCall().
 */
#pragma once
// Room "A" (2000 × 1500 mm) with a block, a wall niche and library materials, and the lookups the
// tests of the material, niche and block rows share.

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "estimate/material_library.h"
#include "geom/polygon.h"
#include "panel_fixture.h"
#include "ui/catalog/material_picker.h"

namespace qor::ui::testing {

class MaterialRowsTest : public InspectorTest {
protected:
    // An id already in the library has these five fields overwritten and its other fields kept.
    model::LibraryMaterial& addMaterial(const std::string& id, const std::string& category, const std::string& color,
                                        bool tintable = false)
    {
        model::LibraryMaterial& m = session.catalog.materials[id];
        m.id = id;
        m.name = id;
        m.category = category;
        m.color = color;
        m.tintable = tintable;
        return m;
    }
    /// A 300 × 300 mm catalogue tile named "Плитка <id>".
    void addTile(const std::string& id)
    {
        model::Sku& tile = session.catalog.skus[id];
        tile.id = id;
        tile.name = "Плитка " + id;
        tile.kind = "tile";
        tile.size = {300, 300};
    }
    // Takes two opposite corners, which become an origin and a size. The returned reference points
    // into the room's list, so read the block again through room() once a tool has run.
    model::Solid& addBlock(double x0, double y0, double x1, double y1, const std::string& id = "b1")
    {
        model::Solid s;
        s.id = id;
        s.footprint = geom::rect(x0, y0, x1 - x0, y1 - y0);
        s.height = 900;
        return session.project.rooms[0].solids.emplace_back(s);
    }
    model::Niche& addNiche(double w, double h, const std::string& id = "n1")
    {
        model::Niche n;
        n.id = id;
        n.wall = 0;
        n.x = 300;
        n.y = 900;
        n.w = w;
        n.h = h;
        n.depth = 100;
        return session.project.rooms[0].niches.emplace_back(n);
    }
    // The panel opens on the first pick, so a test can fill the project before any page exists.
    void pick(std::uint32_t kind, const std::string& item, const std::string& surface = {})
    {
        if (!panel) open(360, 1400);
        ws.select({kind, roomId(0), surface, item, -1});
        panel->rebuild();  // the project may have been edited behind the panel's back
        settle();
    }
    void showFace(const std::string& key) { pick(2, {}, key); }
    QStringList labels() const
    {
        QStringList out;
        for (QLabel* l : panel->page->findChildren<QLabel*>()) out << l->text();
        return out;
    }
    QLabel* labelWithRole(const char* role) const
    {
        for (QLabel* l : panel->page->findChildren<QLabel*>())
            if (l->property("role").toString() == role) return l;
        return nullptr;
    }
    // Matches the whole text and gives nullptr when there is none, which tests use to prove a
    // button is absent.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : panel->page->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    /// The material pickers of the page in build order.
    QList<MaterialPicker*> pickers() const { return panel->page->findChildren<MaterialPicker*>(); }
    /// The 24 px colour swatches of the page.
    std::vector<QToolButton*> colorSwatches() const
    {
        std::vector<QToolButton*> out;
        for (QToolButton* b : panel->page->findChildren<QToolButton*>())
            if (b->size() == QSize(24, 24) && b->styleSheet().contains("border-radius:12px")) out.push_back(b);
        return out;
    }
    // Needs at least one script sent since the list was last cleared.
    const cmd::api::Script& lastScript() const { return scripts.back(); }
    const cmd::api::Call& lastCall() const { return scripts.back().calls.at(0); }
    model::Room& room() { return session.project.rooms[0]; }
};

}  // namespace qor::ui::testing
