/*
 * Supplies two fixed hint texts, passed through trq on each call instead of being stored.
 */
#include "ui/workspace/idle_hints.h"

#include "ui/tr_qt.h"

namespace qor::ui {

QString decorPickHint() { return trq("Наведите на поверхность и щёлкните · Esc — выход"); }

QString placeHint()
{
    return trq("Щёлкните — поставить · Shift — ещё одно · R — повернуть · Alt — без привязок · Esc — отмена");
}

}  // namespace qor::ui
