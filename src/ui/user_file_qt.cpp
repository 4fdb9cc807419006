#include "ui/user_file_qt.h"

#include <string>
#include <string_view>

#include "base/user_file.h"
#include "ui/tr_qt.h"

namespace qor::ui {

bool writeUserFileQ(const QString& path, const QByteArray& bytes, QString& error)
{
    std::string failure;
    if (writeUserFile(path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      failure))
        return true;
    error = QString::fromStdString(failure);
    return false;
}

QString causeNamingFileQ(const QString& path, const QString& cause)
{
    return QString::fromStdString(causeNamingFile(path.toStdString(), cause.toStdString()));
}

QString failedSaveText(const QString& path, const QString& cause)
{
    const QString told = trq1("Не удалось сохранить «%1»", path);
    // The cause names the file once more at its end: left off, as the text names it already.
    QString why = cause;
    const QString named = trq1(" — «%1»", path);
    if (why.endsWith(named)) why.chop(named.size());
    if (why.isEmpty() || why == told) return told;
    return trq2("%1: %2", told, why);
}

}  // namespace qor::ui
