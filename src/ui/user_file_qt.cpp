#include "ui/user_file_qt.h"

#include <string>
#include <string_view>

#include "base/user_file.h"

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

}  // namespace qor::ui
