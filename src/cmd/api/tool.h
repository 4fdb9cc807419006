#pragma once
// The shared types of the tool API: a tool call, the kinds and records of typed parameters, the tool
// itself, the validated arguments a handler reads, the context it may read besides the project, what
// it builds and how it fails. Every edit of a project is a named tool call built from these.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/command.h"
#include "geom/geometry.h"
#include "model/salon_rules.h"

namespace qor::model {
struct Block;
struct Catalog;
struct Project;
struct SyncReport;
}  // namespace qor::model

namespace qor::cmd::api {

/// One tool call: the tool's name and its JSON arguments (an object, or null for none).
struct Call {
    std::string tool;
    nlohmann::json params;
};

/// The kind of a tool parameter; the value decides how its argument is read and checked.
enum class ParamType : std::int32_t {
    Length = 0,
    Angle = 1,
    Number = 2,
    Integer = 3,
    String = 4,
    Bool = 5,
    Enum = 6,
    Point = 7,
    Polygon = 8,
    Object = 9,
    StringList = 10,
    NumberList = 11,
    Wall = 12,
};

/// The translated description of a parameter kind; "значение" for a value outside the enumeration.
std::string paramTypeText(ParamType type);

/// A tool failure: the dotted path of the offending argument (or the call) and a translated message.
struct Error {
    std::string where;
    std::string message;
};

/// Fills the error with where and message and returns false: the tail of every failed check.
bool fail(Error& error, std::string where, std::string message);

struct Args;
struct Context;

/// One typed parameter of a tool.
struct Param {
    std::string name;  ///< the argument's key in the call's JSON object
    ParamType type = ParamType::String;
    std::string description;  ///< translated when the tool is registered
    bool required = false;
    std::optional<double> minimum;  ///< bounds of lengths, angles, numbers and integers
    std::optional<double> maximum;
    bool exclusiveMinimum = false;
    std::string maximumReason;  ///< why the maximum binds here ("потолок 2500 мм минус низ 900 мм"); empty: none told
    std::vector<std::string> values;                     ///< allowed values of an enum
    std::function<std::vector<std::string>()> valuesFn;  ///< run-time allowed values; wins over values
    std::int32_t minPoints = 0;                          ///< least point count of a polygon; 0 = none
    nlohmann::json defaultValue;                         ///< filled in for an absent argument; null = none
    std::string label;  ///< short caption for forms; filled at registration when empty
    /// Of a flag that shows a state of the thing the call works on: that state as the call's other
    /// arguments find it (the thing before the call, or the new one as the tool makes it); none when
    /// they name no such thing. A form's check box starts from it.
    std::function<std::optional<bool>(const Args&, const model::Project&, const Context&)> state;
    bool flipsWhenLeftOut = false;  ///< of a flag with a state and no default: a call without it flips the state

    Param(std::string name, ParamType type, std::string description, bool required);

    /// Reads and checks one given argument into its validated form; fills the error on failure.
    bool readArg(const nlohmann::json& value, nlohmann::json& out, Error& error,
                 const std::string& path) const;
    /// Checks a numeric value against the bounds; the unit ("мм", "°" or empty) goes into the message.
    bool checkRange(double value, std::string_view unit, Error& error,
                    const std::string& path) const;
};

/// The validated arguments of one call as a handler reads them; it does not own the object.
struct Args {
    const nlohmann::json* params = nullptr;
    std::string where;  ///< the path prefix of the call's arguments, e.g. "calls[3].params"

    /// Whether the key holds a non-null value.
    bool has(const std::string& key) const;
    std::string getString(const std::string& key) const;
    /// The value as a 32-bit integer; a floating value is truncated toward zero, a bool gives 1 or 0.
    std::int32_t getInt(const std::string& key) const;
    bool getBool(const std::string& key) const;
    double getNumber(const std::string& key) const;
    geom::Vec2 getPoint(const std::string& key) const;
    std::vector<geom::Vec2> getPoints(const std::string& key) const;
};

/// The error path of an argument: the arguments' path, a dot and the key.
std::string keyPath(const Args& args, std::string_view key);

/// What a tool may read besides the project; built by the session for each run.
struct Context {
    const model::Catalog* catalog = nullptr;            ///< null: no catalogue, SKU checks only warn
    const std::vector<model::Block>* blocks = nullptr;  ///< the block library; may be null
    model::SalonRules salonRules;
    bool preview = false;  ///< a dry run on a copy of the project
};

/// What a handler produces: the one command of the call, warnings, result values and a sync report.
struct Built {
    std::unique_ptr<Command> command;
    std::vector<std::string> warnings;
    nlohmann::json result = nlohmann::json::object();
    std::shared_ptr<model::SyncReport> sync;
};

/// Reads the project and the context, builds one command into Built and returns true, or fills the
/// Error and returns false. It never changes the project.
using Handler = std::function<bool(const Args&, const model::Project&, const Context&, Built&, Error&)>;

/// One registered tool: its name ("wall.moveVertex"), description, parameters and handler.
struct Tool {
    std::string name;
    std::string description;
    std::vector<Param> params;  ///< in the order arguments are validated and defaults filled
    Handler handler;

    /// The JSON Schema of the tool's arguments for the tool-use export (defined with the export).
    nlohmann::json inputSchema() const;
};

/// The tool's name with every dot replaced by an underscore, as the tool-use export publishes it.
std::string toolUseName(const Tool& tool);

}  // namespace qor::cmd::api
