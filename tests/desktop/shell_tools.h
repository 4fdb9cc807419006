#pragma once
// Independent checks of files the session writes, through command-line tools of the system.

#include <cstdlib>
#include <optional>
#include <string>

#include "temp_folder.h"

namespace qor::desktop {

/// Runs the shell command; its standard output, or nothing when it failed.
inline std::optional<std::string> shellOutput(const std::string& command, const TempFolder& folder)
{
    const std::string out = folder.file("shell.out");
    if (std::system((command + " > '" + out + "' 2>&1").c_str()) != 0) return std::nullopt;
    return TempFolder::read(out);
}

/// Whether python3 with the jsonschema module is there to run validateJson.
inline bool haveJsonSchema(const TempFolder& folder)
{
    return shellOutput("python3 -c 'import jsonschema'", folder).has_value();
}

/// Validates the JSON file against the schema file with python3-jsonschema; the tool's complaint,
/// or nothing when the file is valid.
inline std::optional<std::string> jsonSchemaComplaint(const std::string& file, const std::string& schema,
                                                      const TempFolder& folder)
{
    if (shellOutput("python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                    "json.load(open(sys.argv[2])))' '" +
                        file + "' '" + schema + "'",
                    folder))
        return std::nullopt;
    return TempFolder::read(folder.file("shell.out"));
}

}  // namespace qor::desktop
