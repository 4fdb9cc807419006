#pragma once
// The reference bathroom with everything the context bar and the property panel edit (its plan
// walls, a plan window, a room of its own contour, an object), the selections that show each of
// them, and the reading of what a refusal advises: the value it names, to be typed next.

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include <QSettings>
#include <QString>

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include "base/ids.h"
#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/workspace/workspace.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {

/// A size as the user types it: its shortest fixed form, a decimal comma.
inline QString typedSizeText(double value)
{
    char buffer[48];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(buffer, end - buffer).replace(QLatin1Char('.'), QLatin1Char(','));
}

/// The sizes the properties type: hundredths about 0, whole millimetres up to a room and past it, and
/// sizes under the tenth a length keeps.
inline rc::Gen<double> typedSizes()
{
    return rc::gen::oneOf(rc::gen::map(rc::gen::inRange(-500, 600), [](int v) { return v / 100.0; }),
                          rc::gen::map(rc::gen::inRange(0, 4000), [](int v) { return double(v); }),
                          rc::gen::map(rc::gen::inRange(4000, 20000), [](int v) { return double(v); }),
                          rc::gen::element(0.0001, -0.0001, 0.04, 0.05));
}

/// The figure that follows `words` in `message` up to " мм" (a decimal comma, a minus sign and digit
/// groups taken); none when a word stands there.
inline std::optional<double> adviceFigureAfter(const std::string& message, const std::string& words)
{
    const std::size_t at = message.find(words);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = message.find(" мм", at + words.size());
    if (end == std::string::npos) return std::nullopt;
    std::string figure;
    for (const QChar c : QString::fromStdString(message.substr(at + words.size(), end - at - words.size()))) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-')) figure += char(c.unicode());
        else if (c == QLatin1Char(',')) figure += '.';
        else if (c == QChar(0x2212)) figure += '-';
        else if (!c.isSpace()) return std::nullopt;
    }
    double value = 0.0;
    const auto [last, fault] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    if (fault != std::errc() || last != figure.data() + figure.size()) return std::nullopt;
    return value;
}

/// The figure that follows `words` after `anchor` in `message`; none without the anchor.
inline std::optional<double> adviceFigureAfter(const std::string& message, const std::string& anchor,
                                               const std::string& words)
{
    const std::size_t at = message.find(anchor);
    if (at == std::string::npos) return std::nullopt;
    return adviceFigureAfter(message.substr(at + anchor.size()), words);
}

/// What a refusal of `typed` advises typing instead, read from its words; none when it names no value
/// to type. `ceiling`: the size typed is a ceiling over the things it refuses for (a room's height),
/// which rises by what they stand over it.
inline std::optional<double> advisedValue(const std::string& why, double typed, bool ceiling = false)
{
    struct Rule {
        const char* words;
        int how;  ///< 0 the figure itself, 1 the figure and 1 mm more, -1 typed less the figure
    };
    static const Rule rules[] = {
        {"должно быть не больше ", 0}, {"должно быть не меньше ", 0}, {"должно быть больше ", 1},
        {"введите 0 или не меньше ", 0}, {"введите 0 или не больше ", 0}, {"— не меньше ", 0},
        {"выходит за стену на ", -1}, {"мм) на ", -1},
    };
    for (const Rule& rule : rules)
        if (const std::optional<double> figure = adviceFigureAfter(why, rule.words))
            return rule.how == 0 ? *figure : rule.how == 1 ? *figure + 1 : typed - *figure;
    if (const std::optional<double> over = adviceFigureAfter(why, "выше потолка на "))
        return ceiling ? typed + *over : typed - *over;
    if (const std::optional<double> past = adviceFigureAfter(why, "за конец стены", " на ")) return typed - *past;
    const std::optional<double> top = adviceFigureAfter(why, "выше стены: ");
    const std::optional<double> wall = adviceFigureAfter(why, "выше стены: ", "при высоте ");
    if (top && wall) return typed - (*top - *wall);
    return std::nullopt;
}

/// Follows what the refusals of `typed` advise, typing each value with `type` (empty when taken, else
/// the refusal): empty when the advice is taken, else the refusals in turn. A fixed range that answers
/// before the thing's own limit is followed to that limit, a few times at most (a room's height is
/// told one thing over its ceiling after another). A refusal that names no value to type (something
/// in the way) ends the trail, counted in `unadvised`. Where a value rounds to 0 and the advice is 0 or
/// the least length kept, each of the two is taken or refused only by something in the way: a limit
/// the refusal of either names is one the advice should have named.
template <class Type>
std::string adviceNotTaken(double typed, bool ceiling, const Type& type, int& unadvised)
{
    const auto text = &typedSizeText;
    double value = typed;
    std::string trail;
    for (int round = 0; round < 8; ++round) {
        const std::string why = type(text(value));
        if (why.empty()) return {};
        trail += text(value).toStdString() + ": " + why + "\n";
        if (why.find("введите 0 или") != std::string::npos) {
            const std::optional<double> least = advisedValue(why, value, ceiling);
            for (const double named : {0.0, least.value_or(0.0)}) {
                const std::string refused = type(text(named));
                if (refused.empty()) return {};
                trail += text(named).toStdString() + ": " + refused + "\n";
                if (advisedValue(refused, named, ceiling)) return trail + "(a value the advice names is refused by a limit)";
            }
            ++unadvised;
            return {};
        }
        const std::optional<double> advised = advisedValue(why, value, ceiling);
        if (!advised) {
            ++unadvised;
            return {};
        }
        value = *advised;
    }
    return trail + "(the advice is not taken)";
}

/// A workspace over the reference bathroom ("bath", drawn from four plan walls and furnished)
/// with a plan window on its first wall and the cabinet "o1" on its floor, and the room "B" of its own
/// contour, 2000 × 1500.
class AdviceFixture : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};

    AdviceFixture()
    {
        namespace bath = fixtures::bathroom;
        Theme::instance().apply(1);
        // Sections an earlier test folded stay folded by the setting it left: every section open here.
        QSettings().clear();
        session.newProject("Ванная", 2700);
        session.catalog = model::Catalog{};
        session.catalog.assets["cab"] = cabinetAsset();
        ++session.catalogVersion;
        session.project.floorPlan.walls = {bath::planWall("w1", {{-50, -50}, {2550, -50}}),
                                           bath::planWall("w2", {{2550, -50}, {2550, 3050}}, 0.129),
                                           bath::planWall("w3", {{2550, 3050}, {-50, 3050}}),
                                           bath::planWall("w4", {{-50, 3050}, {-50, -50}})};
        // Furnished, with a finish on the floor (holding a zone) and on a wall but no tile laid: the
        // sizes are what is checked here, and laying tiles after every edit would only take time.
        model::Room room = bath::planRoom();
        bath::furnish(room);
        model::Region zone = bath::herringbone();
        zone.skuSlots.clear();
        room.finishes["floor"].regions.push_back(zone);
        room.finishes[model::wallKey(0)] = model::SurfaceFinish{};
        model::Object object;
        object.id = "o1";
        object.asset = "cab";
        object.pos = {1250, 1200, 0};
        room.objects.push_back(object);
        model::Room own = model::rectRoom("B", 2000, 1500, 2700);
        own.id = "B";
        own.wallThickness.assign(4, 100);
        session.project.rooms = {room, own};
        ws.reset();
        const cmd::api::ScriptResult added = ws.run(
            {"wall.addOpening",
             {{"wall", "w1"}, {"segment", 0}, {"along", 1800}, {"kind", "window"}, {"w", 600}, {"h", 900}, {"y", 900}}},
            "", true);
        EXPECT_TRUE(added.ok) << added.error.message;
        session.history->clearRedo();
    }

    /// Every selection that shows values to edit: each room, own wall, face and zone of a face,
    /// opening, object, shower zone, block, plan wall, niche and wall item of the project.
    std::vector<desktop::Selection> picks() const
    {
        std::vector<desktop::Selection> out;
        for (const model::Room& room : session.project.rooms) {
            const std::string& r = room.id;
            out.push_back({1, r, {}, {}, -1});
            for (int wall = 0; wall < static_cast<int>(room.contour.size()); ++wall) out.push_back({3, r, {}, {}, wall});
            for (const auto& [key, finish] : room.finishes) {
                out.push_back({2, r, key, {}, -1});
                for (const model::Region& region : finish.regions) out.push_back({2, r, key, region.id, -1});
            }
            for (const model::Opening& o : room.openings) out.push_back({4, r, {}, o.id, -1});
            for (const model::Object& o : room.objects) out.push_back({5, r, {}, o.id, -1});
            for (const model::ShowerZone& z : room.showerZones) out.push_back({6, r, {}, z.id, -1});
            for (const model::Solid& s : room.solids) out.push_back({7, r, {}, s.id, -1});
            for (const model::Niche& n : room.niches) out.push_back({9, r, {}, n.id, -1});
            for (const model::WallItem& w : room.wallItems) out.push_back({12, r, {}, w.id, -1});
        }
        for (const model::Wall& wall : session.project.floorPlan.walls) out.push_back({8, {}, {}, wall.id, -1});
        return out;
    }
};

/// A selection as a test's trace names it.
inline std::string pickName(const desktop::Selection& pick)
{
    return std::to_string(pick.kind) + " " + pick.roomId + " " + pick.surface + " " + pick.itemId + " " +
           std::to_string(pick.index);
}

}  // namespace qor::ui::testing
