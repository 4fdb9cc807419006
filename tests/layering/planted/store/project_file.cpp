#include "scene/build/scene.h"
