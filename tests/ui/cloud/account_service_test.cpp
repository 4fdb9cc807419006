#include "ui/cloud/account_service.h"

#include <memory>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

// The published service is reached through the instance until it is cleared or destroyed.
TEST(AccountService, IsReachedThroughTheInstanceWhilePublished)
{
    EXPECT_EQ(AccountService::instance(), nullptr);
    auto service = std::make_unique<AccountService>("/home/u/q", "1.2.0");
    EXPECT_EQ(service->userDir(), "/home/u/q");
    EXPECT_EQ(service->version(), "1.2.0");
    AccountService::setInstance(service.get());
    EXPECT_EQ(AccountService::instance(), service.get());
    AccountService::setInstance(nullptr);
    EXPECT_EQ(AccountService::instance(), nullptr);

    AccountService::setInstance(service.get());
    service.reset();
    EXPECT_EQ(AccountService::instance(), nullptr) << "a destroyed service is not left published";
}

}  // namespace
}  // namespace qor::ui
