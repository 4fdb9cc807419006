#include "ui/kit/message_paths.h"

#include <algorithm>

namespace qor::ui {
namespace {

const QChar kEllipsis(0x2026);

qsizetype lastSeparator(QStringView text) { return std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\')); }

// The first `count` units of the text, one fewer when that would split a surrogate pair.
QString headOf(QStringView text, qsizetype count)
{
    count = std::clamp<qsizetype>(count, 0, text.size());
    if (count > 0 && count < text.size() && text[count - 1].isHighSurrogate()) --count;
    return text.left(count).toString();
}

// The last `count` units of the text, one fewer when that would split a surrogate pair.
QString tailOf(QStringView text, qsizetype count)
{
    count = std::clamp<qsizetype>(count, 0, text.size());
    if (count > 0 && count < text.size() && text[text.size() - count].isLowSurrogate()) --count;
    return text.right(count).toString();
}

}  // namespace

QString shortenPathMiddle(const QString& path, int longest)
{
    if (path.size() <= longest) return path;
    const qsizetype separator = lastSeparator(path);
    QString name = path.mid(separator + 1);
    const qsizetype nameRoom = std::max<qsizetype>({8, longest / 2, longest - (separator + 1)});
    if (name.size() > nameRoom) {
        // The name's end holds its suffix, which tells what kind of file it is.
        const qsizetype back = std::min<qsizetype>(12, nameRoom / 2);
        name = headOf(name, nameRoom - back - 1) + kEllipsis + tailOf(name, back);
    }
    QString out;
    const QStringView folders = QStringView(path).left(separator + 1);
    if (folders.size() + name.size() <= longest) {
        out = folders.toString() + name;
    } else {
        QString head = headOf(folders, longest - name.size() - 2);
        // The start ends at a separator when it holds one past the first character.
        if (const qsizetype cut = lastSeparator(head); cut > 0) head.truncate(cut + 1);
        out = head + kEllipsis + path.at(separator) + name;
    }
    return out.size() < path.size() ? out : path;
}

QString shortenQuotedPaths(const QString& text, int longest)
{
    QString out;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QChar(0x00AB), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QChar(0x00BB), open + 1);
        if (close < 0) break;
        const QString inner = text.mid(open + 1, close - open - 1);
        const bool path = inner.contains(u'/') || inner.contains(u'\\');
        out += QStringView(text).mid(from, open + 1 - from);
        out += path ? shortenPathMiddle(inner, longest) : inner;
        out += text.at(close);
        from = close + 1;
    }
    out += QStringView(text).mid(from);
    return out;
}

}  // namespace qor::ui
