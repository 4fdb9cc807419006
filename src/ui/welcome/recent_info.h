#pragma once
// The summary of a recent project the start page shows without opening the file: names, size,
// estimate total, plan outlines and when it was last used, kept in the settings by file path.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QPixmap>
#include <QPolygonF>
#include <QString>

namespace qor::desktop {
class Session;
}

namespace qor::model {
struct Project;
}

namespace qor::ui {

/// What the start page knows of a recent project file.
struct RecentInfo {
    QString name;
    QString client;
    QString size;   ///< empty for a project without rooms
    QString total;  ///< money text without zero kopecks; empty when the total is 0 or less
    std::vector<QPolygonF> rooms;  ///< one closed outline per room, mm, in the scene layout
    QDateTime touched;             ///< local time of the last write
};

/// "recentInfo/" and the lower-case hexadecimal SHA-1 of the path's UTF-8 bytes.
QString recentInfoKey(const QString& path);
/// Stores the summary of the session's open project under the path's key; nothing without one.
void writeRecentInfo(const QString& path, desktop::Session& session);
/// The stored summary; empty when nothing is stored.
std::optional<RecentInfo> readRecentInfo(const QString& path);
/// "3,4 × 2,1 м" for one room, "3 помещения · 18,5 м²" for several.
QString projectSizeText(const model::Project& project);
/// "помещение", "помещения" or "помещений" as the count asks.
QString roomsWord(int count);
/// Metres in the Russian locale: one decimal below 10 m, none from 10 m.
QString metresText(double millimetres);
/// The money text with a ",00" before the currency sign dropped.
QString withoutZeroKopecks(QString money);
/// The outlines drawn to fit w × h logical px at the ratio, y up; transparent when they have no extent.
QPixmap recentThumbnail(const std::vector<QPolygonF>& rooms, int w, int h, double dpr);
/// The start page's row: the name and client, then the size, total and date; the file name and
/// path when nothing is stored.
QString recentRowText(const QString& path, const std::optional<RecentInfo>& info);
/// "сегодня, 14:05", "вчера, 09:30", "3 мая" or "30 дек. 2025", seen from now.
QString relativeDate(const QDateTime& t);
/// The same, seen from the moment given.
QString relativeDateAt(const QDateTime& t, const QDateTime& now);

}  // namespace qor::ui
