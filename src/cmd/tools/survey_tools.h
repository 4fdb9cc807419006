#pragma once
// The tools for rooms measured on site: "room.fromSurvey" builds a new room from wall lengths, the
// angles at their ends, optional diagonals and corner heights, and refuses a survey that does not
// close; "room.setCornerHeights" gives an existing room a ceiling height per corner.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail::builtin_tools {

/// Adds "room.fromSurvey" and "room.setCornerHeights", in this order.
void registerSurveyTools(Registry& registry);

/// Adds "room.fromSurvey".
void addRoomFromSurvey(Registry& registry);
/// Adds "room.setCornerHeights".
void addCornerHeights(Registry& registry);

}  // namespace qor::cmd::api::detail::builtin_tools
