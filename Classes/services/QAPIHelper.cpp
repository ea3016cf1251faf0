#include "services/QAPIHelper.h"

const std::string QAPIHelper::QID_INVALID = "%%%%QID%%%";
