// The Qt application object for the whole test program, with its settings kept in a temporary
// folder so that no test reads or writes the user's own.

#include <memory>

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

class QtApplication : public testing::Environment {
public:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("QORVANE3D");
        QCoreApplication::setApplicationName("QORVANE 3D");
        for (const auto scope : {QSettings::UserScope, QSettings::SystemScope}) {
            const QString path = QString::fromStdString(settings_.file(scope == QSettings::UserScope ? "user" : "system"));
            QSettings::setPath(QSettings::NativeFormat, scope, path);
            QSettings::setPath(QSettings::IniFormat, scope, path);
        }
        application_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    TempFolder settings_{"qor_settings_"};
    int argc_ = 1;
    char name_[16] = "qor_app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};

[[maybe_unused]] const auto* const environment = testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
