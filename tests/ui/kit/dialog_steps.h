#pragma once
// Answers a modal dialog of a test: steps run on the dialog once its loop has started.

#include <functional>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/kit/chrome_dialog.h"

namespace qor::ui {

using Steps = std::function<void(ChromeDialog&)>;

/// Runs `steps` on the modal dialog once its loop has started. A dialog still open afterwards is
/// closed and the test fails, so a dialog that ignores its input cannot hang the run.
inline void whenShown(Steps steps)
{
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<ChromeDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* open = qobject_cast<ChromeDialog*>(window); open && open->isVisible()) open->reject();
            return;
        }
        steps(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dialog->reject();
        }
    });
}

/// Runs `steps` on the popup menu once its loop has started; a menu still open afterwards is
/// closed and the test fails.
inline void whenMenuShown(std::function<void(QMenu&)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu";
            return;
        }
        steps(*menu);
        if (menu->isVisible()) {
            ADD_FAILURE() << "menu left open";
            menu->close();
        }
    });
}

/// The dialog's button of this text (a failure when there is none).
inline QPushButton* button(ChromeDialog& dialog, const QString& text)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

}  // namespace qor::ui
