/*
 * Checks the helpers that turn a catalogue address into something to fetch and store: the source
 * parser, the Google Drive file map, the Drive download and confirmation addresses, the relative
 * path rules and the cache writer. The tests call free functions directly, with no network or
 * event loop, and only the cache writer touches the disk, in a temporary folder. The parsers
 * return false and fill an error text whose exact wording is compared, so rewording a message
 * breaks these tests.
 */
#include "ui/catalog/catalog_source.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include "deep_json.h"
#include "temp_folder.h"

namespace qor::ui {
namespace {

TEST(ParseCatalogSource, FormsAndRefusals)
{
    // One object goes through all the calls, so each parse has to clear what the previous one
    // left: the Drive form empties `base`, and a refused address empties both fields.
    CatalogSource source;
    QString error;
    ASSERT_TRUE(parseCatalogSource("  https://example.invalid/cat  ", source, error));
    EXPECT_EQ(source.base.toString(), "https://example.invalid/cat/");
    EXPECT_TRUE(source.driveMapId.isEmpty());
    ASSERT_TRUE(parseCatalogSource("file:///srv/catalog/", source, error));
    EXPECT_EQ(source.base.toString(), "file:///srv/catalog/");
    ASSERT_TRUE(parseCatalogSource("gdrive:Ab0_-Ab0_-", source, error));
    EXPECT_EQ(source.driveMapId, "Ab0_-Ab0_-");
    EXPECT_TRUE(source.base.isEmpty());
    // The id accepted above has ten characters. The first one here has nine, and the second is
    // long enough but ends in a character outside the allowed set.
    for (const char* bad : {"gdrive:Ab0_-Ab0_", "gdrive:Ab0_-Ab0_-!", "gdrive:"}) {
        EXPECT_FALSE(parseCatalogSource(bad, source, error)) << bad;
        EXPECT_EQ(error, "неверный id карты файлов Google Диска");
    }
    for (const char* bad : {"ftp://host/c/", "just words", "", "/srv/catalog"}) {
        EXPECT_FALSE(parseCatalogSource(bad, source, error)) << bad;
        EXPECT_EQ(error, "адрес каталога должен начинаться с https://, http:// или file://");
        EXPECT_TRUE(source.base.isEmpty() && source.driveMapId.isEmpty());
    }
}

TEST(ParseDriveMap, SkipsUnsafeMembersAndNeedsTheIndex)
{
    QHash<QString, QString> map;
    QString error;
    // Three of the ten members survive. Five have refused paths, one has a number for its id and
    // one an empty id; such members are dropped without failing the whole map.
    const QByteArray good = R"({"format":"qor-drive-map","files":{"index.json":"i1","index.json.sig":"s1",
        "a/b.qorpk":"p1","../x":"bad","/abs":"bad","a//b":"bad","a/.hidden":"bad","c:d":"bad","n.qorpk":7,
        "e.qorpk":""}})";
    ASSERT_TRUE(parseDriveMap(good, map, error)) << error.toStdString();
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(map.value("a/b.qorpk"), "p1");
    const std::string deep = R"({"format":"qor-drive-map","files":{"index.json":"i1"},"x":)" +
                             qor::test::nestedJson(qor::test::kDeepJson, true) + "}";
    for (const QByteArray& bad : {QByteArray("not json"), QByteArray(R"({"format":"qor-drive","files":{}})"),
                                 QByteArray("[]"), QByteArray::fromStdString(deep)}) {
        EXPECT_FALSE(parseDriveMap(bad, map, error));
        EXPECT_EQ(error, "карта файлов Google Диска повреждена");
    }
    // An index without its signature file counts as no index.
    EXPECT_FALSE(parseDriveMap(R"({"format":"qor-drive-map","files":{"index.json":"i"}})", map, error));
    EXPECT_EQ(error, "в карте файлов Google Диска нет индекса каталога");
}

TEST(DriveAddresses, DownloadQueryReplacesTheEndpointsQuery)
{
    // The old query is replaced whole: `x=1` and the old id disappear instead of being joined by a
    // second `id`.
    const QUrl url = driveDownloadUrl(QUrl("https://drive.example.invalid/download?x=1&id=old"), "F1");
    EXPECT_EQ(url.toString(), "https://drive.example.invalid/download?id=F1&export=download&confirm=t");
}

TEST(DriveAddresses, ConfirmationForm)
{
    // The query comes from the form's inputs alone: the action's own query is dropped, an empty
    // value stays as `uuid=`, and the input after the closing tag is ignored.
    const QByteArray page = "<html><form class=\"x\" id=\"download-form\" action=\"https://d.example.invalid/uc?a=1&amp;b=2\""
                            " method=\"get\">\n<input type=\"hidden\" name=\"id\" value=\"F1\">\n"
                            "<input type=\"hidden\" name=\"uuid\" value=\"\"><input name=\"confirm\" value=\"t\">"
                            "</form><input name=\"outside\" value=\"no\"></html>";
    const QUrl url = driveConfirmUrl(page);
    EXPECT_EQ(url.toString(), "https://d.example.invalid/uc?id=F1&uuid=&confirm=t");
    EXPECT_TRUE(driveConfirmUrl("<form id=\"other\" action=\"https://x.invalid/\"></form>").isEmpty());
    EXPECT_TRUE(driveConfirmUrl("<form id=\"download-form\" action=\"file:///etc/passwd\"></form>").isEmpty());
    EXPECT_TRUE(driveConfirmUrl("<form id=\"download-form\" action=\"https://x.invalid/\">").isEmpty());
}

TEST(IsSafeRelativePath, Rules)
{
    for (const char* good : {"a", "covers/logo.png", "a/b c/d.qorpk", "ы/ё.png"}) EXPECT_TRUE(isSafeRelativePath(good)) << good;
    for (const char* bad : {"", "/a", "a\\b", "c:a", "http://x/a", "a/../b", "..", ".", "a/./b", "a//b", "a/",
                            ".hidden", "a/.b"})
        EXPECT_FALSE(isSafeRelativePath(bad)) << bad;
}

TEST(WriteCacheFile, CreatesFoldersAndReplaces)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.file("a/b/index.json"));
    ASSERT_TRUE(writeCacheFile(path, "one"));
    ASSERT_TRUE(writeCacheFile(path, "two"));
    EXPECT_EQ(TempFolder::read(path.toStdString()), "two");
    // A plain file stands where a folder is needed, so the folder cannot be created and the write
    // reports failure.
    folder.write("blocked", "file");
    EXPECT_FALSE(writeCacheFile(QString::fromStdString(folder.file("blocked/x.json")), "x"));
}

}  // namespace
}  // namespace qor::ui
