#pragma once
// The Qt side of writing a user's file whole or not at all: bytes a Qt writer put into memory go to
// the file through the one atomic path, the reason of a failure comes back as the user reads it.

#include <QByteArray>
#include <QString>

namespace qor::ui {

/// Writes the bytes to the path whole or not at all; false with the Russian reason in error.
bool writeUserFileQ(const QString& path, const QByteArray& bytes, QString& error);
/// The cause of a failed write with the file named whole (`causeNamingFile`).
QString causeNamingFileQ(const QString& path, const QString& cause);
/// A picture that was not saved, the file named whole and after it the cause where the write gave
/// one: "Не удалось сохранить «…»: Диск только для чтения".
QString failedSaveText(const QString& path, const QString& cause);

}  // namespace qor::ui
