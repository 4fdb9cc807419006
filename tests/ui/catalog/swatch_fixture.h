#pragma once
// A workspace over a test session whose catalogue holds the materials a test adds, and a widget
// that counts its paints, for the swatch and picker tests.

#include <string>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "model/library_material.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

/// A shown widget that counts how often it was painted.
class PaintCounter : public QWidget {
public:
    PaintCounter()
    {
        resize(10, 10);
        show();
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class SwatchTest : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};

    void SetUp() override { Theme::instance().apply(1); }
    model::LibraryMaterial& add(const std::string& id, const std::string& category, const std::string& color)
    {
        model::LibraryMaterial& m = session.catalog.materials[id];
        m.id = id;
        m.name = "Материал " + id;
        m.category = category;
        m.color = color;
        return m;
    }
    /// Saves a picture under the data folder's materials, where content paths are resolved.
    std::string writeTexture(const std::string& name, const QImage& image)
    {
        const std::string path = folder.file("data/materials/" + name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return name;
    }
};

}  // namespace qor::ui::testing
