// The environment switches of ray query and the process-wide memory of a failed ray-query render.

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "pathtrace/backend_choice.h"

namespace qor::pathtrace {
namespace {

std::atomic<bool> rayQueryFailed{false};

bool envIs(const char* name, const char* value)
{
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, value) == 0;
}

}  // namespace

bool rayQueryAllowed() { return !envIs("QOR_PHOTO_RT", "0") && !rayQueryFailed.load(); }

bool softwareRayQuery() { return envIs("QOR_PHOTO_RT_SOFTWARE", "1"); }

void markRayQueryFailed() { rayQueryFailed = true; }

}  // namespace qor::pathtrace
