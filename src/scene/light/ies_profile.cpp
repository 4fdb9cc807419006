// The LM-63 reader: the TILT line, an optional tilt block, 13 header numbers, the angles and the
// candela table. Horizontal planes are averaged; the vertical angles are resampled to whole degrees.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/translation.h"
#include "scene/light/light_profile.h"

namespace qor::scene {
namespace {

/// Whitespace-separated numbers read as the C locale reads them: a decimal point, never a comma.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    bool next(double& value)
    {
        while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '+') ++pos_;
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        // Stream reading takes no "nan" or "inf", which from_chars would.
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
        const char* end = text_.data() + text_.size();
        const auto [ptr, ec] = std::from_chars(text_.data() + pos_, end, value);
        if (ec != std::errc{}) return false;
        pos_ = static_cast<std::size_t>(ptr - text_.data());
        return true;
    }

    /// A whole number within lo … hi.
    bool count(int lo, int hi, int& value)
    {
        double v = 0.0;
        if (!next(v) || v != std::floor(v) || v < lo || v > hi) return false;
        value = static_cast<int>(v);
        return true;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

/// The text after the first line that begins with "TILT", and that line; false when none does.
bool findTilt(std::string_view bytes, std::string_view& line, std::string_view& rest)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        line = bytes.substr(start, end - start);
        if (line.starts_with("TILT")) {
            rest = bytes.substr(std::min(end + 1, bytes.size()));
            return true;
        }
        start = end + 1;
    }
    return false;
}

/// Skips the tilt block; stops at the first unreadable number, which the header read then meets.
void skipTiltBlock(NumberReader& in)
{
    double geometry = 0.0, count = 0.0;
    if (!in.next(geometry) || !in.next(count)) return;
    double value = 0.0;
    for (double i = 0; i < 2.0 * count; ++i)
        if (!in.next(value)) return;
}

/// The value at whole degree a of the mean intensities over the vertical angles; 0 outside them.
double sampleAt(const std::vector<double>& angles, const std::vector<double>& means, double a)
{
    if (!(a >= angles.front() && a <= angles.back())) return 0.0;
    const auto end = std::find_if(angles.begin(), angles.end(), [a](double v) { return !(v < a); });
    const auto j = static_cast<std::size_t>(end - angles.begin());
    // The first angle itself has no segment before it, as the last has none after it.
    if (j == 0 || a == angles.back()) return means[j == 0 ? 0 : angles.size() - 1];
    const double t = (a - angles[j - 1]) / std::max(angles[j] - angles[j - 1], 1e-9);
    return means[j - 1] + t * (means[j] - means[j - 1]);
}

/// Reads the header, the angles and the candela table into the vertical angles and their means.
bool readTable(NumberReader& in, std::vector<double>& angles, std::vector<double>& means, std::string& error)
{
    double skip = 0.0;
    int v = 0, n = 0;
    bool ok = in.next(skip) && in.next(skip) && in.next(skip);
    ok = ok && in.count(2, 1000, v) && in.count(1, 1000, n);
    for (int i = 0; ok && i < 8; ++i) ok = in.next(skip);
    if (!ok) {
        error = tr("IES: неверный заголовок фотометрии");
        return false;
    }
    angles.assign(static_cast<std::size_t>(v), 0.0);
    means.assign(static_cast<std::size_t>(v), 0.0);
    for (double& a : angles) ok = ok && in.next(a);
    for (int i = 0; ok && i < n; ++i) ok = in.next(skip);
    for (int h = 0; ok && h < n; ++h)
        for (double& m : means) {
            double value = 0.0;
            ok = ok && in.next(value);
            m += value / n;
        }
    if (!ok) error = tr("IES: таблица силы света обрывается");
    return ok;
}

}  // namespace

bool parseIes(std::string_view bytes, std::vector<float>& profile, std::string& error)
{
    std::string_view line, rest;
    if (!findTilt(bytes, line, rest)) {
        error = tr("IES: нет строки TILT — это не файл LM-63");
        return false;
    }
    NumberReader in(rest);
    if (line.find("NONE") == std::string_view::npos) {
        if (line.find("INCLUDE") == std::string_view::npos) {
            error = tr("IES: TILT из внешнего файла не поддерживается");
            return false;
        }
        skipTiltBlock(in);
    }
    std::vector<double> angles, means;
    if (!readTable(in, angles, means, error)) return false;

    std::vector<double> values(181);
    double peak = 0.0;
    for (int a = 0; a <= 180; ++a) {
        values[static_cast<std::size_t>(a)] = std::max(0.0, sampleAt(angles, means, a));
        peak = std::max(peak, values[static_cast<std::size_t>(a)]);
    }
    if (!(peak > 0.0)) {
        error = tr("IES: все значения силы света нулевые");
        return false;
    }
    // Values near the largest double overflow between angles; no real lamp comes near them.
    if (!std::isfinite(peak)) {
        error = tr("IES: значения силы света вне допустимого диапазона");
        return false;
    }
    const double scale = values[0] > 0.02 * peak ? values[0] : peak;
    profile.resize(181);
    for (std::size_t a = 0; a < 181; ++a) profile[a] = static_cast<float>(values[a] / scale);
    return true;
}

}  // namespace qor::scene
