#pragma once
// Loading a module's file at run time; one file per system (ModuleFile_unix.cpp,
// ModuleFile_windows.cpp).
#include <string>

namespace vantrel {

// The modules' file names: "vantrel-cli.so", "vantrel-gui.so" ("vantrel-cli.dll", ...).
extern const char* const kCliModuleFile;
extern const char* const kGuiModuleFile;

// The folder of the running program file itself, wherever it was started from,
// with its trailing separator; empty when the system does not say.
std::string ProgramFolder();

// The loaded module, or null with `error` set to the system's reason.
void* OpenModule(const std::string& path, std::string& error);

// The address of the exported function `name` in `module`, or null.
void* FindEntry(void* module, const char* name);

}  // namespace vantrel
