// Downloading and starting an offered installer: it is written with QSaveFile into the cache
// folder under its plain name and made executable and started only when its size and SHA-256
// equal the signed manifest's; a failed check deletes it and runs nothing.

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>

#include "ui/cloud/cloud_api.h"
#include "ui/cloud/update_ui.h"
#include "ui/tr_qt.h"

namespace qor::ui {

bool UpdateUi::install()
{
    if (state_ != State::Offered) return false;
    const QUrl from = installerUrl();
    if (!feed_->local && !safeFeedUrl(from)) {
        setState(State::Failed, trq("адрес установщика не защищён"));
        return false;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
    QDir().mkpath(folder);
    installerPath_ = folder + QLatin1Char('/') + QString::fromStdString(offer_.file);
    installer_ = new QSaveFile(installerPath_, this);
    if (!installer_->open(QIODevice::WriteOnly)) {
        setState(State::Failed, trq1("не удалось записать «%1»", installerPath_));
        return false;
    }
    setState(State::Downloading);
    if (feed_->local) {
        QFile source(from.toLocalFile());
        bool ok = source.open(QIODevice::ReadOnly) && source.size() <= offer_.size;
        while (ok && !source.atEnd()) ok = installer_->write(source.read(1 << 20)) >= 0;
        finishDownload(ok, {});
        return true;
    }
    QNetworkRequest request(from);
    download_ = network_->get(request);
    // More bytes than signed cannot be the signed installer: one byte more ends the transfer. The
    // signed size is at most our own cap, kMaxInstallerBytes, which the manifest's reader holds.
    watchReply(download_, {offer_.size, transferDeadlineMs(offer_.size)}, [this](const QByteArray& piece) { installer_->write(piece); });
    connect(download_, &QNetworkReply::finished, this, [this] {
        download_->deleteLater();
        const bool ok = download_->error() == QNetworkReply::NoError;
        finishDownload(ok, ok ? QString() : feedFailureText(*download_));
    });
    return true;
}

void UpdateUi::cancelInstall()
{
    if (state_ != State::Downloading || !download_) return;
    QNetworkReply* reply = download_;
    download_ = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    installer_->cancelWriting();
    delete installer_;
    installer_ = nullptr;
    QFile::remove(installerPath_);
    setState(State::Offered);
}

void UpdateUi::finishDownload(bool ok, const QString& failure)
{
    const bool written = ok && installer_->commit();
    delete installer_;
    installer_ = nullptr;
    if (!written) {
        QFile::remove(installerPath_);
        return setState(State::Failed, failure.isEmpty() ? trq("установщик не скачался") : failure);
    }
    std::string error;
    if (!checkInstaller(installerPath_.toStdString(), offer_, error)) {
        QFile::remove(installerPath_);
        return setState(State::Failed, QString::fromStdString(error));
    }
    QFile::setPermissions(installerPath_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!launch(installerPath_)) return setState(State::Failed, trq("установщик не запустился"));
    setState(State::Started);
    if (quit) quit();
}

}  // namespace qor::ui
