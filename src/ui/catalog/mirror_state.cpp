// The catalogue mirror's shared state: its instance, state changes, the rule of which packages are
// fetched without a wish, and the wishes with their file "wanted.json".
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include "base/content_files.h"
#include "base/json_io.h"
#include "ui/catalog/catalog_mirror.h"

namespace qor::ui {
namespace {

// Null until setInstance is called, so callers of instance() must be ready for null. Only the
// pointer is stored; no ownership passes.
CatalogMirror* gMirror = nullptr;

// wanted.json is the mirror's own small file; anything larger is not one.
constexpr std::uint64_t kLargestWishesFile = 16 * 1024 * 1024;

nlohmann::json idArray(const QSet<QString>& ids)
{
    nlohmann::json array = nlohmann::json::array();
    for (const QString& id : ids) array.push_back(id.toStdString());
    return array;
}

// Adds to the set without clearing it. A missing key or a value that is not an array changes
// nothing, and entries that are not strings are skipped.
void addIds(const nlohmann::json& j, const char* key, QSet<QString>& ids)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const nlohmann::json& id : *it)
        if (id.is_string()) ids.insert(QString::fromStdString(id.get<std::string>()));
}

bool flag(const nlohmann::json& j, const char* key)
{
    const auto it = j.find(key);
    // The type is tested first because get<bool>() throws on another type; anything but a true
    // boolean reads as false.
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

bool isGroutCategory(const QString& category)
{
    // The dot keeps the match to whole names: "grout.fine" is a grout category, "grouting" is not.
    return category == QLatin1String("grout") || category.startsWith(QLatin1String("grout."));
}

CatalogMirror* CatalogMirror::instance() { return gMirror; }

void CatalogMirror::setInstance(CatalogMirror* mirror) { gMirror = mirror; }

void CatalogMirror::setState(int value)
{
    // The signal goes out even when the value is unchanged, after the new state is in place.
    state_ = value;
    Q_EMIT stateChanged();
}

// The first rule that applies decides, so their order matters. An installed package never reaches
// the wishes: it is fetched only when the index holds a newer version, even if it is wanted.
bool CatalogMirror::shouldFetch(const store::CatalogIndex::Package& package) const
{
    const QString id = QString::fromStdString(package.id);
    // An update of an installed package is fetched whatever the wishes say.
    if (const auto installed = installedVersions_.constFind(id); installed != installedVersions_.constEnd())
        return store::compareVersions(installed->toStdString(), package.version) < 0;
    if (wanted_.contains(id)) return true;
    // A skip outranks both the wish for everything and the grout default, but not an explicit wish
    // for the same id.
    if (skipped_.contains(id)) return false;
    if (wantAll_) return true;
    return isGroutCategory(QString::fromStdString(package.category));
}

bool CatalogMirror::hasSourceFile(const std::string& file) const
{
    // Without a map id there is no list to check against, so every file counts as present.
    return driveMapId_.isEmpty() || driveMap_.contains(QString::fromStdString(file));
}

// True when at least one package due for fetching has its file absent from the map; without a map
// id, or with an empty index, it is false.
bool CatalogMirror::nextIntervalChoice() const
{
    for (const store::CatalogIndex::Package& package : index_.packages)
        if (shouldFetch(package) && !hasSourceFile(package.url)) return true;
    return false;
}

void CatalogMirror::saveWishes()
{
    QDir().mkpath(cacheDir_);
    // Sorted keys: "all", "paused", "skipped", "wanted".
    const nlohmann::json wishes = {
        {"all", wantAll_}, {"paused", paused_}, {"skipped", idArray(skipped_)}, {"wanted", idArray(wanted_)}};
    const std::string text = wishes.dump();
    // QSaveFile replaces the old file only on commit, so the early returns below leave the
    // previous wishes intact.
    QSaveFile file(QDir(cacheDir_).filePath(QStringLiteral("wanted.json")));
    if (!file.open(QIODevice::WriteOnly)) return;
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) return;
    file.commit();
}

void CatalogMirror::readWishes()
{
    std::vector<std::uint8_t> read;
    std::string unread;  // wishes that cannot be read are the defaults
    if (!readWholeFile(QDir(cacheDir_).filePath(QStringLiteral("wanted.json")).toStdString(), kLargestWishesFile, read,
                       unread))
        return;
    const QByteArray bytes(reinterpret_cast<const char*>(read.data()), static_cast<qsizetype>(read.size()));
    nlohmann::json j;
    std::string ignored;
    if (!model::parseJsonText(std::string_view(bytes.constData(), std::size_t(bytes.size())), j, ignored) ||
        !j.is_object())
        return;
    // Members are touched only from here on, so an unreadable or malformed file leaves them as
    // they were. The flags are overwritten, while the ids are added to those already held.
    wantAll_ = flag(j, "all");
    paused_ = flag(j, "paused");
    addIds(j, "wanted", wanted_);
    addIds(j, "skipped", skipped_);
}

}  // namespace qor::ui
