#pragma once
// The user's account with the program's services, owned by the program entry for the whole run
// and reachable through a process-wide instance.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

namespace qor::ui {

/// The account session of one user folder; it hands on what the account's services send.
class AccountService : public QObject {
    Q_OBJECT

public:
    AccountService(const QString& userDir, const QString& version, QObject* parent = nullptr);
    ~AccountService() override;

    /// The process-wide service, or null.
    static AccountService* instance();
    /// Publishes the process-wide service (null clears it).
    static void setInstance(AccountService* service);

    /// The user folder the account belongs to.
    const QString& userDir() const { return userDir_; }
    /// The program's version text the account reports to its services.
    const QString& version() const { return version_; }

    /// The signed-in session's server base address and "Bearer <token>"; false when nobody is signed
    /// in or the address is neither https nor a loopback address, so the token never goes out in clear.
    bool authorize(QUrl& url, QByteArray& header) const;
    /// Keeps the signed-in session in the user folder, readable by its owner only; false when it
    /// could not be written (it then lasts for this run only).
    bool setSession(const QUrl& server, const QByteArray& token);
    /// The session file in the user folder.
    QString sessionPath() const;

Q_SIGNALS:
    /// A salon price list arrived: JSON bytes in the format of the own prices file ("qor-user-prices").
    void salonPrices(const QByteArray& json);

private:
    void loadSession();

    QString userDir_;
    QString version_;
    QUrl server_;
    QByteArray token_;  ///< never logged, shown or written anywhere but the session file
};

}  // namespace qor::ui
