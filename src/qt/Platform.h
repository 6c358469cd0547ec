#pragma once
// The platform services a window uses, handed in as one bundle so tests can
// replace any of them.
#include "qt/PlatformDesktop.h"
#include "qt/PlatformDialogs.h"
#include "qt/PrinterService.h"
#include "qt/SettingsStore.h"

namespace vantrel {

struct Platform {
  Dialogs* dialogs = nullptr;
  Desktop* desktop = nullptr;
  SettingsStore* settings = nullptr;
  PrinterService* printer = nullptr;
};

// The Qt implementations, created on first use and kept for the whole run.
Platform QtPlatform();

}  // namespace vantrel
