#pragma once
// Files the user gets (exports, photos, workbooks, own patterns, settings and salon files) are
// written whole or not at all: the bytes go to a temporary file beside the target, every step is
// checked, and only a complete file is renamed over the target. A failure leaves the old file as it
// was and says in Russian which file and why; the system's own words go to the log.

#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace qor {

/// Writes bytes to path (UTF-8) whole or not at all; false with the failure text in error.
bool writeUserFile(const std::string& path, std::string_view bytes, std::string& error);
/// One file of a set written together: its path (UTF-8) and bytes.
struct UserFilePart {
    std::string path;
    std::string_view bytes;
};
/// Writes files that belong together whole or not at all: each goes to a temporary file beside it,
/// and they are put in place only when all are whole; false with the failure text of the first file
/// that failed, every old file as it was.
bool writeUserFiles(const std::vector<UserFilePart>& files, std::string& error);
/// The same for a library that writes a file by its name: fill writes the temporary file it is given.
bool writeUserFileBy(const std::string& path, const platform::FileFiller& fill, std::string& error);
/// The cause of a failed write as the user reads it, from the error number: "Нет места на диске",
/// "Папка не найдена", "Нет прав на запись" and a few more.
std::string writeCauseText(int code);
/// The cause of a failed write of path: that of writeCauseText, but "Нет прав на запись в папку «…»"
/// where the refusal is the folder's, which must take the temporary file or the new file.
std::string writeCauseText(const std::string& path, int code);
/// The failure text of a write of path: the cause and the file, "Нет места на диске — «…»", or the
/// folder where the refusal is the folder's.
std::string writeFailureText(const std::string& path, int code);
/// A failure's cause with the file named whole, as every failed write the user asked for is told: the
/// cause as it is where it names «path» already, else "cause — «path»".
std::string causeNamingFile(const std::string& path, const std::string& cause);
/// The cause of a failed read as the user reads it, from the error number: "Нет прав на чтение",
/// "Файл не найден", "Это папка" and a few more.
std::string readCauseText(int code);

}  // namespace qor
