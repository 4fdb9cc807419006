#pragma once
// Which drawing aids pull the cursor in the plan (object snaps, ortho, polar, tracking, grid): one
// process-wide state kept in the settings group "snap" and read by the plan view for every query.

#include <QObject>

#include "desktop/interact/snap_kinds.h"

namespace qor::ui {

/// The snap switches; the plan view copies the record for every snap query.
using SnapSettings = desktop::SnapSettings;

/// The process-wide snap settings, written to the settings at every change.
class SnapState : public QObject {
    Q_OBJECT
public:
    /// The one instance, loaded from the settings on first use.
    static SnapState& instance();
    /// Reads the group "snap": polar step clamped to 1..90, ortho wins over polar, grid step 10.
    void load();
    /// Writes the switches, the kinds and the polar step to the group "snap".
    void save() const;
    /// Replaces the whole record, saves it and emits `changed` (also when nothing changed).
    void set(const SnapSettings& next);

    SnapSettings settings;

Q_SIGNALS:
    void changed();

private:
    SnapState();
};

}  // namespace qor::ui
