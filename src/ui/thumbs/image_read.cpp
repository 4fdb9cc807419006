#include "ui/thumbs/image_read.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "base/content_files.h"

namespace qor::ui {

QImage readImageScaled(const QString& path, int maxSide)
{
    if (path.isEmpty()) return {};
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readWholeFile(path.toStdString(), kLargestContentFileBytes, bytes, error)) return {};
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The stored size is before the orientation is applied; scaling its longer side gives the same
    // longer side after a quarter turn.
    const QSize stored = reader.size();
    const int longer = std::max(stored.width(), stored.height());
    if (maxSide > 0 && longer > maxSide) {
        const double k = static_cast<double>(maxSide) / longer;
        reader.setScaledSize(QSize(std::max(1, static_cast<int>(std::lround(stored.width() * k))),
                                   std::max(1, static_cast<int>(std::lround(stored.height() * k)))));
    }
    return reader.read();
}

}  // namespace qor::ui
