#pragma once
// Shared rules of the model's JSON form: points, the number readers that keep booleans,
// fractions and out-of-range values from slipping into integer fields, and the one parser of JSON
// text that comes from outside the program.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "geom/geometry.h"

namespace qor::geom {

/// Writes a point as [x, y]; a non-finite coordinate is written as 0.
void to_json(nlohmann::json& j, const Vec2& p);
/// Reads elements 0 and 1 of an array as numbers; further elements are ignored.
void from_json(const nlohmann::json& j, Vec2& p);

}  // namespace qor::geom

namespace qor::model {

/// Deepest nesting of arrays and objects accepted in JSON text from outside the program: far beyond
/// any document the program writes, and shallow enough for the recursive copies, dumps and
/// conversions of the readers.
inline constexpr int kMaxJsonDepth = 256;
/// The refusal of a value nested deeper than kMaxJsonDepth, in the current language.
std::string jsonTooDeepText();
/// The refusal of a text whose document the memory left cannot hold, in the current language.
std::string jsonMemoryText();

/// Parses JSON text that comes from outside the program (files, catalogues, journal rows, tool and
/// script arguments, settings); every reader of such text goes through it. False with the parser's
/// message, with a message naming the limit when arrays and objects nest deeper than kMaxJsonDepth,
/// or with jsonMemoryText when the document does not fit in memory; `out` is set only on success. Never throws.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);
/// Whether arrays and objects nest deeper than kMaxJsonDepth in JSON text that another library parses
/// and converts (the glTF reader); text with a syntax error before that depth is left for that library
/// to refuse. Builds nothing and never throws.
bool jsonNestsTooDeep(std::string_view text);
/// Compact JSON text, keys ascending, UTF-8 as is; invalid UTF-8 (a name from a damaged file) is
/// written as U+FFFD instead of throwing.
std::string compactJsonText(const nlohmann::json& value);

/// Converts a value to a 32-bit int: any number (a fraction cut toward zero) or a boolean. A value
/// outside the int range fails like a wrong type instead of being cast.
int toInt(const nlohmann::json& v);
/// Converts a value to an int64 amount: any number but not a boolean, a fraction cut toward zero.
std::int64_t toInt64(const nlohmann::json& v);
/// Converts a value to an unsigned 32-bit integer: any number in range; a boolean counts as 0 or 1.
std::uint32_t toUInt32(const nlohmann::json& v);

/// Value-with-default readers: a missing key gives the default, a present key is converted by the
/// functions above (null included, which fails). Reading a key of a non-object fails.
int readInt(const nlohmann::json& j, const char* key, int def);
std::int64_t readInt64(const nlohmann::json& j, const char* key, std::int64_t def);
std::uint32_t readUInt32(const nlohmann::json& j, const char* key, std::uint32_t def);
/// The text under a key; a missing key gives an empty text.
std::string readText(const nlohmann::json& j, const char* key);
/// The numbers 0 and above of the list under a key, each cut toward zero; a missing key, or one
/// that holds no list, gives an empty list, and an entry of another kind is skipped.
std::vector<int> readIndexList(const nlohmann::json& j, const char* key);

/// The value when finite, else the field's default: the JSON form has no number for NaN or infinity.
double finiteOr(double v, double def);
/// Whether a value is finite and above 0.
bool isPositive(double v);

/// Writer helpers for keys that are left out when they carry nothing: a text when not empty, a
/// number when finite and above 0, a number when finite and different from its default.
void putText(nlohmann::json& j, const char* key, const std::string& v);
void putPositive(nlohmann::json& j, const char* key, double v);
void putUnlessDefault(nlohmann::json& j, const char* key, double v, double def);

}  // namespace qor::model
