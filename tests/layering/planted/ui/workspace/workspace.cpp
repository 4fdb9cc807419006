#include "ui/kit/theme.h"
#include "ui/window/main_window.h"
