/*
 * Writes files through the platform's replace and stage functions and turns a failure into a log
 * line and a text in the current language. The three writers end in reportFailure, which gets its
 * text from writeFailureText. That function first asks whether the folder refused the write and
 * otherwise maps the error number to a cause. Reads have their own cause table.
 */
#include "base/user_file.h"

#include <cerrno>
#include <iostream>

#include "base/translation.h"

namespace qor {
namespace {

const char* stepName(platform::ReplaceStep step)
{
    switch (step) {
    case platform::ReplaceStep::Open: return "create";
    case platform::ReplaceStep::Write: return "write";
    case platform::ReplaceStep::Rename: return "rename";
    }
    return "write";
}

// The user sees the Russian cause; the system's or library's own words stay in the log, where
// support reads them.
bool reportFailure(const std::string& path, const platform::ReplaceError& failure, std::string& error)
{
    // The log line is built from the untranslated step name and message, so it does not depend on
    // the interface language; the constant false lets the writers return this call directly.
    std::clog << "qor: " << stepName(failure.step) << " " << path << ": " << failure.message << '\n';
    error = writeFailureText(path, failure.code);
    return false;
}

}  // namespace

bool writeUserFile(const std::string& path, std::string_view bytes, std::string& error)
{
    platform::ReplaceError failure;
    if (platform::replaceFileAtomically(path, bytes, &failure)) return true;
    return reportFailure(path, failure, error);
}

bool writeUserFiles(const std::vector<UserFilePart>& files, std::string& error)
{
    // Slot i belongs to files[i] throughout, which is why an index into one list names the path in
    // the other.
    std::vector<platform::StagedFile> staged(files.size());
    platform::ReplaceError failure;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (platform::stageFile(files[i].path, files[i].bytes, staged[i], &failure)) continue;
        // When file 2 cannot be staged, the finished files 0 and 1 are discarded, and no target
        // has been replaced yet.
        for (std::size_t j = 0; j < i; ++j) platform::discardStagedFile(staged[j]);
        return reportFailure(files[i].path, failure, error);
    }
    std::size_t failed = 0;
    if (platform::installStagedFiles(staged, &failure, &failed)) return true;
    return reportFailure(files[failed].path, failure, error);
}

bool writeUserFileBy(const std::string& path, const platform::FileFiller& fill, std::string& error)
{
    platform::ReplaceError failure;
    if (platform::replaceFileAtomicallyBy(path, fill, &failure)) return true;
    return reportFailure(path, failure, error);
}

std::string writeCauseText(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT: return tr("Нет места на диске");
    case EFBIG: return tr("Файл слишком велик для этого диска");
    // A write creates its file, so a missing path here means the folder; readCauseText reads the
    // same code as a missing file.
    case ENOENT:
    case ENOTDIR: return tr("Папка не найдена");
    case EACCES:
    case EPERM: return tr("Нет прав на запись");
    case EROFS: return tr("Диск только для чтения");
    case EISDIR: return tr("Это папка");
    case ENAMETOOLONG: return tr("Слишком длинное имя файла");
    case EBUSY:
    case ETXTBSY: return tr("Файл занят другой программой");
    // On Linux EOPNOTSUPP has the same value, so it lands here too and a separate label would not
    // compile.
    case ENOTSUP: return tr("В этой папке нельзя создавать файлы");
    default: return tr("Ошибка записи на диск");
    }
}

namespace {

// The folder that refused a write of path for want of its write right; empty where it is not the
// folder's refusal.
std::string refusingFolder(const std::string& path, int code)
{
    // The folder is queried only for the two permission codes; other errors never name it.
    if ((code != EACCES && code != EPERM) || !platform::folderDeniesWrite(path)) return {};
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a.txt" gives "/" explicitly, because the empty prefix would read as no folder refusal;
    // "/home/a.txt" gives "/home".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string folderRefusalText(const std::string& folder) { return trArgs("Нет прав на запись в папку «%1»", folder); }

}  // namespace

std::string writeCauseText(const std::string& path, int code)
{
    const std::string folder = refusingFolder(path, code);
    return folder.empty() ? writeCauseText(code) : folderRefusalText(folder);
}

std::string writeFailureText(const std::string& path, int code)
{
    const std::string folder = refusingFolder(path, code);
    // A folder refusal stands alone without the file name, since the folder is what has to change.
    return folder.empty() ? trArgs("%1 — «%2»", writeCauseText(code), path) : folderRefusalText(folder);
}

std::string causeNamingFile(const std::string& path, const std::string& cause)
{
    // The quotes are part of the search, so a cause naming «/d/a.txt.bak» does not count as naming
    // /d/a.txt. A cause that names just the folder gets the file appended.
    if (path.empty() || cause.find("«" + path + "»") != std::string::npos) return cause;
    return trArgs("%1 — «%2»", cause, path);
}

std::string readCauseText(int code)
{
    switch (code) {
    case EACCES:
    case EPERM: return tr("Нет прав на чтение");
    case ENOENT: return tr("Файл не найден");
    case ENOTDIR: return tr("Папка не найдена");
    case EISDIR: return tr("Это папка");
    case ENAMETOOLONG: return tr("Слишком длинное имя файла");
    case EBUSY:
    case ETXTBSY: return tr("Файл занят другой программой");
    default: return tr("Ошибка чтения с диска");
    }
}

}  // namespace qor
