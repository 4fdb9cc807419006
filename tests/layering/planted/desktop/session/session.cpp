#include "desktop/interact/plan_geometry.h"
