// The suggestion engine: advances its snapshot of the project on every call, collects the
// candidates the trigger asks for, and hands out the first one that is not muted, not already shown
// and has a button.

#include "desktop/present/suggest_engine.h"

#include "base/translation.h"
#include "desktop/present/suggest_rules.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

// One plan wall is enough to make the project count as not empty, even before there is a room.
// Both next and revalidate rely on this test.
bool projectEmpty(const model::Project& project) { return project.rooms.empty() && project.floorPlan.walls.empty(); }

SuggestCandidate emptyProjectCandidate()
{
    return {"project.empty", "project", tr("Проект пуст"), {},
            {commandAction(tr("Начать с шаблона"), "wizard:template", true),
             commandAction(tr("Нарисовать стены"), "tool:wall", false)}};
}

// Needs at least one room and no shots in the offer. The anchor is a constant, so the shown key is
// the same every time and the hint comes up at most once until reset.
void addOfferCandidate(const SuggestContext& context, std::vector<SuggestCandidate>& out)
{
    if (context.offerShots != 0 || context.project->rooms.empty()) return;
    out.push_back({"offer.noShot", "offer", tr("В коммерческом предложении нет кадра 3D"), {},
                   {commandAction(tr("Сделать фото"), "photo", true), commandAction(tr("Снять 3D-кадр"), "shot3d", false)}});
}

/// The nine rules in priority order, each against its part of the previous snapshot.
void runRules(const SuggestContext& context, const SuggestSnapshot& known, std::vector<SuggestCandidate>& out)
{
    // The order matters: next returns the first candidate that passes its filter, so an earlier
    // rule wins when several have something to say. The last rule takes no snapshot part.
    ruleWallFirst(context, out, known.planWalls);
    ruleRoomTile(context, out, known.rooms);
    ruleNicheShelves(context, out, known.niches);
    ruleBoxAtWall(context, out, known.solids);
    ruleBathScreen(context, out, known.objects);
    ruleShowerGlass(context, out, known.showerZones);
    ruleSolidMaterial(context, out, known.solids);
    ruleObjectClearance(context, out, known.objects);
    ruleCutsNarrow(context, out);
}

/// The one rule of a kind, with everything counting as new; false for an id of no rule.
bool rerunRule(const std::string& id, const SuggestContext& context, std::vector<SuggestCandidate>& out)
{
    // An empty snapshot is needed because next has already stored the current project: compared
    // with that one, the item behind a shown suggestion would no longer be new. A rule added to
    // runRules needs its id here too, or revalidate drops its suggestions.
    const SuggestSnapshot none;
    if (id == "wall.first") ruleWallFirst(context, out, 0);
    else if (id == "room.tile") ruleRoomTile(context, out, none.rooms);
    else if (id == "niche.shelves") ruleNicheShelves(context, out, none.niches);
    else if (id == "box.atWall") ruleBoxAtWall(context, out, none.solids);
    else if (id == "bath.screen") ruleBathScreen(context, out, none.objects);
    else if (id == "shower.glass") ruleShowerGlass(context, out, none.showerZones);
    else if (id == "solid.material") ruleSolidMaterial(context, out, none.solids);
    else if (id == "object.clearance") ruleObjectClearance(context, out, none.objects);
    else if (id == "cuts.narrow") ruleCutsNarrow(context, out);
    else return false;
    return true;
}

}  // namespace

// Makes a button that carries a script with one call and leaves the command empty; commandAction
// does the reverse, with an empty script and a command string.
SuggestAction callAction(const std::string& label, cmd::api::Call call, const std::string& title, bool primary)
{
    SuggestAction action{label, {title, 0, {}}, {}, primary};
    action.script.calls.push_back(std::move(call));
    return action;
}

SuggestAction commandAction(const std::string& label, const std::string& command, bool primary)
{
    return {label, {}, command, primary};
}

Suggestion toSuggestion(SuggestCandidate candidate)
{
    // Keeps the first three buttons, so a rule has to put its most important ones in front.
    if (candidate.actions.size() > 3) candidate.actions.resize(3);
    return {std::move(candidate.id), std::move(candidate.anchor), std::move(candidate.text),
            std::move(candidate.actions), std::move(candidate.room)};
}

// The anchor is part of the key, so one kind of suggestion can appear once for each anchor, for
// example "offer.noShot|offer".
std::string shownKey(const std::string& id, const std::string& anchor) { return id + "|" + anchor; }

SuggestSnapshot snapshotOf(const model::Project& project)
{
    SuggestSnapshot s;
    for (const model::Room& room : project.rooms) {
        s.rooms.insert(room.id);
        for (const model::Solid& solid : room.solids) s.solids.insert(solid.id);
        for (const model::Niche& niche : room.niches) s.niches.insert(niche.id);
        for (const model::ShowerZone& zone : room.showerZones) s.showerZones.insert(zone.id);
        // Objects are stored with position and rotation, so a later comparison can tell a moved
        // object from an untouched one; the other items are known by id alone.
        for (const model::Object& object : room.objects)
            s.objects[object.id] = {object.pos[0], object.pos[1], object.rot};
    }
    s.planWalls = static_cast<unsigned>(project.floorPlan.walls.size());
    // Set even for a project without rooms, which separates "seen and empty" from "not looked at
    // yet".
    s.primed = true;
    return s;
}

// Yields at most one suggestion per call. The order inside is fixed: keep the old snapshot, take
// the new one, collect candidates against the old one, then filter.
std::optional<Suggestion> SuggestEngine::next(int trigger, const SuggestContext& context)
{
    if (!context.project) return std::nullopt;
    const SuggestSnapshot before = std::move(snapshot);
    // A baseline call, by trigger 0 or as the first after a reset, only records what exists.
    // Without it, opening a finished project would report its whole content as new.
    const bool baseline = trigger == 0 || !before.primed;
    snapshot = snapshotOf(*context.project);
    // Checked after the snapshot is renewed, so what is built while suggestions are off does not
    // count as new once they are on again.
    if (!enabled) return std::nullopt;

    std::vector<SuggestCandidate> candidates;
    // Trigger 2 asks only for the offer hint, but on a baseline call it takes the other branch,
    // where just the empty project can produce a candidate.
    if (!baseline && trigger == 2) {
        addOfferCandidate(context, candidates);
    } else {
        if (!baseline) runRules(context, before, candidates);
        if (projectEmpty(*context.project)) candidates.push_back(emptyProjectCandidate());
    }
    for (SuggestCandidate& candidate : candidates) {
        const std::string key = shownKey(candidate.id, candidate.anchor);
        // A muted candidate is passed over without being recorded as shown, so it can still come
        // up after it is unmuted. The loop goes on, and a lower one gets its chance.
        if (muted.contains(candidate.id) || candidate.actions.empty() || shown.contains(key)) continue;
        shown.insert(key);
        return toSuggestion(std::move(candidate));
    }
    return std::nullopt;
}

// Checks whether a suggestion still holds and rebuilds it from the present project, so its text
// and buttons are current. It leaves the snapshot, the muted ids and the shown keys alone, so it
// can be called between calls of next.
std::optional<Suggestion> SuggestEngine::revalidate(const Suggestion& suggestion, const SuggestContext& context) const
{
    if (!context.project) return std::nullopt;
    // Handled before rerunRule, which does not know this id and would make the suggestion
    // disappear.
    if (suggestion.id == "offer.noShot") return suggestion;
    if (suggestion.id == "project.empty")
        return projectEmpty(*context.project) ? std::optional(suggestion) : std::nullopt;
    std::vector<SuggestCandidate> candidates;
    if (!rerunRule(suggestion.id, context, candidates)) return std::nullopt;
    // The rerun may report every matching item of the project, so both id and anchor must agree to
    // find the same one again.
    for (SuggestCandidate& candidate : candidates)
        if (candidate.id == suggestion.id && candidate.anchor == suggestion.anchor && !candidate.actions.empty())
            return toSuggestion(std::move(candidate));
    return std::nullopt;
}

// Forgets the project and what was shown, so the following call of next is a baseline again. The
// muted ids and the enabled switch are kept.
void SuggestEngine::reset()
{
    snapshot = SuggestSnapshot{};
    shown.clear();
}

std::vector<std::pair<std::string, std::string>> suggestionKinds()
{
    // The ids must equal those of the candidates, since next compares them with the muted set.
    // Descriptions stay untranslated here and go through tr on each call.
    const std::pair<const char*, const char*> kinds[] = {
        {"wall.first", "Замкнуть контур после первой стены"},
        {"room.tile", "Плитка на пол и стены в новой комнате"},
        {"box.atWall", "Облицевать короб у стены, полка сверху"},
        {"niche.shelves", "Полки, ряд ниш, подгонка ниши под швы"},
        {"bath.screen", "Экран ванны из плитки"},
        {"cuts.narrow", "Выровнять узкие подрезки"},
        {"shower.glass", "Стеклянная перегородка душевой"},
        {"object.clearance", "Сдвинуть изделие на норму зазора"},
        {"project.empty", "Начать пустой проект с шаблона"},
        {"offer.noShot", "Сделать фото для КП"},
        {"solid.material", "Материал столешницы и полки"},
    };
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [id, description] : kinds) out.emplace_back(id, tr(description));
    return out;
}

}  // namespace qor::desktop
