// The 3D page without OpenGL: a cube, what is missing and why, the scene's statistics and the GLB
// export button.

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "scene/build/scene.h"
#include "scene/view/scene_queries.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/view3d/gpu_viewport.h"

namespace qor::desktop {
namespace {

// The width the text needs when none of its lines wraps.
int descriptionWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    // The text layout rounds glyph advances differently from the metrics: a pixel to spare.
    return widest + 1;
}

// A wrapped label that asks for the width its longest line needs, up to its maximum width: Qt's own
// hint halves the width of a text shorter than four lines, which left a reason's last word alone.
class DescriptionLabel final : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        const int w = std::min(maximumWidth(), descriptionWidth(fontMetrics(), text()) + m.left() + m.right());
        return {w, heightForWidth(w)};
    }
};

QLabel* centredLabel(QWidget* page, const char* role, QLabel* label = nullptr)
{
    if (label == nullptr) label = new QLabel(page);
    label->setAlignment(Qt::AlignCenter);
    if (role != nullptr) label->setProperty("role", QString::fromLatin1(role));
    return label;
}

// Draws the cube into the label; a free function, as the page outlives the placeholder object.
void drawCube(QLabel* icon, const QWidget* page)
{
    icon->setPixmap(ui::renderIcon(QStringLiteral("cube"), 48, ui::Theme::instance().palette().faint,
                                   page->devicePixelRatioF()));
}

}  // namespace

PlaceholderViewport::PlaceholderViewport(QWidget* parent)
{
    page = new QWidget(parent);
    page->setObjectName(QStringLiteral("Canvas"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(page);
    iconLabel = centredLabel(page, nullptr);
    titleLabel = centredLabel(page, "title");
    descriptionLabel = centredLabel(page, "muted", new DescriptionLabel(page));
    statsLabel = centredLabel(page, "hint");
    exportButton = new QPushButton(ui::trq("Экспорт GLB…"), page);
    exportButton->setObjectName(QStringLiteral("exportGlb"));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setMaximumWidth(560);
    setTexts(ui::trq("3D будет в следующей сборке"),
             ui::trq("Живой вьюпорт на GPU (PBR, 60 кадров/с) подключается отдельным модулем.\n"
                     "Сцена ядра уже строится — её можно выгрузить в GLB и открыть в «Средстве 3D-просмотра» Windows."));
    layout->addStretch(2);
    layout->addWidget(iconLabel);
    layout->addSpacing(8);
    layout->addWidget(titleLabel);
    layout->addWidget(descriptionLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(statsLabel);
    layout->addSpacing(10);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(exportButton);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch(3);
    updateIcon();
    QLabel* icon = iconLabel;
    QWidget* owner = page;
    QObject::connect(&ui::Theme::instance(), &ui::Theme::changed, page, [icon, owner] { drawCube(icon, owner); });
}

void PlaceholderViewport::setTexts(const QString& title, const QString& description)
{
    titleLabel->setText(title);
    descriptionLabel->setText(description);
    // Centred in the layout, the wrapped label gets its hinted width; the layout would reserve the
    // height of the page's full width and cut the lower lines off.
    descriptionLabel->setMinimumHeight(descriptionLabel->heightForWidth(descriptionLabel->sizeHint().width()));
}

void PlaceholderViewport::setScene(scene::Scene&& scene)
{
    showSceneStats(scene);
    const scene::Scene released = std::move(scene);
}

void PlaceholderViewport::showSceneStats(const scene::Scene& scene)
{
    const auto count = [](std::uint64_t n) { return QString::fromStdString(unsignedText(n)); };
    statsLabel->setText(ui::trq3("Сцена: %1 треугольников · %2 материалов · %3 текстур",
                                 count(scene::triangleCount(scene)), count(scene.materials.size()),
                                 count(scene.textures.size())));
}

void PlaceholderViewport::updateIcon() { drawCube(iconLabel, page); }

}  // namespace qor::desktop
