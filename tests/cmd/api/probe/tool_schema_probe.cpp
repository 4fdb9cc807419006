// Helper program of the tool-use export check: it writes the export of the built-in tools and a tool
// with one parameter of every kind to a file, runs the checker over a file of definitions, and
// reports the argument checker's verdict on a file of calls, so that an independent JSON Schema
// validator can be held against the same tools.
//
//   tool_schema_probe export <out.json>   the definitions of the test registry
//   tool_schema_probe check <defs.json>   prints {"<name>": [messages], …} for the definitions
//   tool_schema_probe parse <calls.json>  prints [{"ok": bool, "where": …, "message": …}, …] for
//                                          calls [{"tool": name, "params": {…}}, …]

#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cmd/api/args.h"
#include "cmd/api/schema_test_tools.h"
#include "cmd/api/tool_schema.h"

namespace {

using nlohmann::json;
using namespace qor::cmd;

bool readFile(const std::string& path, json& out)
{
    std::ifstream in(path);
    if (!in) return false;
    out = json::parse(in, nullptr, false);
    return !out.is_discarded();
}

json checkAll(const json& definitions)
{
    json messages = json::object();
    for (const json& d : definitions) {
        const std::string name = d.value("name", std::string());
        messages[name] = api::checkToolSchema(d);
    }
    return messages;
}

json parseAll(const api::Registry& registry, const json& calls)
{
    json verdicts = json::array();
    for (const json& call : calls) {
        const api::Tool* tool = registry.find(call.at("tool").get<std::string>());
        if (!tool) {
            verdicts.push_back({{"ok", false}, {"where", "tool"}, {"message", "no such tool"}});
            continue;
        }
        json out;
        api::Error error;
        const bool ok = api::parseArgs(*tool, call.at("params"), out, error, "params");
        verdicts.push_back({{"ok", ok}, {"where", error.where}, {"message", error.message}});
    }
    return verdicts;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tool_schema_probe export|check|parse <file>\n";
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    const api::Registry registry = testing::schemaRegistry();
    if (mode == "export") {
        std::ofstream out(path);
        out << registry.toolDefinition().dump(2) << '\n';
        return out.good() ? 0 : 1;
    }
    json input;
    if (!readFile(path, input) || !input.is_array()) {
        std::cerr << "cannot read a JSON array from " << path << '\n';
        return 1;
    }
    if (mode == "check") {
        std::cout << checkAll(input).dump(2) << '\n';
        return 0;
    }
    if (mode == "parse") {
        std::cout << parseAll(registry, input).dump(2) << '\n';
        return 0;
    }
    std::cerr << "unknown mode " << mode << '\n';
    return 2;
}
