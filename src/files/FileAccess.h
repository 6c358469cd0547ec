#pragma once
// The file system as the program's inputs and outputs meet it: file names kept as
// the bytes the system gave, pattern files read with one set of checks for the
// viewer and the command line, and files told apart by what they are rather than
// by how their path is spelt.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/formats/PatternReader.h"  // kMaxPatternFileBytes
#include "files/Status.h"

namespace vantrel {

// ---- File names ------------------------------------------------------------
// On Unix a file name is a string of bytes that need not be valid UTF-8. The
// program keeps paths as QString; these two convert losslessly: valid UTF-8 maps
// as usual, and every byte that is not part of valid UTF-8 maps to one of the lone
// code units U+DC80..U+DCFF and back (as Python's "surrogateescape" does). On
// Windows paths are UTF-16 already and these are plain UTF-8 conversions.
QByteArray NativePath(const QString& path);
QString PathFromNative(const QByteArray& native);
// argv[0..argc) as PathFromNative gives them: the command line as the bytes it is.
// On Windows each argument comes from the command line's UTF-16 form when argv holds
// that argument's narrow form, so no character outside the code page is lost.
QStringList ArgumentsFromNative(int argc, char** argv);

// ---- Reading pattern files --------------------------------------------------
// Reads a whole pattern file for the viewer and the command line alike. The path
// must name a regular file (a link to one is followed): a folder, a named pipe, a
// device or a socket is refused before anything is read, and the file is opened
// without blocking so that a pipe put in its place cannot hang the check. A file
// larger than kMaxPatternFileBytes is refused. A failure's error is one sentence
// ("No such file or directory", "It is a folder, not a pattern file",
// "It is not a regular file but a named pipe", "It is too large ...").
Status ReadPatternFileBytes(const QString& path, QByteArray& bytes);

// ---- Which file a path names --------------------------------------------------
// The identity of the existing file `path` leads to (links followed): its device
// and inode (on Windows its volume serial number and file index). Nothing when no
// file is there. Two paths with the same identity name the same file however they
// are spelt ("link.fig", "self/in.fig", a hard link).
std::optional<QByteArray> ExistingFileIdentity(const QString& path);

// Where a write to `path` lands: a symbolic link is followed (as far as its chain
// goes, existing or not) because a save replaces the file a link points to, not
// the link.
QString ResolvedWritePath(const QString& path);

// One key per place a write to `path` lands, however the path is spelt: the
// canonical path of the folder the write lands in, then the file's name. When the
// folder does not exist the cleaned absolute path stands in.
QString WriteTargetKey(const QString& path);

// True when `word` holds one of the system's folder separators (a slash, and on
// Windows a backslash too): it is a path, whatever else it looks like.
bool HasFolderSeparator(const QString& word);

enum class PathType { Missing, Folder, RegularFile, Other };
// What `path` names, links followed.
PathType TypeOfPath(const QString& path);

}  // namespace vantrel
