/*
 * Passes the price bytes to the session as a std::string and, when they are refused, wraps the
 * session's error text in a translated warning.
 */
#include "app/salon_price_import.h"

#include <string>

#include "desktop/session/session.h"
#include "ui/tr_qt.h"

namespace qor::app {

QString importSalonPrices(desktop::Session& session, const QByteArray& priceList)
{
    std::string error;
    if (session.applySalonPrices(priceList.toStdString(), error)) return {};
    return ui::fillArgs(ui::trq("Прайс салона не принят: %1"), {QString::fromStdString(error)});
}

}  // namespace qor::app
