#pragma once
// A session trusting the mirror tests' publisher with its workspace, and a published mirror without
// a source over the session's package store, whose index and states the test sets by hand; packages
// are installed into the session from package files of the store tests' writer.

#include <fstream>
#include <memory>

#include <QSettings>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "store/package_store.h"
#include "ui/mirror_fixture.h"
#include "ui/kit/theme.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

class PanelsTest : public MirrorTest {
protected:
    void SetUp() override
    {
        QSettings().clear();
        Theme::instance().apply(1);
        desktop::SessionConfig c = desktop::testSessionConfig(folder);
        c.trustedPublisherKeys = store::testing::hexKey(store::testing::keyOf(1));
        session = std::make_unique<desktop::Session>(std::move(c));
        workspace = std::make_unique<Workspace>(*session, nullptr);
        QObject::connect(workspace.get(), &Workspace::message,
                         [this](const QString& text, int level) { messages.push_back({text, level}); });
    }
    void TearDown() override
    {
        CatalogMirror::setInstance(nullptr);
        QSettings().clear();
    }
    /// Publishes a mirror with the source (none by default) over the session's store.
    void publishMirror(const QString& source = QString())
    {
        MirrorConfig c = config(source);
        c.packagesDir = QString::fromStdString(session->packagesDir());
        make(c);
        CatalogMirror::setInstance(mirror.get());
    }
    /// Appends a package entry to the mirror's index.
    void addEntry(const std::string& id, const std::string& collection, const std::string& category,
                  std::int64_t size = 1000, int skus = 4, const std::string& vendor = "f", const std::string& version = "1.0")
    {
        store::CatalogIndex::Package p;
        p.id = id;
        p.name = "Пакет " + id;
        p.vendor = vendor;
        p.category = category;
        p.collection = collection;
        p.version = version;
        p.url = "packages/" + id + ".qorpk";
        p.size = size;
        p.skuCount = skus;
        MirrorTestAccess::mutableIndex(*mirror).packages.push_back(p);
    }
    /// Installs a signed package of one tile into the session's store.
    void install(const std::string& id, const std::string& vendor = "factory")
    {
        const Bytes bytes = store::testing::makePackage(id, "1.0", store::testing::packageFiles({id + "-tile"}),
                                                        store::testing::keyOf(1), vendor);
        const std::string path = folder.file(id + ".qorpk");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::string label, error;
        std::vector<std::string> warnings;
        store::TrustRefusal refusal{};
        ASSERT_TRUE(session->installPackage(path, false, label, warnings, error, refusal)) << error;
    }
    void queue(const QString& id, qint64 size, bool isPackage = true)
    {
        CatalogMirror::DownloadJob job;
        job.isPackage = isPackage;
        job.id = id;
        job.size = size;
        MirrorTestAccess::queue(*mirror).push_back(job);
    }

    struct Message {
        QString text;
        int level;
    };
    TempFolder folder;
    std::unique_ptr<desktop::Session> session;
    std::unique_ptr<Workspace> workspace;
    std::vector<Message> messages;
};

}  // namespace qor::ui::testing
