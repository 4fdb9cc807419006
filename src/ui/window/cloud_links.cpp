/*
 * Makes local names for cloud projects and keeps in QSettings which project a file was last in
 * step with. Writing and reading share cloudLinkKey() and the form "id:milliseconds", so they must
 * change together.
 */
#include "ui/window/cloud_links.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "ui/file_names.h"
#include "ui/tr_qt.h"

namespace qor::ui {

QString cloudFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/QORVANE 3D/") +
           trq("Облако");
}

QString cloudLocalName(const QString& name)
{
    QString safe;
    for (const QChar c : sanitizeFileName(name))
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) safe += c;
    safe = safe.trimmed();
    // Checked after trimming, as the removals may leave nothing or only dots. The suffix comes
    // last; "A.QOR" keeps its own.
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String("..")) safe = trq("Проект");
    if (!safe.endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive)) safe += QStringLiteral(".qor");
    return safe;
}

QString cloudLinkKey(const QString& path)
{
    // "a//b" and "a/./b" share the key of "a/b". The hex digest keeps the path's slashes from
    // becoming settings groups.
    const QByteArray bytes = QDir::cleanPath(path).toUtf8();
    return QStringLiteral("cloud/links/") + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

CloudLink readCloudLink(const QString& path)
{
    const QStringList parts = QSettings().value(cloudLinkKey(path)).toString().split(':');
    // A missing value splits into one empty part and ends here.
    if (parts.size() != 2) return {};
    return {parts[0].toLongLong(), parts[1].toLongLong()};
}

void writeCloudLink(const QString& path, qint64 id)
{
    const qint64 ms = QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    QSettings().setValue(cloudLinkKey(path), QStringLiteral("%1:%2").arg(id).arg(ms));
}

}  // namespace qor::ui
