#include "ui/cloud/account_service.h"

namespace qor::ui {
namespace {

AccountService* published = nullptr;

}  // namespace

AccountService::AccountService(const QString& userDir, const QString& version, QObject* parent)
    : QObject(parent), userDir_(userDir), version_(version)
{
}

AccountService::~AccountService()
{
    // A service destroyed while published must not be reached through the instance afterwards.
    if (published == this) published = nullptr;
}

AccountService* AccountService::instance() { return published; }

void AccountService::setInstance(AccountService* service) { published = service; }

}  // namespace qor::ui
