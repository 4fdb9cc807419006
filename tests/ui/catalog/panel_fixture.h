#pragma once
// A small catalogue for the catalogue panel's tests: two factories (one with three collections,
// one with one), tile designs in one or two sizes with a decor, and objects of the plumbing and
// interior tabs; a workspace over it, with or without an open project.

#include <memory>
#include <string>

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

inline model::Sku panelSku(const std::string& id, const std::string& name, const std::string& factory,
                           const std::string& collection, double a, double b)
{
    model::Sku sku;
    sku.id = id;
    sku.name = name;
    sku.manufacturer = factory;
    sku.collection = collection;
    sku.size = {a, b};
    sku.color = "#C0B0A0";
    sku.country = "Италия";
    sku.price.perM2 = 150000;
    return sku;
}

class PanelTest : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    AssetThumbs thumbs{session, nullptr};

    void SetUp() override
    {
        Theme::instance().apply(1);
        QSettings().clear();
        fill();
    }
    /// The test articles and objects in the merged catalogue (a new project rebuilds it).
    void fill()
    {
        for (const model::Sku& sku :
             {panelSku("a1", "Белый 30x60", "Alfa", "Stone", 600, 300), panelSku("a2", "Белый 60x60", "Alfa", "Stone", 600, 600),
              panelSku("a3", "Серый 30x60", "Alfa", "Stone", 600, 300), panelSku("a4", "Декор 30x60", "Alfa", "Stone", 600, 300),
              panelSku("a5", "Беж", "Alfa", "Wood", 1200, 200), panelSku("a6", "Мрамор", "Alfa", "Marble", 600, 1200),
              panelSku("b1", "Синий", "Beta", "Sea", 200, 200)})
            session.catalog.skus[sku.id] = sku;
        asset("wc", "Унитаз Альфа", "toilet", 3000);
        asset("sofa", "Диван", "sofa", 0);
    }
    model::Asset& asset(const std::string& id, const std::string& name, const std::string& kind, std::int64_t price)
    {
        model::Asset& a = session.catalog.assets[id];
        a.id = id;
        a.name = name;
        a.kind = kind;
        a.size = {600, 400, 800};
        a.price = price;
        return a;
    }
    void openProject()
    {
        session.newProject("Проверка", 2700);
        fill();
        session.project.rooms.push_back(model::rectRoom("Ванная", 2000, 1500, 2700));
        ws.setRoom(session.project.rooms.front().id);
    }
    std::unique_ptr<CatalogPanel> makePanel()
    {
        auto panel = std::make_unique<CatalogPanel>(&ws, &thumbs, nullptr);
        panel->resize(420, 800);
        panel->show();
        QApplication::processEvents();
        return panel;
    }
    /// The rows as "kind:text", in list order.
    static std::vector<std::string> rows(const CatalogPanel& panel)
    {
        std::vector<std::string> out;
        const CatalogModel& m = *panel.listModel();
        for (int r = 0; r < m.rowCount(); ++r)
            out.push_back(m.item(r)->data(KindRole).toString().toStdString() + ":" + m.item(r)->text().toStdString());
        return out;
    }
    static CatalogRow* rowOf(CatalogPanel& panel, const std::string& text)
    {
        CatalogModel* m = panel.listModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->item(r)->text().toStdString() == text) return m->item(r);
        ADD_FAILURE() << "no row " << text;
        static CatalogRow none;
        return &none;
    }
};

}  // namespace qor::ui::testing
