#pragma once

#include "engine/scene/MenuItem.h"
