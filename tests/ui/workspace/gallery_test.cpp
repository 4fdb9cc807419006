// Every widget of the kit and the workspace's status widgets in one window, painted in the light
// and the dark theme. The pictures go to the folder named by QOR_TEST_SHOTS when it is set (for a
// person to look at), else to the test's own folder.

#include <memory>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/command_palette.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/kit/value_field.h"
#include "ui/workspace/snap_bar.h"
#include "ui/workspace/work_progress.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

// Every icon of the resources in rows, painted in the theme's text colour.
class IconSheet : public QWidget {
public:
    // The fixed size gives 31 columns and 4 rows of 26-pixel cells, room for 124 icons. A name
    // past that would be painted outside the widget and not be seen.
    explicit IconSheet(QStringList names) : names_(std::move(names)) { setFixedSize(31 * 26, 4 * 26); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The index gives the cell: icon 32 goes to column 32 % 31 = 1 of row 32 / 31 = 1, at x 26
        // and y 26. No pixmap is kept here; the palette is asked on each paint, so the sheet
        // follows a change of theme.
        QPainter painter(this);
        for (qsizetype i = 0; i < names_.size(); ++i)
            painter.drawPixmap(static_cast<int>(i % 31) * 26, static_cast<int>(i / 31) * 26,
                               renderIcon(names_[i], 20, Theme::instance().palette().text, devicePixelRatioF()));
    }

private:
    QStringList names_;
};

QStringList iconNames()
{
    QStringList names;
    // Cutting four characters removes ".svg" and leaves the bare name that renderIcon takes.
    for (const QString& file : QDir(":/icons").entryList({"*.svg"})) names << file.chopped(4);
    return names;
}

// The top bar, the form widgets and the status widgets above a canvas frame with both rails.
Toast* buildGallery(QMainWindow& window, Workspace& ws)
{
    // Widgets are created without a parent. The layouts hand them to the page, and
    // setCentralWidget hands the page to the window, which deletes them with itself.
    auto* page = new QWidget;
    auto* grid = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* brand = new BrandButton;
    auto* tabs = new WorkspaceTabs;
    for (const char* text : {"План", "Развёртки", "3D", "Листы", "Смета"}) tabs->addTab(text);
    // Index 3 is "Листы"; the pictures thus hold a disabled tab beside the enabled ones.
    tabs->setTabEnabled(3, false);
    auto* pill = new TotalPill;
    pill->setTotal("184 250 ₽");
    pill->setUnpriced(3);
    top->addWidget(brand);
    top->addWidget(tabs);
    top->addStretch(1);
    top->addWidget(pill);
    grid->addLayout(top);

    auto* forms = new QHBoxLayout;
    auto* seg = new Segmented;
    seg->addSegment("texture", "Текстура", "");
    seg->addSegment("color", "Цвет", "");
    seg->addSegment("scheme", "Чертёж", "");
    seg->setFixedWidth(260);
    auto* length = new ValueField("Длина стены", ValueField::Length, "мм");
    length->setValue("2400");
    length->setHint("Можно считать: 2400-60");
    auto* wrong = new ValueField("Шов", ValueField::Decimal, "мм");
    // The bad text and its error are both set by hand, so the error look is painted without any
    // typing.
    wrong->setValue("2,,5");
    wrong->setError("Нужно число");
    auto* card = new ClickCard(false);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->addWidget(captionLabel("Плитка"));
    auto* elided = new ElidedLabel;
    elided->setFullText("Керамогранит Terrazzo Grey матовый 600 × 1200");
    cardLayout->addWidget(elided);
    cardLayout->addWidget(hline());
    cardLayout->addWidget(mutedLabel("Пол · 4,2 м²"));
    card->setFixedSize(220, 96);
    forms->addWidget(seg, 0, Qt::AlignTop);
    forms->addWidget(length, 0, Qt::AlignTop);
    forms->addWidget(wrong, 0, Qt::AlignTop);
    forms->addWidget(card, 0, Qt::AlignTop);
    forms->addStretch(1);
    grid->addLayout(forms);
    grid->addWidget(new IconSheet(iconNames()));

    auto* status = new QHBoxLayout;
    auto* strip = new ToolStrip;
    for (const char* name : {"pointer", "wall", "door", "window", "ruler-measure"}) {
        auto* tool = new QToolButton;
        setIcon(tool, name);
        strip->addWidget(tool);
    }
    status->addWidget(strip);
    status->addWidget(new WorkSlot(&ws));
    status->addStretch(1);
    status->addWidget(new SnapBar(&window));
    grid->addLayout(status);

    auto* canvas = new QWidget;
    canvas->setObjectName("Canvas");
    canvas->setAttribute(Qt::WA_StyledBackground);
    auto* frame = new HolstFrame(canvas);
    frame->rail(HolstFrame::Side::Left)->addButton("catalog", "layout-grid", "Каталог", "");
    frame->rail(HolstFrame::Side::Left)->addButton("project", "list-tree", "Проект", "");
    frame->rail(HolstFrame::Side::Left)->addStretch();
    frame->rail(HolstFrame::Side::Right)->addButton("props", "adjustments-horizontal", "Свойства", "");
    frame->rail(HolstFrame::Side::Right)->addStretch();
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(captionLabel("Свойства"));
    contentLayout->addWidget(new ValueField("Высота", ValueField::Length, "мм"));
    contentLayout->addStretch(1);
    frame->setPanel(HolstFrame::Side::Right, new FloatPanel(content, QMargins(10, 10, 10, 10)));
    frame->setPanelWidth(HolstFrame::Side::Right, 300);
    frame->setActiveId(HolstFrame::Side::Right, "props");
    frame->setOpen(HolstFrame::Side::Right, true);
    frame->setMinimumHeight(300);
    grid->addWidget(frame, 1);
    window.setCentralWidget(page);
    auto* toast = new Toast(canvas);
    window.resize(1280, 860);
    // The window is shown and its events are processed before the lines below, so the layout has
    // run by the time frame->occlusion() is read for the toast.
    window.show();
    QApplication::processEvents();
    // The signals are emitted by hand: no job runs, and they alone report step 3 of 8.
    Q_EMIT ws.workStarted("Печать листов");
    Q_EMIT ws.workProgress(3, 8);
    toast->setInsets(0, frame->occlusion().right());
    return toast;
}

// The window with the palette painted over the empty canvas, clear of the other widgets.
QImage shot(QMainWindow& window, CommandPalette& palette)
{
    // grab() renders a widget with its children, so the palette gets a grab of its own and is
    // drawn in at a fixed place.
    QImage image = window.grab().toImage();
    QPainter painter(&image);
    painter.drawImage(QPoint(140, 450), palette.grab().toImage());
    return image;
}

QString shotFolder(const TempFolder& folder)
{
    // An unset variable and an empty one both read as an empty string, so either way the test's
    // own folder is used.
    const QString named = qEnvironmentVariable("QOR_TEST_SHOTS");
    return named.isEmpty() ? QString::fromStdString(folder.path()) : named;
}

TEST_F(WorkspaceTest, GalleryPaintsEveryWidgetInLightAndDark)
{
    // An icon folder that is absent from the resources gives an empty list, not an error. Stopping
    // here keeps a blank icon sheet from passing.
    ASSERT_GE(iconNames().size(), 123);
    QMainWindow window;
    // A window deletes the children it still has when it is destroyed. The guard below is declared
    // after the window and so is destroyed before it, also when an ASSERT returns early; its
    // deleter frees nothing and only clears the parent.
    ws.setParent(&window);
    // The workspace belongs to the fixture: it leaves the window before the window goes.
    const std::unique_ptr<Workspace, void (*)(Workspace*)> adopted(&ws, [](Workspace* w) { w->setParent(nullptr); });
    Theme::instance().apply(1);
    Toast* toast = buildGallery(window, ws);
    CommandPalette palette(&window);
    palette.setEntries({{"tool:wall", "Стена", "Инструмент", "W", ""},
                        {"action:pdf", "Экспорт листов в PDF", "Файл", "Ctrl+P", "pdf"},
                        {"ctx:seam", "Для выбранного: Сдвинуть шов", "Выбранное", "", "шов"},
                        {"room:1", "Перейти: Ванная", "Помещение", "", ""}},
                       {{}, {}, {}, {}});
    palette.popup();
    palette.setQuery("в");
    // Lets the palette handle its popup and query before the first picture is taken.
    QApplication::processEvents();

    QColor backgrounds[2];
    for (const int mode : {1, 2}) {
        // The theme changes before the toast is shown and the events are processed, so the picture
        // holds one theme throughout. Mode 1 fills backgrounds[0] and the light file, mode 2 fills
        // backgrounds[1] and the dark one.
        Theme::instance().apply(mode);
        // The toast takes its colours when it is shown.
        toast->showMessage("Отменено: Стена 2400 мм", "Вернуть", [] {});
        QApplication::processEvents();
        const QImage image = shot(window, palette);
        const QString path = shotFolder(folder) + (mode == 1 ? "/w1-light.png" : "/w1-dark.png");
        ASSERT_TRUE(image.save(path));
        // The checks use the picture as read back from disk, so a file that was written but cannot
        // be decoded fails on its size.
        const QImage back(path);
        ASSERT_EQ(back.size(), image.size());
        // One pixel stands for the whole background: the middle column, 20 pixels above the bottom
        // edge.
        backgrounds[mode - 1] = back.pixelColor(back.width() / 2, back.height() - 20);
    }
    // The two limits do not overlap, so a theme that failed to switch cannot pass: one colour is
    // never both above 150 and below 100.
    EXPECT_GT(backgrounds[0].lightness(), 150);
    EXPECT_LT(backgrounds[1].lightness(), 100);
    // The theme instance is shared by the whole process, so light is put back for the tests that
    // run after this one.
    Theme::instance().apply(1);
    palette.hide();
}

}  // namespace
}  // namespace qor::ui::testing
