#pragma once
// The system's own words for an error number, for the messages of the file code.
#include <QString>

namespace vantrel {

// "No space left on device" for ENOSPC and so on; safe to call from any thread.
QString SystemErrorText(int errorNumber);
// The same for an errno value the C runtime's streams left (on Windows these are
// not the system's error numbers).
QString StreamErrorText(int errnoValue);

#ifndef Q_OS_WIN
// "a named pipe", "a character device", ... for the st_mode of something that is
// neither a regular file nor a folder.
QString FileTypeName(unsigned mode);
#endif

}  // namespace vantrel
