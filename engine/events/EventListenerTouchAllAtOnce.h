#pragma once

#include "engine/events/EventListenerTouch.h"
