#pragma once
// The assistant's suggestion engine: what it reads of the open project, the buttons it proposes,
// its memory of what it saw and showed, and the choice of at most one suggestion per call.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cmd/api/script.h"

namespace qor::model {
struct Catalog;
struct Project;
struct ResolvedSurface;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// The facts a suggestion step reads; it refers into the session and lives for one call.
struct SuggestContext {
    const model::Project* project = nullptr;
    const model::Catalog* catalog = nullptr;  ///< rules needing articles, assets or materials stay silent without it
    int offerShots = 0;                       ///< 3D shots of the commercial offer
    /// The cached laid faces of a room; when empty, a rule that needs them lays them itself.
    std::function<const std::vector<model::ResolvedSurface>*(const model::Room&)> surfaces;
};

/// One button: a script run as one undo step, or a UI command when the script has no calls.
struct SuggestAction {
    std::string label;
    cmd::api::Script script;
    std::string command;  ///< "wizard:template", "tool:wall", "catalog", "photo", "shot3d"
    bool primary = false;
};

/// What a rule proposes.
struct SuggestCandidate {
    std::string id;      ///< kind of suggestion, such as "box.atWall"
    std::string anchor;  ///< what it is about: an id, "plan", "project", "offer" or "room/surface"
    std::string text;
    std::string room;  ///< the room concerned; empty for plan- and project-level kinds
    std::vector<SuggestAction> actions;
};

/// What the engine hands out: a candidate with at most three actions.
struct Suggestion {
    std::string id;
    std::string anchor;
    std::string text;
    std::vector<SuggestAction> actions;
    std::string room;
};

/// Where an object stood at the previous call.
struct ObjectPlacement {
    double x = 0.0;
    double y = 0.0;
    double rot = 0.0;
};

/// What the engine saw in the project at its previous call.
struct SuggestSnapshot {
    std::set<std::string> solids;
    std::set<std::string> niches;
    std::set<std::string> rooms;
    std::set<std::string> showerZones;
    std::map<std::string, ObjectPlacement> objects;
    unsigned planWalls = 0;
    bool primed = false;
};

/// The engine behind the assistant bar; the bar sets `muted` and `enabled` from its settings.
struct SuggestEngine {
    SuggestSnapshot snapshot;
    std::set<std::string> shown;  ///< shownKey of every suggestion handed out since the last reset
    std::set<std::string> muted;  ///< kinds the user asked never to see again
    bool enabled = true;

    /// Trigger 0: refresh (right after reset), 1: the document changed, 2: an offer event.
    std::optional<Suggestion> next(int trigger, const SuggestContext& context);
    /// The current form of a suggestion on screen or waiting; nothing when it no longer applies.
    std::optional<Suggestion> revalidate(const Suggestion& suggestion, const SuggestContext& context) const;
    /// Forgets the snapshot and the shown keys; muted and enabled stay.
    void reset();
};

/// An action whose script holds exactly this call.
SuggestAction callAction(const std::string& label, cmd::api::Call call, const std::string& title, bool primary);
/// An action without calls that sends a UI command.
SuggestAction commandAction(const std::string& label, const std::string& command, bool primary);
/// The candidate as a suggestion with its first three actions.
Suggestion toSuggestion(SuggestCandidate candidate);
/// "id|anchor": two suggestions of one kind about the same thing share it.
std::string shownKey(const std::string& id, const std::string& anchor);
/// The snapshot of the project as the engine compares with it.
SuggestSnapshot snapshotOf(const model::Project& project);
/// The kinds with their translated descriptions, for the assistant's settings.
std::vector<std::pair<std::string, std::string>> suggestionKinds();

}  // namespace qor::desktop
