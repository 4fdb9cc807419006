// The key texts of the room layout solver: plain text holding every input of a face's solve, so
// that an unchanged room finds its start origins in the room layout cache. Numbers are written with
// two decimals, independent of the C locale.

#include <charconv>
#include <initializer_list>
#include <string>

#include "layout/search_cache.h"
#include "surface/room_jobs.h"
#include "surface/surface.h"

namespace qor::model {
namespace {

// Room for the longest fixed text of a double (about 310 digits) with its two decimals.
constexpr std::size_t kNumberChars = 400;

std::string fixed2(double value)
{
    char buf[kNumberChars];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2).ptr;
    return std::string(buf, end);
}

std::string polygonKeyText(const geom::Polygon& polygon)
{
    std::string text;
    for (const geom::Vec2& p : polygon) text += keyNumber(p.x) + keyNumber(p.y);
    return text;
}

std::string numbersKeyText(std::initializer_list<double> values)
{
    std::string text;
    for (const double v : values) text += keyNumber(v);
    return text;
}

// Every layout parameter, the content of the pattern the id names and the mosaic sheet, as hex of
// the search caches' binary encoding, so that the text key misses nothing they hold.
std::string paramsKeyHex(const layout::LayoutParams& params)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string bytes;
    layout::appendKeyParams(bytes, params);
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

// A text of any content, preceded by its length so that no content can run into what follows.
std::string sizedText(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

}  // namespace

std::string keyNumber(double value) { return fixed2(value) + ","; }

std::string shapeKeyText(const geom::Shape& shape)
{
    std::string text = "[";
    text += polygonKeyText(shape.outer);
    for (const geom::Polygon& hole : shape.holes) {
        text += '|';
        text += polygonKeyText(hole);
    }
    text += ']';
    return text;
}

std::string visibilityKeyText(const layout::Visibility& v)
{
    std::string text;
    const auto put = [&text](char tag, const std::string& part) {
        text += tag;
        text += part;
    };
    for (const geom::Shape& shape : v.hidden) put('h', shapeKeyText(shape));
    for (const geom::Shape& shape : v.dimmed) put('d', shapeKeyText(shape));
    for (const layout::VisibilityEdge& e : v.edges) put('e', numbersKeyText({e.from.x, e.from.y, e.to.x, e.to.y}));
    if (v.eye) put('v', numbersKeyText({v.eye->x, v.eye->y, v.farDistance}));
    if (v.axisX) put('x', keyNumber(*v.axisX));
    if (v.axisY) put('y', keyNumber(*v.axisY));
    if (v.baseLine) put('b', keyNumber(*v.baseLine));
    for (const layout::JointLine& line : v.jointLines)
        put(line.vertical ? '|' : '-', numbersKeyText({line.at, line.from, line.to}));
    put('f', numbersKeyText({v.faceWeight, v.dimmedWeight}));
    return text;
}

std::string wallTileKey(const std::string& article, const layout::LayoutParams& params)
{
    std::string text = article;
    text += '|';
    text += params.patternId;
    for (const double v : {params.tileL, params.tileW, params.joint, params.angle, params.minCut}) {
        text += '|';
        text += fixed2(v);
    }
    return text;
}

std::string jobKey(const Job& job)
{
    const layout::LayoutParams& p = job.params;
    std::string text = job.key;
    text += '|';
    text += job.tileKey;
    text += '|';
    text += job.autoStart ? 'A' : 'M';
    text += numbersKeyText({job.origin.x, job.origin.y});
    text += p.patternId;
    text += numbersKeyText({p.tileL, p.tileW, p.joint, p.angle, p.minCut, p.origin.x, p.origin.y});
    text += shapeKeyText(geom::Shape{job.surface->outline, job.surface->holes});
    text += visibilityKeyText(job.visibility);
    for (const layout::LinkedFace& linked : job.linked) {
        text += 'L';
        text += shapeKeyText(linked.shape);
        text += numbersKeyText({linked.offset.x, linked.offset.y});
        text += visibilityKeyText(linked.visibility);
    }
    // The article and the full parameters (mosaic sheet, pattern content) also change a result.
    text += 'a';
    text += sizedText(job.article);
    text += 'p';
    text += paramsKeyHex(p);
    text += '\n';
    return text;
}

}  // namespace qor::model
