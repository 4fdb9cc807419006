// The offer page's links to the window: the 3D frame, taken from any tab while that tab stays in
// front, named "Вид 3D" and then "Вид 3D <n>", asked for by the offer page's button through the
// sheets view or by the assistant's "shot3d"; and the salon dialog opened from the settings window.

#include <QImage>
#include <QTabBar>
#include <QPushButton>

#include <gmock/gmock.h>

#include "ui/kit/form_widgets.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/offer/offer_view.h"
#include "ui/panels/settings_window.h"
#include "ui/views/sheets_view.h"
#include "ui/view3d/viewport.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// A 3D view of a plain widget that notes the tab shown whenever its widget is asked for.
class PlainViewport : public desktop::IViewport {
public:
    explicit PlainViewport(const MainWindow& owner) : owner_(owner) { widget_.resize(320, 200); }
    QWidget* widget() override
    {
        tabs.push_back(owner_.currentTab());
        return &widget_;
    }
    void setScene(scene::Scene&&) override {}
    void resetView() override {}
    std::vector<int> tabs;

private:
    const MainWindow& owner_;
    QWidget widget_;
};

TEST_F(WindowTest, FramesOfThe3DViewGoIntoTheOfferFromAnyTab)
{
    MainWindow& w = make();
    auto fake = std::make_unique<PlainViewport>(w);
    PlainViewport& view = *fake;
    w.viewport = std::move(fake);
    w.grab3DFrame();  // no project: nothing
    EXPECT_TRUE(session.offerShots.empty());
    openRoom();
    w.setTab(3);
    view.tabs.clear();
    std::vector<int> switched;
    QObject::connect(w.tabs, &QTabBar::currentChanged, [&switched](int tab) { switched.push_back(tab); });
    w.grab3DFrame();
    ASSERT_FALSE(view.tabs.empty());
    EXPECT_THAT(view.tabs, ::testing::Each(3)) << "the offer page stays in front during the grab";
    EXPECT_THAT(switched, ::testing::IsEmpty());
    EXPECT_EQ(w.currentTab(), 3);
    ASSERT_EQ(session.offerShots.size(), 1u);
    EXPECT_EQ(session.offerShots[0].caption, "Вид 3D");
    EXPECT_EQ(session.offerShots[0].width, 320);
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(session.offerShots[0].jpeg)).isNull());

    // The offer page's button asks through the sheets view; on the 3D tab the tab stays.
    w.setTab(2);
    OfferView* offer = w.sheetsView->offerView();
    for (QPushButton* button : offer->findChildren<QPushButton*>())
        if (button->text() == "Кадр из 3D") button->click();
    EXPECT_EQ(w.currentTab(), 2);
    ASSERT_EQ(session.offerShots.size(), 2u);
    EXPECT_EQ(session.offerShots[1].caption, "Вид 3D 2");
    EXPECT_EQ(w.statusLabel->fullText(), "Кадр добавлен в коммерческое предложение");

    // The assistant's "shot3d" turns to the offer page and takes the frame there.
    w.setTab(0);
    switched.clear();
    view.tabs.clear();
    w.runAssistantAction(QStringLiteral("shot3d"));
    EXPECT_THAT(switched, ::testing::ElementsAre(3));
    EXPECT_THAT(view.tabs, ::testing::Each(3));
    EXPECT_EQ(session.offerShots.size(), 3u);
}

TEST_F(WindowTest, TheSettingsWindowsSalonButtonOpensTheSalonDialog)
{
    MainWindow& w = make();
    const auto keep = OfferView::runSalonDialog;
    OfferView::runSalonDialog = [](QWidget*, model::SalonProfile& profile) {
        profile.name = "Керамика плюс";
        return true;
    };
    w.showSettings(-1);
    for (QPushButton* button : w.settingsWindow->findChildren<QPushButton*>())
        if (button->text() == "Реквизиты и расценки…") button->click();
    OfferView::runSalonDialog = keep;
    EXPECT_EQ(session.salonProfile.name, "Керамика плюс");
    EXPECT_EQ(w.statusLabel->fullText(), "Настройки салона сохранены");
    EXPECT_TRUE(w.settingsWindow->salonSummary->text().contains("Керамика плюс"));
}

}  // namespace
}  // namespace qor::ui::testing
