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
    std::vector<platform::StagedFile> staged(files.size());
    platform::ReplaceError failure;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (platform::stageFile(files[i].path, files[i].bytes, staged[i], &failure)) continue;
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
    case ENOENT:
    case ENOTDIR: return tr("Папка не найдена");
    case EACCES:
    case EPERM: return tr("Нет прав на запись");
    case EROFS: return tr("Диск только для чтения");
    case EISDIR: return tr("Это папка");
    case ENAMETOOLONG: return tr("Слишком длинное имя файла");
    case EBUSY:
    case ETXTBSY: return tr("Файл занят другой программой");
    case ENOTSUP: return tr("В этой папке нельзя создавать файлы");
    default: return tr("Ошибка записи на диск");
    }
}

std::string writeFailureText(const std::string& path, int code)
{
    return trArgs("%1 — «%2»", writeCauseText(code), path);
}

}  // namespace qor
