#pragma once
// The generic tool form: one input per tool parameter with its editor kind, its initial value taken
// from the pick, the parameter's default or the picked face's layout, and its choice lists (value
// labels, rooms and their views, faces, walls, catalogue tiles and assets, the items of a room, the
// plan's columns).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"
#include "desktop/interact/selection.h"

namespace qor::model {
struct Catalog;
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// A choice of a choice field: the value sent to the tool and the label shown.
using FormChoice = std::pair<std::string, std::string>;

/// One input of a tool form.
struct FormField {
    /// The editor the tool page shows for the field.
    enum class Kind : std::int32_t { Text = 0, Length = 1, Angle = 2, Number = 3, Flag = 4, Choice = 5, Json = 6 };

    const cmd::api::Param* param = nullptr;  ///< lives in the registry, which outlives every form
    std::string label;                       ///< the parameter's label, else its name
    std::string hint;                        ///< the parameter's description
    Kind kind = Kind::Text;
    std::vector<FormChoice> choices;  ///< of a choice field, in display order
    std::string value;                ///< initial value as text; empty when none
    bool flagStart = false;           ///< of a flag: the state its box starts with, the thing's own where it shows one
    std::optional<bool> flagLeftOut;  ///< of a flag: the state a call without it leaves; none when unknown (always sent)
    bool advanced = false;            ///< shown only behind the "Дополнительно" toggle
};

/// One field per parameter of the tool, in its order, started over the pick; `kept` (an object of
/// argument values, as the form's inputs hold them) overrides what the pick gives, so that a form
/// shown again for another room keeps what the user put in. A picker of the project's things leads
/// with the one the field starts with. The context is the one a call of the tool runs with (its
/// catalogue feeds the pickers; the flags read the thing's state through all of it, the salon's
/// rules included); without a catalogue the pickers offer none of its things.
std::vector<FormField> toolFormFields(const cmd::api::Tool& tool, const model::Project& project,
                                      const cmd::api::Context& context, const Selection& selection,
                                      const nlohmann::json& kept = nlohmann::json());
/// The picker of a string parameter chosen by its name into `choices` (cleared first); false for a
/// name without a picker or one that needs a room when `room` is null.
bool formObjectChoices(const cmd::api::Param& param, const model::Project& project, const model::Catalog& catalog,
                       const model::Room* room, std::vector<FormChoice>& choices);
/// An empty "joint", "angle" or "pattern" field taken from the layout of the face the prefill names.
void fillFromSurface(FormField& field, const cmd::api::Param& param, const model::Room* room,
                     const nlohmann::json& prefill);
/// Makes the field a choice field of the choices, led by the empty entry "—" when `emptyFirst`, when
/// the parameter is optional or when the field has no value; a value none of the choices has is dropped.
void setChoices(FormField& field, const cmd::api::Param& param, std::vector<FormChoice> choices, bool emptyFirst);

}  // namespace qor::desktop
