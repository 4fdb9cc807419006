/*
 * Words the message for a thing too wide for its wall without comparing the widths itself, so the
 * caller decides when it applies; both lengths get grouped digits.
 */
#include "desktop/interact/tool_misfit.h"

#include "base/translation.h"
#include "desktop/present/grouped_number.h"

namespace qor::desktop {

std::string widthMisfit(ToolThing thing, double width, double length)
{
    const std::string noun = thing == ToolThing::Door     ? tr("Дверь")
                             : thing == ToolThing::Window ? tr("Окно")
                                                          : tr("Ниша");
    return trArgs("%1 %2\u00A0мм не помещается в стену %3\u00A0мм — уменьшите ширину", noun, groupedLength(width),
                  groupedLength(length));
}

}  // namespace qor::desktop
