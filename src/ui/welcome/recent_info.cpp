// The recent-project summary: its key, the writer and reader over the settings, and its texts.

#include "ui/welcome/recent_info.h"

#include <cmath>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QVariantList>

#include "desktop/session/session.h"
#include "base/number_format.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "scene/build/room_origin.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// Fixed to Russian so that the decimal comma does not depend on the system locale; built once, on
// first use.
const QLocale& russian()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

// Flattens the contour to x0, y0, x1, y1 and so on, shifted by the room's origin. Plain doubles in
// a variant list need no custom type in the settings; readRecentInfo pairs them up again in the
// same order.
QVariantList outlineOf(const model::Room& room, geom::Vec2 origin)
{
    QVariantList numbers;
    for (const geom::Vec2& p : room.contour) numbers << origin.x + p.x << origin.y + p.y;
    return numbers;
}

}  // namespace

// A path used directly would have its slashes taken for settings groups; the digest is 40 plain
// characters. The path is hashed as given, so two spellings of one file get two entries.
QString recentInfoKey(const QString& path)
{
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("recentInfo/") + QString::fromLatin1(digest.toHex());
}

QString withoutZeroKopecks(QString money)
{
    // ",00" followed by nothing but non-digits up to the end.
    const int at = money.lastIndexOf(QStringLiteral(",00"));
    if (at < 0) return money;
    // A digit after the match means the zeros are not the final kopecks: "1,005 ₽" stays whole,
    // while "1 250,00 ₽" becomes "1 250 ₽".
    for (int i = at + 3; i < money.size(); ++i)
        if (money[i].isDigit()) return money;
    return money.remove(at, 3);
}

void writeRecentInfo(const QString& path, desktop::Session& session)
{
    if (!session.projectOpen) return;
    const model::Project& project = session.project;
    QVariantList rooms;
    // The explicit QVariant keeps each outline as one nested element. Appending the bare list
    // would splice its numbers into `rooms` and lose the borders between rooms.
    for (std::size_t i = 0; i < project.rooms.size(); ++i)
        rooms.append(QVariant(outlineOf(project.rooms[i], scene::roomOrigin(project, i, scene::SceneOptions{}))));
    const std::int64_t total = session.estimate().total;
    QVariantMap map;
    map.insert(QStringLiteral("name"), QString::fromStdString(project.name));
    map.insert(QStringLiteral("client"), QString::fromStdString(project.client.name));
    // Without this case a project with no rooms would read "0 помещений · 0,0 м²".
    map.insert(QStringLiteral("size"), project.rooms.empty() ? QString() : projectSizeText(project));
    map.insert(QStringLiteral("total"),
               total > 0 ? withoutZeroKopecks(QString::fromStdString(session.formatMoney(total))) : QString());
    map.insert(QStringLiteral("rooms"), rooms);
    map.insert(QStringLiteral("touched"), QDateTime::currentDateTime());
    QSettings().setValue(recentInfoKey(path), map);
}

std::optional<RecentInfo> readRecentInfo(const QString& path)
{
    const QVariantMap map = QSettings().value(recentInfoKey(path)).toMap();
    // A key that was never written gives an invalid variant, which converts to an empty map.
    if (map.isEmpty()) return std::nullopt;
    RecentInfo info;
    info.name = map.value(QStringLiteral("name")).toString();
    info.client = map.value(QStringLiteral("client")).toString();
    info.size = map.value(QStringLiteral("size")).toString();
    info.total = map.value(QStringLiteral("total")).toString();
    info.touched = map.value(QStringLiteral("touched")).toDateTime();
    for (const QVariant& entry : map.value(QStringLiteral("rooms")).toList()) {
        const QVariantList numbers = entry.toList();
        QPolygonF outline;
        // Testing `i + 1` skips an unpaired last number instead of reading past the end.
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
            outline << QPointF(numbers[i].toDouble(), numbers[i + 1].toDouble());
        // Outlines of fewer than three points enclose nothing and are dropped, so `info.rooms` may
        // be shorter than the project's room list.
        if (outline.size() > 2) info.rooms.push_back(outline);
    }
    return info;
}

QString recentRowText(const QString& path, const std::optional<RecentInfo>& info)
{
    if (!info) return QFileInfo(path).completeBaseName() + QStringLiteral("   ") + path;
    QStringList head{info->name.isEmpty() ? QFileInfo(path).completeBaseName() : info->name};
    if (!info->client.isEmpty()) head << info->client;
    QStringList facts;
    // Empty facts fall out together with their separator; relativeDate gives an empty string for
    // an invalid date.
    for (const QString& part : {info->size, info->total, relativeDate(info->touched)})
        if (!part.isEmpty()) facts << part;
    return head.join(QStringLiteral(" · ")) + QLatin1Char('\n') + facts.join(QStringLiteral(" · "));
}

QString metresText(double millimetres)
{
    // The limit is tested before rounding: 9999 mm gives "10,0", 10000 mm gives "10". The sign is
    // ignored for the choice.
    return russian().toString(millimetres / 1000.0, 'f', std::fabs(millimetres) < 10000.0 ? 1 : 0);
}

QString roomsWord(int count)
{
    const int tens = count % 100;
    const int ones = count % 10;
    // The teens are the exception: 21 takes "помещение" but 11 "помещений", and 22 takes
    // "помещения" but 12 "помещений".
    if (ones == 1 && tens != 11) return trq("помещение");
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return trq("помещения");
    return trq("помещений");
}

QString projectSizeText(const model::Project& project)
{
    if (project.rooms.size() == 1) {
        const geom::Polygon& contour = project.rooms.front().contour;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const geom::Vec2 p = contour[i];
            // The first point sets all four limits; otherwise the initial zeros would count as a
            // corner. With x from 500 to 3900 the width is 3400 mm, shown as "3,4".
            minX = i ? std::min(minX, p.x) : p.x;
            maxX = i ? std::max(maxX, p.x) : p.x;
            minY = i ? std::min(minY, p.y) : p.y;
            maxY = i ? std::max(maxY, p.y) : p.y;
        }
        return trq("%1 × %2 м").arg(metresText(maxX - minX), metresText(maxY - minY));
    }
    double area = 0;
    // The sign of the area depends on the winding direction, so it is dropped per room before
    // summing. The sum is in mm²: 18 500 000 becomes "18,5".
    for (const model::Room& room : project.rooms) area += std::fabs(geom::signedArea(room.contour));
    const int count = static_cast<int>(project.rooms.size());
    return trq("%1 %2 · %3 м²").arg(QString::fromStdString(integerText(count)), roomsWord(count), russian().toString(area / 1e6, 'f', 1));
}

}  // namespace qor::ui
