/*
 * Checks which sections the inspector shows for a face and what its base control sends. A test
 * stores or erases a finish in the room, shows the face, then reads section titles, labels and
 * recorded calls. The finish decides the outcome: with tile the face has a base choice and the
 * "Везде" section, with paint it keeps the base choice alone of the two, and with no finish it has
 * neither.
 */
#include "material_fixture.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/form_widgets.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::testing {
namespace {

class SalonRowsTest : public MaterialRowsTest {
protected:
    SalonRowsTest() { addTile("T1"); }
    // Finds the control by the caption of its third button, since a page can hold other segmented
    // controls; the count is tested first so that index 2 exists. It is searched for on each use,
    // so a page rebuilt after a click does no harm. Null means the face has no base choice.
    Segmented* baseChoice() const
    {
        const QList<Segmented*> all = panel->page->findChildren<Segmented*>();
        for (Segmented* s : all)
            if (s->findChildren<QToolButton*>().size() == 3 && s->findChildren<QToolButton*>()[2]->text() == "Без отделки")
                return s;
        return nullptr;
    }
    QString areaHint() const
    {
        for (const QString& text : labels())
            if (text.contains("в раскладку и смету плитки не входит")) return text;
        return {};
    }
};

TEST_F(SalonRowsTest, TheBaseSectionFollowsTheFinishAndSendsEveryClick)
{
    model::SurfaceFinish floor;
    floor.skuSlots = {"T1"};
    room().finishes["floor"] = floor;
    showFace("floor");
    ASSERT_GE(panel->sectionIndexByTitle("Основа"), 0);
    ASSERT_NE(baseChoice(), nullptr);
    EXPECT_EQ(baseChoice()->current(), "tile");
    EXPECT_TRUE(areaHint().isEmpty());  // a tiled base leaves nothing out of the estimate
    EXPECT_TRUE(scripts.empty());       // building the page runs nothing
    for (int i = 0; i < 2; ++i) {
        baseChoice()->findChildren<QToolButton*>()[0]->click();  // also the segment already checked
        EXPECT_EQ(lastCall().tool, "surface.setBase");
        EXPECT_EQ(lastCall().params, nlohmann::json({{"room", roomId(0)}, {"surface", "floor"}, {"base", "tile"}}));
    }
    // Two clicks on the checked segment give two scripts, so the control must report clicks and
    // not just changes of value.
    EXPECT_EQ(scripts.size(), 2u);
    baseChoice()->findChildren<QToolButton*>()[2]->click();
    EXPECT_EQ(lastCall().params["base"], "none");
}

TEST_F(SalonRowsTest, APaintedBaseShowsItsAreaAndAFaceWithoutTileNoBase)
{
    model::SurfaceFinish wall;
    wall.base = model::FinishBase::Paint;
    room().finishes["wall:0"] = wall;
    showFace("wall:0");
    ASSERT_NE(baseChoice(), nullptr);
    EXPECT_EQ(baseChoice()->current(), "paint");
    EXPECT_TRUE(areaHint().startsWith("Покраска: ")) << areaHint().toStdString();

    room().finishes.erase("wall:0");
    showFace("wall:0");
    EXPECT_EQ(panel->sectionIndexByTitle("Основа"), -1);
    EXPECT_EQ(baseChoice(), nullptr);
}

TEST_F(SalonRowsTest, GroupsFollowInTheirOrderByFaceAndFinish)
{
    const auto titles = [this] {
        QStringList out;
        for (const auto& s : panel->sections)
            if (s) out << s->title;
        return out.join("|").toStdString();
    };
    // Cuts the list at the given title, so sections before it do not matter. A missing title makes
    // substr throw, which also fails the test.
    const auto after = [](const std::string& all, const std::string& first) { return all.substr(all.find(first)); };
    model::SurfaceFinish tiled;
    tiled.skuSlots = {"T1"};
    room().finishes["floor"] = tiled;
    showFace("floor");
    EXPECT_EQ(after(titles(), "Основа"), "Основа|Декоры и панно|Везде|Результат");
    room().finishes["wall:2"] = tiled;
    showFace("wall:2");
    EXPECT_EQ(after(titles(), "Основа"), "Основа|Фартук, бордюр, декоры|На стене|Везде");
    model::SurfaceFinish painted;
    painted.base = model::FinishBase::Paint;
    room().finishes["wall:2"] = painted;
    showFace("wall:2");
    EXPECT_EQ(after(titles(), "Основа"), "Основа|Фартук, бордюр, декоры|На стене");
    room().finishes.erase("wall:2");
    showFace("wall:2");
    EXPECT_EQ(titles().find("Основа"), std::string::npos);
    EXPECT_EQ(titles().find("Везде"), std::string::npos);
    EXPECT_NE(titles().find("Фартук, бордюр, декоры"), std::string::npos);
}

TEST_F(SalonRowsTest, TheAreaHintHasTwoDecimalsInTheLanguage)
{
    // The area comes in square millimetres: 4250000 divided by a million is 4.25, written with a
    // decimal comma. The second case keeps its trailing zero, "4,20".
    EXPECT_EQ(detail::baseAreaHint(model::FinishBase::Paint, 4250000), "Покраска: 4,25 м² — в раскладку и смету плитки не входит");
    EXPECT_EQ(detail::baseAreaHint(model::FinishBase::None, 4200000), "Без отделки: 4,20 м² — в раскладку и смету плитки не входит");
}

}  // namespace
}  // namespace qor::ui::testing
