#pragma once
// The texts of the title label and the save-state label, worked out from the session and the
// window's width, so that they are checked without a top bar.

#include <QString>

namespace qor::desktop {
class Session;
}

namespace qor::ui {

/// The project name, and " · " with the client from a width of 1900 px when there is one.
QString titleLabelText(const QString& name, const QString& client, int width);
/// The name with the client, a line break and the file, or the hint that there is none yet.
QString titleTooltip(const QString& name, const QString& client, const QString& filePath);

/// The save-state label: its text, its tooltip and whether it reports a failed write.
struct SaveStateText {
    QString text;
    QString tooltip;
    bool error = false;
};

/// After a failed background save "Не сохранено" with the error; otherwise the session's save text,
/// cut before " · " in save state 2 below 1600 px, with the recovery journal in the tooltip.
SaveStateText saveStateText(const desktop::Session& session, int width);

}  // namespace qor::ui
