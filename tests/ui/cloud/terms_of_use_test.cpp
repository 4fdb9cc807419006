#include "ui/cloud/terms_of_use.h"

#include <QPlainTextEdit>
#include <QSettings>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "ui/kit/dialog_steps.h"

namespace qor::ui {
namespace {

// A data folder with or without terms, and settings emptied before and after each test.
class TermsOfUseTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
    QString dataDir() const { return QString::fromStdString(folder.path()); }
    void writeTerms(const std::string& text) { folder.write("legal/eula.txt", text); }
    static bool remembered() { return QSettings().value("legal/eulaAccepted", false).toBool(); }

    TempFolder folder;
};

// Without terms in the data folder, or once they were accepted, nobody is asked (a dialog would
// block the call); terms missing are not taken as accepted.
TEST_F(TermsOfUseTest, NoTermsOrTermsAcceptedBeforeAskNothing)
{
    EXPECT_TRUE(acceptEula(nullptr, dataDir()));
    writeTerms("  \n");
    EXPECT_TRUE(acceptEula(nullptr, dataDir()));
    EXPECT_FALSE(remembered());

    writeTerms("Условия");
    QSettings().setValue("legal/eulaAccepted", true);
    EXPECT_TRUE(acceptEula(nullptr, dataDir()));
}

// The terms are shown to be read; quitting answers false and is asked again next time, accepting
// answers true and is remembered.
TEST_F(TermsOfUseTest, TheUserQuitsOrAcceptsAndAcceptingIsRemembered)
{
    writeTerms("1. Программа предоставляется как есть.\n");
    QString shown;
    whenShown([&shown](ChromeDialog& dialog) {
        if (auto* text = dialog.findChild<QPlainTextEdit*>()) shown = text->toPlainText();
        if (QPushButton* quit = button(dialog, "Выйти")) quit->click();
    });
    EXPECT_FALSE(acceptEula(nullptr, dataDir()));
    EXPECT_EQ(shown.toStdString(), "1. Программа предоставляется как есть.");
    EXPECT_FALSE(remembered());

    whenShown([](ChromeDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(acceptEula(nullptr, dataDir())) << "closing the dialog is no acceptance";

    whenShown([](ChromeDialog& dialog) {
        if (QPushButton* accept = button(dialog, "Принимаю")) accept->click();
    });
    EXPECT_TRUE(acceptEula(nullptr, dataDir()));
    EXPECT_TRUE(remembered());
    EXPECT_TRUE(acceptEula(nullptr, dataDir()));
}

}  // namespace
}  // namespace qor::ui
