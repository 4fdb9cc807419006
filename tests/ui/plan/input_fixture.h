#pragma once
// The plan canvas over the reference bathroom with a cabinet standing free in it, and mouse, key and
// wheel events sent to it at plan points in millimetres.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "cmd/history.h"
#include "cmd/tools/recorded_calls.h"
#include "plan_fixture.h"

namespace qor::ui::testing {

class InputFixture : public PlanFixture {
protected:
    void openFurnished()
    {
        openBathroom();
        model::Asset cabinet;
        cabinet.id = "cab";
        cabinet.name = "Шкаф";
        cabinet.kind = "cabinet";
        cabinet.size = {600, 400, 800};
        session.catalog.assets[cabinet.id] = cabinet;
        ++session.catalogVersion;
        model::Object object;
        object.id = "o1";
        object.asset = "cab";
        object.pos = {1250, 1200, 0};
        session.project.rooms[0].objects.push_back(object);
        ws.reset();
        host.show();
        view->fitView();
        view->rebuildGeometry();
    }

    /// The middle of the cabinet's drawn outline.
    geom::Vec2 cabinetCentre() const
    {
        geom::Vec2 sum;
        const desktop::HitShape& shape = view->geometryFor("bath")->drawing.objects.at(0);
        for (geom::Vec2 p : shape.outline) sum = sum + p;
        return sum * (1.0 / static_cast<double>(shape.outline.size()));
    }
    const model::Object& cabinet() const { return session.project.rooms[0].objects.at(0); }
    std::size_t undoSteps() const { return session.history->undoCount(); }
    QPointF at(geom::Vec2 mm) const { return view->toScreen(mm); }

    void press(geom::Vec2 mm, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent e(QEvent::MouseButtonPress, at(mm), view->mapToGlobal(at(mm)), button, button, mods);
        QApplication::sendEvent(view, &e);
    }
    void move(geom::Vec2 mm, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        movePx(at(mm), buttons, mods);
    }
    void movePx(QPointF p, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QMouseEvent e(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(view, &e);
    }
    void release(geom::Vec2 mm, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, at(mm), view->mapToGlobal(at(mm)), button, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    void key(int code, bool down = true, bool repeat = false, const QString& text = {})
    {
        QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, code, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(view, &e);
    }
    /// A press and release at one plan point after the pointer moved there.
    void click(geom::Vec2 mm)
    {
        move(mm, Qt::NoButton);
        press(mm);
        release(mm);
    }
    /// Each character as a key press with its text.
    void type(const QString& text)
    {
        for (QChar c : text) key(c.unicode(), true, false, QString(c));
    }
    void wheel(QPointF p, int dy)
    {
        QWheelEvent e(p, view->mapToGlobal(p), {}, {0, dy}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    }
    /// A drag from one plan point to another through a move in between, preview flushed; the calls
    /// of a committed drag are kept for the schema check.
    void drag(geom::Vec2 from, geom::Vec2 to)
    {
        const std::size_t before = undoSteps();
        press(from);
        move((from + to) * 0.5);
        QApplication::processEvents();
        move(to);
        QApplication::processEvents();
        release(to);
        if (undoSteps() > before)
            for (const cmd::api::Call& call : view->dragScript.calls) cmd::testing::recordCall(call);
    }
};

}  // namespace qor::ui::testing
