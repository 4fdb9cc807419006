#pragma once
// A property panel over a real workspace and session with a small project, the scripts the panel
// ran, the workspace's messages, and a count of the pages the panel built.

#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/api/script.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/property_panel.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

/// Counts the pages added to the panel's container, one per rebuild.
struct PageCounter : QObject {
    int pages = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) ++pages;
        return false;
    }
};

class InspectorTest : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    std::vector<cmd::api::Script> scripts;
    std::vector<std::pair<QString, int>> messages;
    std::unique_ptr<Inspector> panel;
    PageCounter counter;

    InspectorTest()
    {
        Theme::instance().apply(1);
        session.newProject("Проверка", 2700);
        for (const char* name : {"A", "B"}) session.project.rooms.push_back(model::rectRoom(name, 2000, 1500, 2700));
        ws.scriptObserver = [this](const cmd::api::Script& s) { scripts.push_back(s); };
        QObject::connect(&ws, &Workspace::message, [this](const QString& t, int l) { messages.emplace_back(t, l); });
    }
    void open(int width = 360, int height = 640)
    {
        panel = std::make_unique<Inspector>(&ws, nullptr);
        panel->resize(width, height);
        panel->show();
        settle();
        panel->widget()->installEventFilter(&counter);
    }
    /// Runs the posted rebuilds and layouts.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    /// The rebuilds since the last call.
    int rebuilds() { return std::exchange(counter.pages, 0); }
    const std::string& roomId(std::size_t i) const { return session.project.rooms.at(i).id; }
    /// A pick with no room, so the floor plan page shows.
    void pickNothing()
    {
        ws.roomId.clear();
        ws.select(desktop::Selection{});
        if (panel) panel->scheduleRebuild();  // the pick may have been empty already
    }
    /// The page's value field sending the argument; null when none does.
    ValueField* argField(const QString& arg) const
    {
        for (ValueField* f : panel->page->findChildren<ValueField*>())
            if (f->argName == arg) return f;
        return nullptr;
    }
    /// The refusal shown under the page's field of the argument; empty when it is not in error.
    std::string refusal(const QString& arg) const
    {
        ValueField* f = argField(arg);
        if (!f || !f->editor()->property("error").toBool()) return {};
        return f->messageLabel()->text().toStdString();
    }
    /// Types the text into the page's field of the argument and commits it.
    void typeInto(const QString& arg, const QString& text) const
    {
        ValueField* field = argField(arg);
        ASSERT_NE(field, nullptr) << arg.toStdString();
        field->editor()->setText(text);
        field->commit();
    }
    /// The page's drop-down under the caption; null when none is.
    QComboBox* comboRowOf(const QString& caption) const
    {
        for (QComboBox* combo : panel->page->findChildren<QComboBox*>())
            for (QLabel* label : combo->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (label->text() == caption) return combo;
        return nullptr;
    }
    /// Picks the entry of that value in the drop-down under the caption, as a user would.
    void choose(const QString& caption, const QString& value) const
    {
        QComboBox* combo = comboRowOf(caption);
        ASSERT_NE(combo, nullptr) << caption.toStdString();
        const int index = combo->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    /// Whether the page shows a label of exactly this text.
    bool shows(const QString& text) const
    {
        for (QLabel* label : panel->page->findChildren<QLabel*>())
            if (label->text() == text) return true;
        return false;
    }
    /// The arguments of every call the panel ran, as one JSON array (for the Python checks).
    nlohmann::json callsJson() const
    {
        nlohmann::json all = nlohmann::json::array();
        for (const auto& s : scripts)
            for (const auto& c : s.calls) all.push_back({{"tool", c.tool}, {"params", c.params}});
        return all;
    }
};

/// The drop-down of the page's row whose caption is the text; null when no row has it.
inline QComboBox* comboAfter(QWidget* page, const QString& caption)
{
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == caption)
            if (QComboBox* c = label->parentWidget()->findChild<QComboBox*>()) return c;
    return nullptr;
}

/// Walls 100 thick, a door 800 × 2000 at 300 on wall 1, a window 600 × 600 at 900 high on wall 2 and
/// the shower zone "Душ" with its drain in the room's far corner (room "A", 2000 × 1500).
inline void addDoorWindowAndShower(model::Room& room)
{
    room.wallThickness.assign(4, 100);
    model::Opening door;
    door.id = "door";
    door.kind = model::OpeningKind::Door;
    door.wall = 0;
    door.x = 300;
    door.w = 800;
    door.h = 2000;
    model::Opening window = door;
    window.id = "win";
    window.kind = model::OpeningKind::Window;
    window.wall = 1;
    window.y = 900;
    window.w = 600;
    window.h = 600;
    room.openings = {door, window};
    model::ShowerZone zone;
    zone.id = "s1";
    zone.name = "Душ";
    zone.polygon = geom::rect(1200, 0, 2000, 1000);
    zone.drain.at = {1600, 500};
    room.showerZones = {zone};
}

}  // namespace qor::ui::testing
