#pragma once
// The salon price list that the account service delivers, taken into the session.

#include <QByteArray>
#include <QString>

namespace qor::desktop {
class Session;
}

namespace qor::app {

/// Applies a salon price list (JSON bytes in the own prices format) to the session. Empty when it was
/// accepted, so the catalogue's views are to be refreshed; otherwise the warning to show, naming the
/// reason.
QString importSalonPrices(desktop::Session& session, const QByteArray& priceList);

}  // namespace qor::app
