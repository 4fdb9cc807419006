// Catalogue indexes ("index.json") as a factory folder or the network catalogue serves them, with the
// checks the program makes on every listed package; and the session state file "session.json" that a
// start reads to offer a recovery draft. The first byte picks the reader ("0" the index, "1" the
// session state file), the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/session/session.h"
#include "process_folder.h"
#include "store/catalog_index.h"
#include "store/portable_path.h"

namespace {

void readIndex(const std::string& text)
{
    qor::store::CatalogIndex index;
    std::string error;
    if (!qor::store::parseCatalogIndex(text, index, error)) return;
    for (const qor::store::CatalogIndex::Package& package : index.packages) {
        qor::store::isPortableRelativePath(package.url);
        qor::store::compareVersions(package.version, "1.0.0");
    }
}

// A session started over a user folder whose "session.json" holds the text.
void startSession(const std::string& text)
{
    const std::filesystem::path folder = fuzz::freshFolder("session");
    std::filesystem::create_directories(folder / "user" / "drafts");
    std::ofstream(folder / "user" / "session.json", std::ios::binary) << text;
    qor::desktop::SessionConfig config;
    config.dataDir = (folder / "data").string();
    config.userDir = (folder / "user").string();
    config.installDemoPackage = false;
    qor::desktop::Session session(std::move(config));
    session.readRecoveryInfo();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (static_cast<std::uint8_t>(data[0] - '0') % 2 == 0)
        readIndex(text);
    else
        startSession(text);
    return 0;
}
