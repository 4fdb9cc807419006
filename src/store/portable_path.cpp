/*
 * Judges a path by its text alone, without looking at the disk. Tests of the whole path come
 * first: length, leading slash, encoding, forbidden bytes. Only then is it cut at each slash and
 * every piece judged by itself, and the first failure ends the check.
 */
#include "store/portable_path.h"

#include <array>
#include <cstdint>

namespace qor::store {
namespace {

constexpr std::size_t kLongestPath = 400;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequence.
bool isStrictUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t extra = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead < 0x80) extra = 0;
        else if (lead >= 0xC2 && lead <= 0xDF) extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4) extra = 3;
        else return false;
        // The second byte's range narrows for four leads: E0 80 would start an overlong form, ED
        // A0 is the surrogate U+D800, F0 80 is overlong again, and F4 90 would be U+110000.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        // Keeps text[i + k] in range; i is below the size, so the subtraction cannot wrap.
        if (text.size() - i - 1 < extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            const std::uint8_t from = k == 1 ? low : 0x80;
            const std::uint8_t to = k == 1 ? high : 0xBF;
            if (next < from || next > to) return false;
        }
        i += extra + 1;
    }
    return true;
}

bool hasForbiddenByte(std::string_view text)
{
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
        if (std::string_view("<>:\"\\|?*").find(c) != std::string_view::npos) return true;
    }
    return false;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is folded, so the word must be given in lower case.
bool equalsFolded(std::string_view text, std::string_view word)
{
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

// Windows device names, also with an extension: "con", "con.txt", "LPT7.dat".
bool isDeviceName(std::string_view component)
{
    const std::string_view stem = component.substr(0, component.find('.'));
    static constexpr std::array<std::string_view, 6> kDevices = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const std::string_view device : kDevices)
        if (equalsFolded(stem, device)) return true;
    // The size test guards stem[3]; "com10" has five bytes and passes as an ordinary name.
    const bool numbered = stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9';
    return numbered && (equalsFolded(stem.substr(0, 3), "com") || equalsFolded(stem.substr(0, 3), "lpt"));
}

bool isPortableComponent(std::string_view component)
{
    if (component.empty() || component == "." || component == "..") return false;
    // Windows drops these endings, so "a." and "a" would meet in one file.
    if (component.back() == '.' || component.back() == ' ') return false;
    return !isDeviceName(component);
}

}  // namespace

bool isPortableRelativePath(std::string_view path)
{
    if (path.empty() || path.size() > kLongestPath || path.front() == '/') return false;
    if (!isStrictUtf8(path) || hasForbiddenByte(path)) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        if (!isPortableComponent(path.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        // For "a/" start becomes 2, the path's size, and the next component is empty, so a
        // trailing slash is refused like "a//b".
        start = slash + 1;
    }
}

}  // namespace qor::store
