/*
 * Creates the application object on the first call and keeps it on later ones, which only write
 * the log line again.
 */
#include "AppInitEntry.h"

#include "AppDelegate.h"
#include "engine/standins/AndroidLog.h"

namespace {
// Lives as long as the process.
AppDelegate* theApplication = nullptr;
}  // namespace

void appInitEntry() {
    engine::AndroidLog::print(engine::ANDROID_LOG_DEBUG, "main", "%s", __func__);
    if (theApplication == nullptr) theApplication = new AppDelegate();
}

AppDelegate* appInitApplication() { return theApplication; }
