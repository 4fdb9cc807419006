/*
 * Checks how a saved scale setting and the screen's width become the Qt scale variable. Each case
 * starts with both the variable and the setting cleared, writes its own inputs, applies the scale
 * and reads the variable back. The environment and the settings store outlive a case, so the
 * fixture restores both.
 */
#include "ui/ui_scale.h"

#include <optional>

#include <QSettings>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

// Runs each case with the scale variable and the setting of its own, and puts both back afterwards.
class UiScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kVariable)) savedVariable_ = qgetenv(kVariable);
        // An absent key gives an invalid QVariant, by which TearDown knows to remove the key
        // rather than write it back.
        savedSetting_ = settings().value(kKey);
        qunsetenv(kVariable);
        settings().remove(kKey);
    }
    void TearDown() override
    {
        if (savedVariable_) qputenv(kVariable, *savedVariable_);
        else qunsetenv(kVariable);
        if (savedSetting_.isValid()) settings().setValue(kKey, savedSetting_);
        else settings().remove(kKey);
    }
    static QSettings& settings()
    {
        static QSettings s(QStringLiteral("QORVANE3D"), QStringLiteral("QORVANE 3D"));
        return s;
    }
    // The variable after applying the scale, or nothing when it stayed unset.
    static std::optional<QByteArray> variable()
    {
        // qgetenv gives an empty array for an unset variable as well as an empty one, so the two
        // are told apart here first.
        if (!qEnvironmentVariableIsSet(kVariable)) return std::nullopt;
        return qgetenv(kVariable);
    }

    static constexpr const char* kVariable = "QT_SCALE_FACTOR";
    inline static const QString kKey = QStringLiteral("ui/scale");

private:
    std::optional<QByteArray> savedVariable_;
    QVariant savedSetting_;
};

TEST_F(UiScale, AbsentSettingReadsAsAuto) { EXPECT_EQ(uiScaleSetting(), QStringLiteral("auto")); }

TEST_F(UiScale, AutomaticFactorStepsAtTheScreenWidths)
{
    // Each step includes its lower bound: 2399 still gives 1.0, 2400 already 1.25.
    EXPECT_EQ(autoUiScale(0), 1.0);
    EXPECT_EQ(autoUiScale(2399), 1.0);
    EXPECT_EQ(autoUiScale(2400), 1.25);
    EXPECT_EQ(autoUiScale(3399), 1.25);
    EXPECT_EQ(autoUiScale(3400), 1.5);
}

TEST_F(UiScale, SettingAndScreenGiveTheVariable)
{
    struct Case {
        const char* setting;  // nullptr: absent
        int screenWidth;
        const char* expected;  // nullptr: the variable stays unset
    };
    // A percentage overrides the screen: 100 at 3840 leaves the variable unset, though auto gives
    // 1.50 there. 99 passes as 0.99 while 98 is ignored.
    const Case cases[] = {
        {nullptr, 1920, nullptr}, {"auto", 1920, nullptr}, {nullptr, 2560, "1.25"}, {"auto", 3840, "1.50"},
        {"100", 3840, nullptr},   {"99", 1920, "0.99"},    {"98", 1920, nullptr},   {"250", 1920, nullptr},
        {"201", 1920, "2.01"},    {"115", 1920, "1.15"},   {"150", 3840, "1.50"},   {"125 %", 2560, "1.25"},
        {"1.25", 1920, nullptr},  {"", 2560, "1.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.setting ? c.setting : "(absent)") << " at " << c.screenWidth);
        // A variable already set is left alone by applyUiScale, so the previous case's result
        // would block this one.
        qunsetenv(kVariable);
        if (c.setting) settings().setValue(kKey, QString::fromUtf8(c.setting));
        else settings().remove(kKey);
        settings().sync();
        applyUiScale(c.screenWidth);
        EXPECT_EQ(variable(), c.expected ? std::optional<QByteArray>(c.expected) : std::nullopt);
    }
}

TEST_F(UiScale, VariableFromOutsideIsNeverChanged)
{
    settings().setValue(kKey, QStringLiteral("150"));
    settings().sync();
    for (const char* outside : {"", "1.75"}) {
        qputenv(kVariable, outside);
        // Setting and screen would both give 1.50 here, so an unchanged variable shows that the
        // outside value wins.
        applyUiScale(3840);
        EXPECT_EQ(variable(), std::optional<QByteArray>(outside));
    }
}

}  // namespace
}  // namespace qor::ui
