// ".cube" files: the keyword lines and colour rows this program reads, and the trilinear or
// linear lookup of one colour.

#include "pathtrace/lut.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/translation.h"

namespace qor::pathtrace {
namespace {

// Reads the text of a colour table line by line into a Lut and later maps single colours through
// it. loadLut fetches the bytes and hands them to parseCubeLut, which clears the Lut, cuts the
// text into lines and lets parseLine store size, domain bounds and rows. Lut::apply indexes the
// table without a check of its own, so it relies on a parse that returned true.
bool blank(char c) { return c == ' ' || c == '\t'; }
bool space(char c) { return blank(c) || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view skipSpace(std::string_view s)
{
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    return s;
}

// One number from the front of s (after white space); s moves past it.
template <typename T>
bool readNumber(std::string_view& s, T& value)
{
    s = skipSpace(s);
    // from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{}) return false;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return true;
}

std::string_view firstWord(std::string_view s)
{
    std::size_t n = 0;
    while (n < s.size() && !space(s[n])) ++n;
    return s.substr(0, n);
}

void reset(Lut& out)
{
    out.size = 0;
    out.is3D = true;
    // Swapping with an empty vector gives the old memory back, which clear() would keep.
    std::vector<float>().swap(out.table);
    std::fill(out.domainMin, out.domainMin + 3, 0.0F);
    std::fill(out.domainMax, out.domainMax + 3, 1.0F);
}

// One keyword or colour line (already trimmed at the front); false with the message.
bool parseLine(std::string_view body, std::string_view line, Lut& out, std::size_t& expected, std::string& error)
{
    const std::string_view word = firstWord(body);
    std::string_view rest = body.substr(word.size());
    if (word == "TITLE") return true;
    if (word == "LUT_3D_SIZE" || word == "LUT_1D_SIZE") {
        int v = 0;
        // A missing or unreadable number becomes 0 and fails the range test. The lower limit is 2
        // because apply blends entries i and i + 1.
        if (!readNumber(rest, v)) v = 0;
        if (v < 2 || v > 256) {
            error = trArgs("LUT: недопустимый размер %1", std::to_string(v));
            return false;
        }
        out.size = v;
        out.is3D = word == "LUT_3D_SIZE";
        // Counts rows, not floats: size 33 means 35937 rows in 3D and 33 in 1D.
        expected = out.is3D ? static_cast<std::size_t>(v) * v * v : static_cast<std::size_t>(v);
        out.table.reserve(3 * expected);
        return true;
    }
    if (word == "DOMAIN_MIN" || word == "DOMAIN_MAX") {
        float* target = word == "DOMAIN_MIN" ? out.domainMin : out.domainMax;
        for (int c = 0; c < 3; ++c) {
            float value = 0.0F;
            // With fewer than three numbers, the remaining channels keep the bounds they had.
            if (!readNumber(rest, value)) break;
            target[c] = value;
        }
        return true;
    }
    // Whatever is not a keyword above must begin with three numbers, so an unknown keyword ends
    // the parse with an error. Text after the third number is ignored.
    float rgb[3];
    std::string_view row = body;
    for (float& v : rgb)
        if (!readNumber(row, v)) {
            error = trArgs("LUT: не разобрана строка «%1»", std::string(line));
            return false;
        }
    out.table.insert(out.table.end(), rgb, rgb + 3);
    return true;
}

float lerp(float a, float b, float f) { return (b - a) * f + a; }

}  // namespace

bool parseCubeLut(const std::string& text, Lut& out, std::string& error)
{
    reset(out);
    std::size_t expected = 0;
    std::string_view all(text);
    while (!all.empty()) {
        const std::size_t end = all.find('\n');
        std::string_view line = all.substr(0, end);
        // The last line may lack a newline; the whole rest is then consumed, which ends the loop.
        all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view body = line;
        while (!body.empty() && blank(body.front())) body.remove_prefix(1);
        if (body.empty() || body.front() == '#') continue;
        if (!parseLine(body, line, out, expected, error)) return false;
    }
    // Rows are counted at the end, so the size line may also stand after them. Without a size line
    // the parse fails here.
    if (out.size == 0 || out.table.size() != 3 * expected) {
        error = trArgs("LUT: ожидалось %1 строк цвета, найдено %2", std::to_string(expected),
                       std::to_string(out.table.size() / 3));
        return false;
    }
    return true;
}

// When the file cannot be read, out keeps its earlier contents, because the reset happens in
// parseCubeLut.
bool loadLut(const std::string& path, const FileReader& reader, Lut& out, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, reader, bytes)) {
        error = trArgs("LUT «%1» не прочитан", path);
        return false;
    }
    return parseCubeLut(std::string(bytes.begin(), bytes.end()), out, error);
}

void Lut::apply(float rgb[3]) const
{
    if (size == 0) return;
    const int n = size;
    int i[3];
    float f[3];
    for (int c = 0; c < 3; ++c) {
        // The lower bound on the width avoids a division by zero when both domain bounds are
        // equal.
        const float t = std::clamp((rgb[c] - domainMin[c]) / std::max(1e-6F, domainMax[c] - domainMin[c]), 0.0F, 1.0F);
        const float p = static_cast<float>(n - 1) * t;
        // The cap keeps i + 1 in the table: for n = 33 and t = 1, p is 32, i is 31 and f is 1,
        // which yields the last entry.
        i[c] = std::min(n - 2, static_cast<int>(p));
        f[c] = p - static_cast<float>(i[c]);
    }
    if (!is3D) {
        // Each channel goes through its own column, and unlike the 3D result it is not clamped to
        // 0..1.
        for (int c = 0; c < 3; ++c)
            rgb[c] = lerp(table[3 * i[c] + c], table[3 * (i[c] + 1) + c], f[c]);
        return;
    }
    auto at = [&](int r, int g, int b, int k) {
        // For n = 2, (r, g, b) = (1, 0, 1) is entry (1 * 2 + 0) * 2 + 1 = 5, so its floats start
        // at 15.
        return table[3 * ((static_cast<std::size_t>(b) * n + g) * n + r) + k];
    };
    // Blends along red, then green, then blue. i and f were taken from rgb beforehand, so
    // overwriting rgb[k] does not disturb the next channel.
    for (int k = 0; k < 3; ++k) {
        float gb[2][2];
        for (int db = 0; db < 2; ++db)
            for (int dg = 0; dg < 2; ++dg)
                gb[db][dg] = lerp(at(i[0], i[1] + dg, i[2] + db, k), at(i[0] + 1, i[1] + dg, i[2] + db, k), f[0]);
        const float lo = lerp(gb[0][0], gb[0][1], f[1]);
        const float hi = lerp(gb[1][0], gb[1][1], f[1]);
        rgb[k] = std::clamp(lerp(lo, hi, f[2]), 0.0F, 1.0F);
    }
}

}  // namespace qor::pathtrace
