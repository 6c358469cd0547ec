#pragma once
// Registering this program as the one that opens pattern files, and the marker
// file that remembers the question was answered.
#include <QString>
#include <memory>

namespace vantrel::desktop {

// The file-class name: the text after the last path separator, trimmed, without a
// final NUL character ("C:\Apps\vantrel.exe" -> "vantrel.exe").
QString FileClassName(const QString& programPath);
// "FIG" -> ".FIG"; an ending that holds a "." is kept as it is.
QString DottedEnding(const QString& ending);
// The open command: the program path and the file argument, each quoted, so a path
// with blanks cannot start another program.
QString OpenCommandValue(const QString& programPath);
// Whether the path names a program that can be registered: on Windows a name ending
// in "exe" or "com" (any case); elsewhere an executable file. In the platform's
// FileTypeRegistrar_*.cpp.
bool IsRegistrableProgram(const QString& programPath);
// The Windows rule: the last three characters, in lower case, are "exe" or "com".
bool HasWindowsProgramEnding(const QString& programPath);

class FileTypeRegistrar {
 public:
  virtual ~FileTypeRegistrar() = default;
  // Writes the association; false at the first step that fails (later ones untouched).
  virtual bool Register(const QString& programPath, const QString& ending) = 0;
};

// The registrar of the system the program runs on.
std::unique_ptr<FileTypeRegistrar> CreatePlatformRegistrar();

inline constexpr char kMarkerFileName[] = "assoc.txt";
inline constexpr char kMarkerLine[] = "*.fig files are associated to Vantrel.exe.";

// Creates or overwrites the marker in `folder`; false when it cannot be written.
bool WriteAssociationMarker(const QString& folder);
// The first-run check: the program's own file is in `currentDir` and no marker is.
bool ShouldOfferAssociation(const QString& currentDir, const QString& programFileName);

}  // namespace vantrel::desktop

#ifdef Q_OS_WIN
namespace vantrel::desktop {
// Where the association is written for the user who runs the program.
inline constexpr char kUserClassesKey[] = "HKEY_CURRENT_USER\\Software\\Classes";
// The registrar that writes the three values under `classesKey` (a full registry
// path as QSettings takes it); tests give it a key of their own.
std::unique_ptr<FileTypeRegistrar> CreateRegistryRegistrar(const QString& classesKey);
// The value of the class's DefaultIcon key: the program's path, quoted, and the
// index of its first icon.
QString DefaultIconValue(const QString& programPath);
}  // namespace vantrel::desktop
#else
namespace vantrel::desktop {
// Freedesktop details, exposed for tests and the install rules.
// The program path as one argument of a desktop entry's Exec key, quoted and escaped
// by freedesktop's desktop entry rules; empty when no entry can hold the path safely
// (a control character other than tab, newline and carriage return, or a name that
// is not UTF-8).
QString DesktopExecArgument(const QString& programPath);
// The Exec value that starts the program (the file's field code follows it): the
// argument above, or for a path holding "%" the same started through /bin/sh,
// because GLib looks for the program before it turns "%%" back into "%".
QString DesktopExecCommand(const QString& programPath);
QString MimeTypeForEnding(const QString& ending);
}  // namespace vantrel::desktop
#endif
