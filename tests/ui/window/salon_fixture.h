#pragma once
// A main window over a bathroom with a grouped set of products, a box, a light, a socket, a floor
// region and finished walls, a second room, tiles in the catalogue, the arguments of the showroom
// tools kept as they reach the tools, and modal dialogs answered by a timer.

#include <functional>
#include <map>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "cmd/tools/recorded_calls.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/window/salon_clip.h"
#include "window_fixture.h"

namespace qor::ui::testing {

class SalonTest : public WindowTest {
protected:
    /// The window over the bathroom "A" (2000 × 1500 mm) and the hall "B".
    MainWindow& start()
    {
        // The light theme, so that the dialogs' pictures show as the program draws them.
        Theme::instance().apply(1);
        MainWindow& w = make();
        w.newProject(QStringLiteral("Салон"));
        session.project.rooms.push_back(bathroom());
        session.project.rooms.push_back(model::rectRoom("B", 3000, 3000, 2700));
        session.catalog.skus.clear();
        addTile("T1", "Белая", 600, 300);
        addTile("T2", "Серая", 200, 100);
        addSku("G", "Затирка", "grout", 0, 0);
        model::Asset sink;
        sink.id = "sink";
        sink.size = {500, 400, 850};
        session.catalog.assets[sink.id] = sink;
        w.workspace->reset();
        keepArguments();
        return w;
    }
    const model::Room& room(int i = 0) const { return session.project.rooms.at(i); }
    std::string roomId(int i = 0) const { return room(i).id; }
    /// Selects a pick of the kind in the room.
    void pick(std::uint32_t kind, int roomIndex, const std::string& surface, const std::string& item = {})
    {
        desktop::Selection selection;
        selection.kind = kind;
        selection.roomId = roomId(roomIndex);
        selection.surface = surface;
        selection.itemId = item;
        window->workspace->select(selection);
    }
    /// Triggers the registered action with the text.
    void trigger(const QString& text)
    {
        for (const MainWindow::ActionEntry& entry : window->registeredActions)
            if (entry.action->text() == text) return entry.action->trigger();
        ADD_FAILURE() << text.toStdString();
    }
    void addTile(const char* id, const char* name, double length, double width)
    {
        addSku(id, name, "tile", length, width);
    }
    QString status() const { return window->statusLabel->fullText(); }
    /// Answers the next modal dialog: `look` reads and sets its widgets, then the button is clicked.
    static void answer(std::function<void(QDialog&)> look, const QString& button)
    {
        QTimer::singleShot(0, [look = std::move(look), button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return answer(look, button);
            look(*dialog);
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == button) return b->click();
            ADD_FAILURE() << "no button " << button.toStdString();
            dialog->reject();
        });
    }

    std::map<std::string, nlohmann::json> arguments;  ///< the last arguments of each showroom tool

private:
    static model::Room bathroom()
    {
        model::Room a = model::rectRoom("A", 2000, 1500, 2700);
        for (const char* id : {"o1", "o2", "o3", "solo"}) {
            model::Object object;
            object.id = id;
            object.asset = std::string(id) == "solo" ? "gone" : "sink";
            object.group = std::string(id) == "solo" ? "" : "g";
            object.pos = {100.0 + 600.0 * static_cast<double>(a.objects.size()), 500, 0};
            a.objects.push_back(object);
        }
        model::Solid box;
        box.id = "box";
        box.footprint = geom::rect(100, 100, 250, 300);
        a.solids.push_back(box);
        model::Light light;
        light.id = "lamp";
        light.x = 900;
        light.y = 700;
        a.lights.push_back(light);
        model::WallItem socket;
        socket.id = "socket";
        socket.wall = 0;
        socket.rect = {300, 300, 80, 80};
        a.wallItems.push_back(socket);
        model::Region region;
        region.id = "r";
        region.polygon = geom::rect(0, 0, 500, 400);
        region.skuSlots = {"T2"};
        a.finishes["floor"].skuSlots = {"T1"};
        a.finishes["floor"].regions.push_back(region);
        a.finishes["wall:2"].skuSlots = {"T1"};
        a.finishes["wall:3"].skuSlots = {"T2"};
        a.finishes["ceiling"];
        return a;
    }
    void addSku(const char* id, const char* name, const char* kind, double length, double width)
    {
        model::Sku sku;
        sku.id = id;
        sku.name = name;
        sku.kind = kind;
        sku.size = {length, width};
        session.catalog.skus[id] = sku;
    }
    // Every showroom tool keeps its arguments before it runs; calls that succeed go to the schema check.
    void keepArguments()
    {
        for (cmd::api::Tool& tool : session.registry.tools) {
            if (tool.name != "clipboard.paste" && tool.name != "sku.replace" && tool.name != "finish.applyToWalls")
                continue;
            tool.handler = [this, name = tool.name, inner = tool.handler](const cmd::api::Args& args,
                                                                          const model::Project& project,
                                                                          const cmd::api::Context& context,
                                                                          cmd::api::Built& built,
                                                                          cmd::api::Error& error) {
                arguments[name] = *args.params;
                const bool ok = inner(args, project, context, built, error);
                if (ok) cmd::testing::recordCall({name, *args.params});
                return ok;
            };
        }
    }
};

}  // namespace qor::ui::testing
