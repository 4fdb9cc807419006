// The salon dialog: fields bound to the profile, money texts, own works removed, the result, prices
// that cannot be saved keeping the dialog open, and its look in light and dark.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"
#include "ui/panels/salon_settings_dialog.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Builds a sample profile and uses it to check the money and validity helpers and
// SalonSettingsDialog. Dialog tests edit widgets or click buttons found by caption, then read
// result(), which can be called at any time and reflects the editors as they stand. Saving is
// stricter than reading: text that result() turns into 0 can still make accept() mark the field
// and keep the dialog open. chooseLogo is static, so a replacement set by one test stays until
// another is assigned.
model::SalonProfile profileWithWorks()
{
    model::SalonProfile profile;
    profile.name = "Плиткин двор";
    // The dialog has no editor for hidden lines; they are set here to prove that they survive it.
    profile.hidden = {"line-a"};
    // One price has odd kopecks and the other is whole, so the editors must show both forms:
    // "1500,50" and "1500".
    profile.works.layWallPerM2 = 150050;
    profile.works.layFloorPerM2 = 150000;
    profile.works.extra = {{"w1", "Грунтовка", "м²", "tiled", 1.0, 12000},
                           {"w2", "Вынос мусора", "шт", "", 3.0, 50000}};
    return profile;
}

// Returns the first button with exactly this caption, or null, which lets a test also prove that a
// button is absent.
QPushButton* button(QWidget& dialog, const QString& text)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

TEST(SalonMoneyTest, KopecksReadAndWriteWithTheDecimalComma)
{
    EXPECT_EQ(salonMoneyText(150000), "1500");
    EXPECT_EQ(salonMoneyText(150050), "1500,50");
    // Kopecks are padded to two digits: 5 becomes "0,05", not "0,5".
    EXPECT_EQ(salonMoneyText(5), "0,05");
    EXPECT_EQ(salonMoneyText(-150), "-1,50");
    QLineEdit edit;
    // A single decimal digit means tens of kopecks, so "500,5" ends in 50. Unreadable text gives
    // 0, while "-10" is read as -1000 although salonMoneyAccepted refuses negative prices.
    const std::vector<std::pair<QString, std::int64_t>> values = {
        {"1 500,50", 150050}, {QString("1") + QChar(0x00A0) + "500,5", 150050}, {"abc", 0}, {"-10", -1000}, {"", 0}};
    for (const auto& [text, kopecks] : values) {
        edit.setText(text);
        EXPECT_EQ(salonMoneyValue(&edit), kopecks) << text.toStdString();
    }
    for (const char* bad : {"1.500,50", "12р", "1e19", "inf", "nan", "-1", "1e12"})
        EXPECT_FALSE(salonMoneyAccepted(bad)) << bad;
    // Blank text is accepted and stands for no price.
    for (const char* good : {"", "  ", "0", "1 500,50", "100000000000"}) EXPECT_TRUE(salonMoneyAccepted(good)) << good;
    // Money is read as every typed number: digit groups of three, no exponent.
    for (const char* bad : {"1 0000", "1e3"}) EXPECT_FALSE(salonMoneyAccepted(bad)) << bad;
}

TEST(SalonDialogTest, TheValidityIsAWholeNumberOfDaysWithinAYear)
{
    // An empty second string means the text is accepted. "12 000" is read as a grouped number and
    // then fails the range, while "1,5" and "1e9" already fail as whole numbers, so their messages
    // differ.
    const std::pair<const char*, const char*> cases[] = {
        {"14", ""},
        {"+30", ""},
        {"365", ""},
        {"12 000", "«12 000»: срок — от 1 до 365 дней"},
        {"0", "«0»: срок — от 1 до 365 дней"},
        {"-100", "«-100»: срок — от 1 до 365 дней"},
        {"1,5", "«1,5»: Нужно целое число"},
        {"1e9", "«1e9»: Непонятный символ «e»"},
        {"abc", "«abc»: Ожидалось число, а не «a»"},
        {"", "Пустое значение"},
    };
    for (const auto& [typed, refusal] : cases) EXPECT_EQ(salonDaysRefusal(typed).toStdString(), refusal) << typed;
    SalonSettingsDialog dialog(model::SalonProfile(), nullptr);
    dialog.validity->setText("12 000");
    dialog.accept();
    // The qualified call is needed because the dialog's own result() returns the profile. Rejected
    // is also the initial code, so it shows that accept() never finished the dialog.
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.validity->property("error").toBool());
    EXPECT_EQ(dialog.validity->toolTip(), "«12 000»: срок — от 1 до 365 дней");
    EXPECT_EQ(dialog.result().validDays, 0);
}

TEST(SalonDialogTest, TheResultCarriesEveryEditorAndWhatTheDialogDoesNotShow)
{
    SalonSettingsDialog dialog(profileWithWorks(), nullptr);
    // The tests address editors by position, so a changed count stops here before a wrong field is
    // edited.
    ASSERT_EQ(dialog.texts.size(), 13u);
    ASSERT_EQ(dialog.prices.size(), 6u);
    EXPECT_EQ(dialog.prices[0]->text(), "1500,50");
    EXPECT_EQ(dialog.prices[1]->text(), "1500");
    // Surrounding spaces are trimmed, so the blank legal name below becomes an empty string.
    dialog.texts[0].first->setText("  Новый салон  ");
    dialog.texts[1].first->setText("   ");
    dialog.prices[2]->setText("1 500,50");
    dialog.worksEnabled->setChecked(true);
    // result() turns unusable days into 0 without complaint. The valid 21 comes last.
    for (const auto& [text, days] : std::vector<std::pair<QString, int>>{{"", 0}, {"abc", 0}, {"0", 0}, {"-5", 0}, {"21", 21}}) {
        dialog.validity->setText(text);
        EXPECT_EQ(dialog.result().validDays, days) << text.toStdString();
    }
    const model::SalonProfile out = dialog.result();
    EXPECT_EQ(out.name, "Новый салон");
    EXPECT_EQ(out.legalName, "");
    EXPECT_EQ(out.works.cutPerPiece, 150050);
    EXPECT_TRUE(out.works.enabled);
    EXPECT_EQ(out.hidden, std::vector<std::string>{"line-a"});
    EXPECT_EQ(out.works.extra, profileWithWorks().works.extra);
}

TEST(SalonDialogTest, OwnWorksAreListedAndRemovedOneByOne)
{
    SalonSettingsDialog plain(model::SalonProfile{}, nullptr);
    EXPECT_EQ(plain.ownWorks, nullptr);
    EXPECT_EQ(button(plain, "Убрать работу"), nullptr);

    SalonSettingsDialog dialog(profileWithWorks(), nullptr);
    ASSERT_NE(dialog.ownWorks, nullptr);
    // 12000 kopecks are shown as 120 ₽. The "tiled" basis adds «облицовки» after the unit; the
    // second work has an empty basis and adds nothing.
    EXPECT_EQ(dialog.ownWorks->item(0)->text(), "Грунтовка — 120 ₽ за м² облицовки");
    EXPECT_EQ(dialog.ownWorks->item(1)->text(), "Вынос мусора — 500 ₽ за шт");
    QPushButton* remove = button(dialog, "Убрать работу");
    ASSERT_NE(remove, nullptr);
    // With no current row the button must remove nothing.
    dialog.ownWorks->setCurrentRow(-1);
    remove->click();
    EXPECT_EQ(dialog.result().works.extra.size(), 2u);
    dialog.ownWorks->setCurrentRow(0);
    remove->click();
    ASSERT_EQ(dialog.result().works.extra.size(), 1u);
    EXPECT_EQ(dialog.result().works.extra[0].id, "w2");
    // The list text does not show the quantity, so this proves the remaining work is carried over
    // whole.
    EXPECT_EQ(dialog.result().works.extra[0].qty, 3.0);
    EXPECT_EQ(dialog.ownWorks->count(), 1);
}

TEST(SalonDialogTest, AChosenLogoFillsTheFieldAndCancellingChangesNothing)
{
    SalonSettingsDialog dialog(model::SalonProfile{}, nullptr);
    TempFolder folder;
    const QString logo = QString::fromStdString(folder.file("логотип.png"));
    QImage(8, 4, QImage::Format_RGB32).save(logo);
    QString caption;
    // The lambda holds references to locals of this test, so it must not stay installed; the
    // assignment further down replaces it.
    SalonSettingsDialog::chooseLogo = [&](QWidget*, const QString& c, const QString&) {
        caption = c;
        return logo;
    };
    button(dialog, "Выбрать…")->click();
    EXPECT_EQ(caption, "Логотип салона");
    EXPECT_EQ(dialog.result().logoFile, logo.toStdString());
    // An empty path is how the chooser reports cancelling; the logo picked before must stay.
    SalonSettingsDialog::chooseLogo = [](QWidget*, const QString&, const QString&) { return QString(); };
    dialog.pickLogo();
    EXPECT_EQ(dialog.result().logoFile, logo.toStdString());
}

TEST(SalonDialogTest, APriceThatCannotBeReadKeepsTheDialogOpenAndMarked)
{
    SalonSettingsDialog dialog(profileWithWorks(), nullptr);
    dialog.show();
    dialog.prices[3]->setText("1.500,50");
    button(dialog, "Сохранить")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.prices[3]->property("error").toBool());
    // Focus may be nowhere when the platform gives the window no activation, so a null focus
    // widget is accepted too.
    EXPECT_TRUE(dialog.prices[3]->hasFocus() || QApplication::focusWidget() == nullptr);
    dialog.prices[3]->setText("1500,50");
    button(dialog, "Сохранить")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result().works.holePerPiece, 150050);
}

TEST(SalonDialogTest, TheDialogIsDrawnInLightAndDark)
{
    for (const int mode : {1, 2}) {
        // The theme is set before the dialog is built, so each pass constructs it under its own
        // palette.
        Theme::instance().apply(mode);
        SalonSettingsDialog dialog(profileWithWorks(), nullptr);
        EXPECT_EQ(dialog.size(), QSize(720, 630));
        const QImage image = dialog.grab().toImage();
        image.save(QString::fromStdString(shotFile("s4-salon-%1.png")).arg(mode == 1 ? "light" : "dark"));
        EXPECT_EQ(image.pixelColor(5, 5), Theme::instance().palette().shell) << mode;
        dialog.resize(720, 1400);  // the whole content, for a look at the lower sections
        dialog.grab().save(QString::fromStdString(shotFile("s4-salon-%1-whole.png")).arg(mode == 1 ? "light" : "dark"));
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
