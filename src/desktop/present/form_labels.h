#pragma once
// Texts of the generic tool form: labels of enumeration values (from the parameter's description or
// a fixed table), the first capital, face key labels and trimmed numbers.

#include <map>
#include <string>
#include <string_view>

namespace qor::cmd::api {
struct Param;
struct Tool;
}  // namespace qor::cmd::api

namespace qor::model {
struct Room;
}

namespace qor::desktop {

/// The fixed labels of common enumeration values, translated when first used.
const std::map<std::string, std::string, std::less<>>& formChoices();
/// The label of an allowed value of an enumeration parameter: from its description, else from the
/// fixed table (both with a first capital), else the value itself.
std::string choiceLabel(const cmd::api::Param& param, const std::string& value);
/// The label the description gives the value ("value — label" or "value - label"), or empty.
std::string labelFromHint(std::string_view description, std::string_view value);
/// The text with its first letter, Latin or Russian, upper-cased.
std::string capitalizeFirst(std::string text);
/// "Пол" for the floor, "Стена N" for a wall key (the user's wall number when the room is given),
/// any other key unchanged; `room` may be null.
std::string surfaceKeyLabel(const std::string& key, const model::Room* room);
/// A refusal of the tool in the form's words: every parameter name the message gives, outside
/// «quotes», is put as the label of its field in «quotes».
std::string inFormWords(const std::string& message, const cmd::api::Tool& tool);
/// The number with six decimals, trailing zeros and then a trailing point removed: 1.5, 2, 0.
std::string trimmedNumberText(double value);

}  // namespace qor::desktop
