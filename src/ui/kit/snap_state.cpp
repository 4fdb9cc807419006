/*
 * Keeps one record of snap switches in memory and mirrors it to QSettings. The first call of
 * `instance` constructs the object, which loads the record; later changes through `set` replace
 * it, write it out and then notify listeners.
 */
#include "ui/kit/snap_state.h"

#include <algorithm>

#include <QSettings>

namespace qor::ui {

SnapState& SnapState::instance()
{
    static SnapState* state = new SnapState;  // never destroyed before exit
    return *state;
}

SnapState::SnapState() { load(); }

// Fills a local record and assigns it in one go; `changed` is not emitted.
void SnapState::load()
{
    QSettings store;
    store.beginGroup(QStringLiteral("snap"));
    SnapSettings s;
    s.osnap = store.value(QStringLiteral("osnap"), true).toBool();
    s.ortho = store.value(QStringLiteral("ortho"), false).toBool();
    s.polar = store.value(QStringLiteral("polar"), true).toBool();
    s.tracking = store.value(QStringLiteral("tracking"), true).toBool();
    s.grid = store.value(QStringLiteral("grid"), true).toBool();
    s.kinds = store.value(QStringLiteral("kinds"), 511u).toUInt();
    // A stored 0 becomes 1 and a stored 120 becomes 90.
    s.polarStep = std::clamp(store.value(QStringLiteral("polarStep"), 45.0).toDouble(), 1.0, 90.0);
    // Polar defaults to on, so a store that holds just ortho = true would otherwise load with
    // both.
    if (s.ortho) s.polar = false;
    // The grid step is not part of what `save` writes.
    s.gridStep = 10;
    settings = s;
}

void SnapState::save() const
{
    QSettings store;
    store.beginGroup(QStringLiteral("snap"));
    store.setValue(QStringLiteral("osnap"), settings.osnap);
    store.setValue(QStringLiteral("ortho"), settings.ortho);
    store.setValue(QStringLiteral("polar"), settings.polar);
    store.setValue(QStringLiteral("tracking"), settings.tracking);
    store.setValue(QStringLiteral("grid"), settings.grid);
    store.setValue(QStringLiteral("kinds"), settings.kinds);
    store.setValue(QStringLiteral("polarStep"), settings.polarStep);
}

void SnapState::set(const SnapSettings& next)
{
    settings = next;
    save();
    Q_EMIT changed();
}

}  // namespace qor::ui
