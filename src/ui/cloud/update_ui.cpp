// The updater of the main window: checks the configured feed, offers a newer signed version,
// downloads its installer into the cache folder and starts it only after the size and digest
// checks, then ends the program; plus the update settings and the automatic schedule.

#include "ui/cloud/update_ui.h"

#include <memory>

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include "desktop/session/cloud_replies.h"
#include "desktop/session/session.h"
#include "ui/cloud/cloud_api.h"
#include "ui/kit/form_widgets.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// Must stay equal to the key that lastUpdateCheck reads, which is spelled out again in
// update_settings.cpp.
const QString kLastKey = QStringLiteral("update/last");

// Splits the comma-separated key text, trims each part and drops blank ones, so a trailing comma
// adds no empty key.
std::vector<std::string> builtinKeys()
{
    std::vector<std::string> keys;
    for (const QString& key : QString::fromLatin1(desktop::kBuiltinPublisherKeys).split(QLatin1Char(',')))
        if (!key.trimmed().isEmpty()) keys.push_back(key.trimmed().toStdString());
    return keys;
}

}  // namespace

// A cut made by watchReply is asked about first, and the reply's own error is looked at only when
// there was none. An empty result tells finishCheck and finishDownload to show their general
// failure text instead.
QString feedFailureText(const QNetworkReply& reply)
{
    switch (replyCut(reply)) {
    case ReplyCut::TooLarge: return trq("Ответ сервера слишком большой");
    case ReplyCut::TooSlow:
        return trq1("источник обновлений не ответил за %1 — попробуйте ещё раз", deadlineText(replyCutAfterMs(reply)));
    case ReplyCut::None: break;
    }
    if (reply.error() == QNetworkReply::InsecureRedirectError || reply.error() == QNetworkReply::TooManyRedirectsError)
        return trq("источник обновлений перенаправил запрос на другой адрес — запрос отменён");
    return {};
}

// Finds or makes the owner's updater; with a feed it checks when idle, else shows the state.
void requestUpdateCheck(QObject* owner)
{
    if (!configuredFeed()) return;
    UpdateUi* ui = UpdateUi::of(owner);
    // check() refuses while a check or download runs or an installer has been started; the dialog
    // then shows that state. An owner that is not a widget gets no dialog.
    if (ui->check()) return;
    if (auto* window = qobject_cast<QWidget*>(owner)) UpdateUi::showDialog(window);
}

UpdateUi::UpdateUi(std::vector<std::string> trustedKeys, QObject* owner)
    : QObject(owner), trustedKeys_(std::move(trustedKeys)), network_(new QNetworkAccessManager(this))
{
    // of() finds the updater by this name; without it every call would make another one with its
    // own state.
    setObjectName(QStringLiteral("UpdateUi"));
    // The feed and its installer come from the feed's own server.
    network_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    // A detached process does not end with this program, which quit closes right after a
    // successful launch.
    launch = [](const QString& program) { return QProcess::startDetached(program, {}); };
    // Closes the top-level window that holds the owner, so the window's normal close handling
    // runs; an owner that is not a widget makes this do nothing.
    quit = [owner] {
        if (auto* widget = qobject_cast<QWidget*>(owner)) widget->window()->close();
    };
}

UpdateUi::~UpdateUi()
{
    // The QPointer is null once the reply has been deleted. Aborting a running reply emits
    // finished, so install's handler can still run finishDownload here, while the members it uses
    // exist.
    if (download_) download_->abort();
}

UpdateUi* UpdateUi::of(QObject* owner)
{
    // Only direct children count, so an updater that belongs to some nested object is not taken
    // for the owner's. A new one becomes the owner's child and is deleted with it.
    if (auto* found = owner->findChild<UpdateUi*>(QStringLiteral("UpdateUi"), Qt::FindDirectChildrenOnly)) return found;
    return new UpdateUi(builtinKeys(), owner);
}

// Both timers count from this call, so ticks come after 6 s, 3 h, 6 h and so on. Call it once per
// window: each call makes a new pair, and an earlier pair would keep ticking.
void UpdateUi::scheduleStartupCheck(QWidget* window)
{
    UpdateUi* ui = of(window);
    ui->firstTimer = new QTimer(ui);
    ui->firstTimer->setSingleShot(true);
    ui->firstTimer->setInterval(6000);
    ui->repeatTimer = new QTimer(ui);
    ui->repeatTimer->setInterval(10800000);
    for (QTimer* timer : {ui->firstTimer, ui->repeatTimer}) {
        connect(timer, &QTimer::timeout, ui, &UpdateUi::autoCheck);
        timer->start();
    }
}

void UpdateUi::autoCheck()
{
    // The setting is read at each tick, so switching it takes effect without restarting the
    // timers.
    if (!updateAuto()) return;
    automatic_ = check();
}

// The feed is looked up anew for each check and kept in feed_, which fetch, installerUrl and
// install then rely on. A check may start again from UpToDate, Offered or Failed, but not once an
// installer has been started.
bool UpdateUi::check()
{
    if (state_ == State::Checking || state_ == State::Downloading || state_ == State::Started) return false;
    feed_ = configuredFeed();
    if (!feed_) return false;
    setState(State::Checking);
    // Drops the reason left by an earlier check, which finishCheck would otherwise show for a new
    // failure that has none.
    fetchFailure_.clear();
    QUrl signature = feed_->manifest;
    // The suffix goes on the path rather than the whole address, so a query stays behind it:
    // "/update.json?a=1" becomes "/update.json.sig?a=1".
    signature.setPath(signature.path() + QStringLiteral(".sig"));
    // The signature is requested only after the manifest has arrived. The manifest bytes are
    // captured by value because they must outlast this callback until the second one runs.
    fetch(feed_->manifest, [this, signature](bool ok, const QByteArray& manifest) {
        if (!ok) return finishCheck({}, {}, false);
        fetch(signature, [this, manifest](bool found, const QByteArray& sig) { finishCheck(manifest, sig, found); });
    });
    return true;
}

// Hands the whole file to `done` once, with empty bytes on failure. A local file above the size
// limit is refused before it is read; a network reply is held to the same limit by watchReply.
void UpdateUi::fetch(const QUrl& url, std::function<void(bool ok, const QByteArray& bytes)> done)
{
    if (feed_->local) {
        QFile file(url.toLocalFile());
        const bool ok = file.open(QIODevice::ReadOnly) && file.size() <= desktop::kMaxJsonReplyBytes;
        const QByteArray bytes = ok ? file.read(desktop::kMaxJsonReplyBytes) : QByteArray();
        // The result comes through the event loop, as a network reply's does, so check() has
        // returned before `done` runs. With `this` as context, nothing is called once the updater
        // is gone.
        QTimer::singleShot(0, this, [done, ok, bytes] { done(ok, bytes); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    // Shared by the two handlers below, which run after this function has returned: one appends
    // the pieces, the other reads the sum.
    auto body = std::make_shared<QByteArray>();
    watchReply(reply, {desktop::kMaxJsonReplyBytes}, [body](const QByteArray& piece) { body->append(piece); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, done] {
        reply->deleteLater();
        const bool ok = reply->error() == QNetworkReply::NoError;
        if (!ok) fetchFailure_ = feedFailureText(*reply);
        done(ok, ok ? *body : QByteArray());
    });
}

void UpdateUi::finishCheck(const QByteArray& manifest, const QByteArray& signature, bool arrived)
{
    // The time is stored before the result is judged, so a failed check counts as the last check
    // too.
    QSettings().setValue(kLastKey, QDateTime::currentDateTime());
    if (!arrived)
        return setState(State::Failed, fetchFailure_.isEmpty() ? trq("источник обновлений не ответил") : fetchFailure_);
    std::string error;
    // Filled as a local and moved into offer_ only when the manifest was accepted and its version
    // is newer; a failed check leaves offer_ untouched.
    UpdateOffer offer;
    if (!readUpdateManifest(manifest.toStdString(), signature.toStdString(), trustedKeys_, offer, error))
        return setState(State::Failed, QString::fromStdString(error));
    // An equal or older version is no offer: with 1.10 installed, a feed naming 1.9 compares as
    // −1, since 9 < 10, and ends as UpToDate.
    if (compareVersions(offer.version, QCoreApplication::applicationVersion().toStdString()) <= 0)
        return setState(State::UpToDate);
    offer_ = std::move(offer);
    setState(State::Offered);
    if (automatic_)
        if (auto* window = qobject_cast<QWidget*>(parent())) showDialog(window);
}

// Resolves the file name against the manifest's address, so "/feed/update.json" and "setup.bin"
// give "/feed/setup.bin". Needs feed_, which check() has set before there can be an offer.
QUrl UpdateUi::installerUrl() const
{
    return feed_->manifest.resolved(QUrl(QString::fromStdString(offer_.file)));
}

// Each change replaces the error text, so an old failure does not outlive its state. The signal
// comes last because the dialog's handler reads the new state back through stateText().
void UpdateUi::setState(State state, const QString& error)
{
    state_ = state;
    error_ = error;
    if (state != State::Checking) automatic_ = false;
    Q_EMIT stateChanged();
}

QString UpdateUi::stateText() const
{
    const QString version = QString::fromStdString(offer_.version);
    switch (state_) {
    // With a feed configured the idle line is empty; showDialog starts a check from this state at
    // once.
    case State::Idle: return configuredFeed() ? QString() : trq("Источник обновлений не настроен");
    case State::Checking: return trq("Проверяем обновления…");
    case State::UpToDate: return trq1("Установлена последняя версия %1", QCoreApplication::applicationVersion());
    case State::Offered: return trq1("Доступна версия %1", version);
    case State::Downloading: return trq1("Скачиваем версию %1…", version);
    case State::Failed: return trq1("Обновление не удалось: %1", error_);
    case State::Started: return trq1("Запущена установка версии %1", version);
    }
    return {};
}

void UpdateUi::showDialog(QWidget* parent)
{
    UpdateUi* ui = of(parent);
    // At most one dialog per parent: an open one is brought forward. Closing deletes it through
    // WA_DeleteOnClose, so the next call builds a new one.
    if (auto* open = parent->findChild<QDialog*>(QStringLiteral("UpdateDialog"))) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("UpdateDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(trq("Обновления"));
    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(trq("Обновления"), dialog);
    setRole(title, QStringLiteral("title"));
    layout->addWidget(title);
    auto* state = new QLabel(dialog);
    state->setWordWrap(true);
    layout->addWidget(state);
    QLabel* notes = mutedLabel(QString(), dialog);
    layout->addWidget(notes);
    auto* buttons = new QHBoxLayout;
    auto* check = new QPushButton(trq("Проверить"), dialog);
    auto* install = new QPushButton(trq("Скачать и установить"), dialog);
    install->setProperty("variant", QStringLiteral("primary"));
    auto* close = new QPushButton(trq("Закрыть"), dialog);
    auto* cancel = new QPushButton(trq("Отменить скачивание"), dialog);
    cancel->setObjectName(QStringLiteral("cancelInstall"));
    buttons->addWidget(check);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(install);
    layout->addLayout(buttons);
    // The one place that fits the dialog to the state. It offers the install button only in
    // Offered and the cancel button only in Downloading, the states in which install() and
    // cancelInstall() act.
    auto show = [ui, state, notes, check, install, cancel] {
        state->setText(ui->stateText());
        const bool offered = ui->state() == State::Offered;
        notes->setText(offered ? QString::fromStdString(ui->offer().notes) : QString());
        notes->setVisible(!notes->text().isEmpty());
        install->setVisible(offered);
        cancel->setVisible(ui->state() == State::Downloading);
        check->setEnabled(configuredFeed() && ui->state() != State::Checking && ui->state() != State::Downloading);
    };
    // The dialog is the context, so the connection ends with it and `show` never touches its
    // deleted labels and buttons.
    connect(ui, &UpdateUi::stateChanged, dialog, show);
    connect(check, &QPushButton::clicked, ui, [ui] { ui->check(); });
    connect(install, &QPushButton::clicked, ui, [ui] { ui->install(); });
    connect(cancel, &QPushButton::clicked, ui, [ui] { ui->cancelInstall(); });
    connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    show();
    dialog->show();
    // Comes after the connection, so the change to Checking reaches the dialog. Without a feed the
    // state stays Idle and the line says that no source is configured.
    if (ui->state() == State::Idle) ui->check();
}

}  // namespace qor::ui
