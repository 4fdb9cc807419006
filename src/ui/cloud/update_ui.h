#pragma once
// The self-updater: a signed feed named by QOR_UPDATE_URL (https, or http to a loopback host) or
// QOR_UPDATE_DIR (a folder) offers a newer version; its installer is downloaded into the cache
// folder and started only when its size and SHA-256 equal the signed manifest's. Without a feed
// nothing happens. The update settings' request lands here; also the about box.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "desktop/session/update_manifest.h"
#include "ui/cloud/update_settings.h"

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;
class QWidget;

namespace qor::ui {

/// The about box: version and build, the components the program is built with and the legal texts
/// of the data folder's "legal" folder.
void showAbout(QWidget* parent, const QString& dataFolder, const QString& version, const QString& build);

/// Where the feed lies: a manifest address (https, or http to a loopback host) or a local folder.
struct UpdateFeed {
    QUrl manifest;  ///< "update.json" of the feed; its signature is the same address + ".sig"
    bool local = false;
};
/// The feed the environment configures; none without QOR_UPDATE_URL / QOR_UPDATE_DIR or when the
/// address is neither https nor loopback http.
std::optional<UpdateFeed> configuredFeed();
/// Whether the address may serve the feed or an installer: https, or http to a loopback host.
bool safeFeedUrl(const QUrl& url);

using desktop::UpdateOffer;
using desktop::parseUpdateManifest;
using desktop::readUpdateManifest;
/// −1, 0 or 1 as dotted version a is older than, equal to or newer than b (numbers compared as
/// numbers, missing parts as 0); text that is not dotted digits counts as 0.
int compareVersions(const std::string& a, const std::string& b);
/// The user's text of a feed file's or installer's transfer that `watchReply` cut off or a redirect
/// refused; empty for other failures.
QString feedFailureText(const QNetworkReply& reply);
/// Whether the installer's bytes have the offer's size and digest; else the failed check's text.
bool checkInstaller(const std::string& path, const UpdateOffer& offer, std::string& error);

/// The update state of the main window, its child object "UpdateUi".
class UpdateUi : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Checking, UpToDate, Offered, Downloading, Failed, Started };

    /// Over the publisher keys that signed manifests must verify against.
    UpdateUi(std::vector<std::string> trustedKeys, QObject* owner);
    ~UpdateUi() override;

    /// The first automatic check 6 s after start, then one every 3 h, each only while "update/auto".
    static void scheduleStartupCheck(QWidget* window);
    /// The updates dialog over the parent window, checking at once when idle.
    static void showDialog(QWidget* parent);
    /// The owner's updater, made with the built-in publisher keys when it has none.
    static UpdateUi* of(QObject* owner);

    /// Starts a check of the configured feed; false without one or while a check or download runs.
    bool check();
    /// The timers' check: only while "update/auto"; a newer version found then opens the dialog.
    void autoCheck();
    /// Downloads and runs the offered installer; false without an offer.
    bool install();
    /// Drops the installer's download in hand, leaving the offer as it was.
    void cancelInstall();
    State state() const { return state_; }
    const UpdateOffer& offer() const { return offer_; }
    /// The current state as a line for the dialog.
    QString stateText() const;

    /// Starts the checked installer detached; tests replace it.
    std::function<bool(const QString& program)> launch;
    /// Ends the program after the installer started: closes the owner's window; tests replace it.
    std::function<void()> quit;
    /// Announced after every change of state.
    std::function<void()> onState;
    QTimer* firstTimer = nullptr;   ///< the single 6000 ms timer of the automatic start
    QTimer* repeatTimer = nullptr;  ///< the repeating 10 800 000 ms timer

Q_SIGNALS:
    /// The state changed.
    void stateChanged();

private:
    void setState(State state, const QString& error = {});
    void fetch(const QUrl& url, std::function<void(bool ok, const QByteArray& bytes)> done);
    void finishCheck(const QByteArray& manifest, const QByteArray& signature, bool arrived);
    /// Ends a download: a failed one removes the file and shows `failure` when given.
    void finishDownload(bool ok, const QString& failure);
    QUrl installerUrl() const;

    std::vector<std::string> trustedKeys_;
    std::optional<UpdateFeed> feed_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> download_;
    QSaveFile* installer_ = nullptr;
    QString installerPath_;
    State state_ = State::Idle;
    bool automatic_ = false;  ///< the running check was started by a timer
    QString error_;
    QString fetchFailure_;  ///< why the last feed file did not arrive, when it was cut off
    UpdateOffer offer_;
};

}  // namespace qor::ui
