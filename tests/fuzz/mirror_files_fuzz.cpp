// The network catalogue's own files in its local mirror folder: the wishes file "wanted.json" that a
// mirror reads at its start, and the Google Drive file map "drive-map.json". The first byte picks the
// file ("0" the wishes, "1" the drive map), the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include "process_folder.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_source.h"

namespace {

// A mirror of a local catalogue folder started over a mirror folder whose wishes file holds the text;
// its first synchronisation waits for a timer that never runs here.
void startMirror(const std::string& text)
{
    const std::filesystem::path folder = fuzz::freshFolder("mirror");
    std::filesystem::create_directories(folder / "catalog-net");
    std::ofstream(folder / "catalog-net" / "wanted.json", std::ios::binary) << text;
    qor::ui::MirrorConfig config;
    config.source = QStringLiteral("file:///nonexistent-catalogue");
    config.cacheDir = QString::fromStdString((folder / "catalog-net").string());
    config.packagesDir = QString::fromStdString((folder / "packages").string());
    qor::ui::CatalogMirror mirror(config);
    mirror.start();
    mirror.paused();
    mirror.wantAll();
}

void readDriveMap(const std::string& text)
{
    QHash<QString, QString> map;
    QString error;
    qor::ui::parseDriveMap(QByteArray::fromStdString(text), map, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "mirror_files_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (static_cast<std::uint8_t>(data[0] - '0') % 2 == 0)
        startMirror(text);
    else
        readDriveMap(text);
    return 0;
}
