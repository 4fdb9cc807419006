/*
 * Switches the calling thread's locale in the constructor and undoes it in the destructor, so a
 * scope must end on the thread that began it, nested ones innermost first.
 */
#include "platform/classic_locale.h"

#ifdef _WIN32
#include <clocale>
#include <locale.h>
#include <string>
#else
#include <locale.h>
#endif

namespace qor::platform {

#ifdef _WIN32

// Windows has no per-thread locale object: the thread takes a locale of its own and sets it to "C".
ClassicLocaleScope::ClassicLocaleScope()
{
    previousMode_ = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the string it returned.
    previous_ = current ? new std::string(current) : nullptr;
    std::setlocale(LC_ALL, "C");
}

ClassicLocaleScope::~ClassicLocaleScope()
{
    auto* previous = static_cast<std::string*>(previous_);
    if (previous) std::setlocale(LC_ALL, previous->c_str());
    delete previous;
    // Last, since under a restored process-wide mode the setlocale above would change other
    // threads too.
    _configthreadlocale(previousMode_);
}

#else

ClassicLocaleScope::ClassicLocaleScope()
{
    const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // The thread then keeps its own locale, and the null classic_ makes the destructor do nothing.
    if (!classic) return;
    classic_ = classic;
    previous_ = uselocale(classic);
}

ClassicLocaleScope::~ClassicLocaleScope()
{
    if (!classic_) return;
    // The thread must leave the locale before it is freed.
    uselocale(static_cast<locale_t>(previous_));
    freelocale(static_cast<locale_t>(classic_));
}

#endif

}  // namespace qor::platform
