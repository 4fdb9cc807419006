#pragma once
// The user's account with the program's services, owned by the program entry for the whole run
// and reachable through a process-wide instance.

#include <QByteArray>
#include <QObject>
#include <QString>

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

Q_SIGNALS:
    /// A salon price list arrived: JSON bytes in the format of the own prices file ("qor-user-prices").
    void salonPrices(const QByteArray& json);

private:
    QString userDir_;
    QString version_;
};

}  // namespace qor::ui
