#include "app/instance_lock.h"

#include <QDir>
#include <QLockFile>

#include "ui/tr_qt.h"

namespace qor::app {

QString instanceLockPath(const QString& userDir) { return userDir + "/instance.lock"; }

LockResult lockInstance(QLockFile& lock, int timeoutMs)
{
    if (lock.tryLock(timeoutMs)) return LockResult::Locked;
    // Only a lock held by another process means another copy runs; any other error means the lock
    // file could not be written, and telling the user to use the open window would send them to a
    // window that does not exist.
    return lock.error() == QLockFile::LockFailedError ? LockResult::RunningElsewhere : LockResult::FolderNotWritable;
}

LockNotice lockNotice(LockResult result, const QString& userDir)
{
    using ui::trq;
    if (result == LockResult::FolderNotWritable)
        return {trq("Папка пользователя недоступна"),
                ui::fillArgs(trq("Не удаётся записать в папку пользователя %1. Без неё программа не может "
                                 "хранить черновик и настройки."),
                             {QDir::toNativeSeparators(userDir)}),
                1};
    return {trq("QORVANE 3D уже открыта"),
            trq("Программа уже запущена. Работайте в открытом окне — две копии перетирали бы черновик и "
                "автосохранение друг друга."),
            0};
}

int runLockedThen(QLockFile& lock, const std::function<int()>& run, const std::function<void()>& after)
{
    const int code = run();
    lock.unlock();
    after();
    return code;
}

}  // namespace qor::app
