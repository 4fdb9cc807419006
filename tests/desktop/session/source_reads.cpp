#include "source_reads.h"

#include <cctype>
#include <set>

namespace qor::testing {
namespace {

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `word` stands at `at` as a whole token: no identifier character right before or after.
bool tokenAt(std::string_view code, std::size_t at, std::string_view word)
{
    if (code.compare(at, word.size(), word) != 0) return false;
    const std::size_t end = at + word.size();
    return (at == 0 || !identifierChar(code[at - 1])) && (end >= code.size() || !identifierChar(code[end]));
}

std::size_t skipSpaces(std::string_view code, std::size_t at)
{
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
    return at;
}

std::size_t identifierEnd(std::string_view code, std::size_t at)
{
    while (at < code.size() && identifierChar(code[at])) ++at;
    return at;
}

// The arguments of the list whose "(" or "{" is at `open`, split at its top-level commas.
std::vector<std::string_view> argumentsAt(std::string_view code, std::size_t open)
{
    std::vector<std::string_view> arguments;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t at = open; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if ((depth == 0 && at > open) || (depth == 1 && c == ',')) {
            arguments.push_back(code.substr(start, at - start));
            start = at + 1;
        }
        if (depth == 0 && at > open) break;
    }
    return arguments;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Whether an argument declares a parameter ("QSize size", "const Node&", "std::string* out") rather
// than passes a value: only names, "::", "<>", "&", "*" and blanks, a type and then a name or a
// reference mark.
bool declaresParameter(std::string_view argument)
{
    argument = trimmed(argument);
    int words = 0;
    bool marks = false;
    for (std::size_t at = 0; at < argument.size();) {
        const char c = argument[at];
        if (identifierChar(c)) {
            ++words;
            at = identifierEnd(argument, at);
        } else if (c == ':' || c == '<' || c == '>' || c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '&' || c == '*') {
            marks = true;
            ++at;
        } else {
            return false;
        }
    }
    return words >= 2 || (words >= 1 && marks);
}

// The constructions of `type` ("type(…)", "type name(…)", "type name{…}") that `counts` takes, by
// their arguments; and the names declared of the type ("type name;" too), into `names`.
int constructions(std::string_view code, std::string_view type, bool (*counts)(const std::vector<std::string_view>&),
                  std::set<std::string, std::less<>>& names)
{
    int found = 0;
    for (std::size_t at = code.find(type); at != std::string_view::npos; at = code.find(type, at + 1)) {
        if (!tokenAt(code, at, type) || (at > 0 && code[at - 1] == '<')) continue;
        std::size_t next = skipSpaces(code, at + type.size());
        if (code.compare(next, 2, "::") == 0) continue;
        if (next < code.size() && (code[next] == '*' || code[next] == '&')) next = skipSpaces(code, next + 1);
        const std::size_t nameEnd = identifierEnd(code, next);
        if (nameEnd > next) {
            names.emplace(code.substr(next, nameEnd - next));
            next = skipSpaces(code, nameEnd);
        }
        if (next < code.size() && (code[next] == '(' || (code[next] == '{' && nameEnd > next)) &&
            counts(argumentsAt(code, next)))
            ++found;
    }
    return found;
}

// Calls "name.method(" or "name->method(" of the names.
int callsOn(std::string_view code, const std::set<std::string, std::less<>>& names, std::initializer_list<std::string_view> methods)
{
    int found = 0;
    for (const std::string& name : names)
        for (std::size_t at = code.find(name); at != std::string_view::npos; at = code.find(name, at + 1)) {
            if (!tokenAt(code, at, name)) continue;
            std::size_t next = skipSpaces(code, at + name.size());
            if (code.compare(next, 1, ".") == 0) next += 1;
            else if (code.compare(next, 2, "->") == 0) next += 2;
            else continue;
            next = skipSpaces(code, next);
            for (std::string_view method : methods)
                if (tokenAt(code, next, method) && code.compare(skipSpaces(code, next + method.size()), 1, "(") == 0) ++found;
        }
    return found;
}

int occurrences(std::string_view code, std::string_view fragment, bool wholeToken)
{
    int count = 0;
    for (std::size_t at = code.find(fragment); at != std::string_view::npos; at = code.find(fragment, at + 1))
        if (!wholeToken || at == 0 || !identifierChar(code[at - 1])) ++count;
    return count;
}

bool anyArguments(const std::vector<std::string_view>&) { return true; }

bool onePath(const std::vector<std::string_view>& arguments)
{
    return arguments.size() == 1 && !trimmed(arguments[0]).empty() && !declaresParameter(arguments[0]);
}

bool never(const std::vector<std::string_view>&) { return false; }

// The objects made of one value by "make_unique<type>(…)" or "make_shared<type>(…)".
int madeOfOneValue(std::string_view code, std::string_view type)
{
    int found = 0;
    for (std::string_view maker : {"make_unique<", "make_shared<"})
        for (std::size_t at = code.find(maker); at != std::string_view::npos; at = code.find(maker, at + 1)) {
            std::size_t next = skipSpaces(code, at + maker.size());
            if (!tokenAt(code, next, type)) continue;
            next = skipSpaces(code, next + type.size());
            if (code.compare(next, 1, ">") != 0) continue;
            next = skipSpaces(code, next + 1);
            if (code.compare(next, 1, "(") == 0 && onePath(argumentsAt(code, next))) ++found;
        }
    return found;
}

}  // namespace

std::string sourceCode(std::string_view text)
{
    std::string code;
    bool lineStart = true;
    for (std::size_t at = 0; at < text.size();) {
        if (lineStart && text.compare(skipSpaces(text, at), 8, "#include") == 0) {
            at = text.find('\n', at);
            if (at == std::string_view::npos) break;
        }
        lineStart = false;
        if (text.compare(at, 2, "//") == 0) {
            at = text.find('\n', at);
            if (at == std::string_view::npos) break;
        } else if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string_view::npos ? text.size() : end + 2;
            code += ' ';
        } else if (text[at] == '"' || (text[at] == '\'' && (at == 0 || !std::isxdigit(static_cast<unsigned char>(text[at - 1]))))) {
            const char quote = text[at];
            std::size_t end = at + 1;
            while (end < text.size() && text[end] != quote) end += text[end] == '\\' ? 2 : 1;
            code += quote;
            code += quote;
            at = end + 1;
        } else {
            lineStart = text[at] == '\n';
            code += text[at++];
        }
    }
    return code;
}

int sourceReads(std::string_view text)
{
    const std::string code = sourceCode(text);
    int reads = occurrences(code, "std::ifstream", false) + occurrences(code, "readAll(", false) +
                occurrences(code, "fopen(", true) + occurrences(code, "::read(", true) + occurrences(code, "mmap(", true);
    for (std::string_view named : {"QImage::load", "QPixmap::load", "QSvgRenderer::load", "QFile::read", "QFile::map"})
        reads += occurrences(code, named, true);
    std::set<std::string, std::less<>> readers, pictures, files;
    reads += constructions(code, "QImageReader", anyArguments, readers);
    reads += constructions(code, "QImage", onePath, pictures);
    reads += constructions(code, "QPixmap", onePath, pictures);
    reads += constructions(code, "QSvgRenderer", onePath, pictures) + madeOfOneValue(code, "QSvgRenderer");
    constructions(code, "QFile", never, files);
    reads += callsOn(code, pictures, {"load"});
    reads += callsOn(code, files, {"read", "readLine", "peek", "map"});
    return reads;
}

}  // namespace qor::testing
