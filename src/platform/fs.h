// File-system helpers with Windows semantics: names compare without regard to
// case (on Linux too), folders and (on Windows) hidden or system files do not
// count as normal files. Paths are ANSI text. Nothing here throws; a path that
// cannot be examined counts as missing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fsx {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// True for either separator ('\\' or '/').
bool IsSeparator(char c);

// folder + separator + name; no second separator when folder already ends in
// one; name alone when folder is empty.
std::string JoinPath(const std::string& folder, const std::string& name);

// The part after the last separator (the whole path when there is none).
std::string FileNameOf(const std::string& path);

// The part before the last separator, without it ("" when there is none; a
// root such as "C:\\" or "/" keeps its separator).
std::string FolderOf(const std::string& path);

// The actual path of an entry (file or folder) named `name` in `folder`,
// found without regard to case; "" when there is none.
std::string FindCaseInsensitive(const std::string& folder, const std::string& name);

// The path as it exists on disk, its last part matched without regard to
// case; "" when nothing of that name exists. On Windows the path itself.
std::string ResolvePath(const std::string& path);

// The actual path of a normal file (not a folder; on Windows not hidden or
// system) named like `path` without regard to case; "" when there is none.
std::string ResolveNormalFile(const std::string& path);
bool NormalFileExists(const std::string& path);

bool FolderExists(const std::string& path);

// Any entry of that name: a file or a folder, hidden or not (on Linux also a
// broken link, or a path that cannot be examined).
bool PathTaken(const std::string& path);

// Size in bytes; -1 when the file cannot be examined.
std::int64_t FileLength(const std::string& path);

bool RemoveFile(const std::string& path);

// Renames `from` to `to`, replacing `to` at once when it exists.
bool RenameReplace(const std::string& from, const std::string& to);

// Renames `from` to `to`; fails when another entry named `to` exists (a change
// of letter case alone is allowed).
bool RenameNoReplace(const std::string& from, const std::string& to);

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite);

// Creates one folder; true when it exists afterwards.
bool MakeDir(const std::string& path);

// The user's temporary folder, without a trailing separator.
std::string TempFolder();

// A full path in TempFolder() named prefix + something unique + ext that does
// not exist at the time of the call.
std::string UniqueTempName(const std::string& prefix, const std::string& ext);

enum class ListKind {
    NormalFiles,  // files; on Windows not hidden or system
    Folders,      // folders other than "." and ".."; on Windows not hidden or system
    FilesAndHidden,    // files, hidden ones too; on Windows not system
    FoldersAndHidden,  // folders, hidden ones too; on Windows not system
};

// Wildcard match of a name ("*" any run, "?" one character), without regard to
// case; "*.*" matches every name.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// Names (not paths) in `folder` matching `pattern`, of the given kind, sorted
// without regard to case. Empty when the folder cannot be listed.
std::vector<std::string> ListDir(const std::string& folder, const std::string& pattern, ListKind kind);

// ---- Text files: every text file the program reads or writes goes through
// these.

enum class ReadStatus { Ok, OpenFailed, ReadFailed };

// Reads a whole text file as ANSI text (code page 1252). Without a byte-order
// mark the bytes are taken as they are; after a UTF-8 or UTF-16 (either byte
// order) mark the text is converted, "?" standing for what the code page
// cannot hold. NUL bytes (NUL characters) are dropped. OpenFailed for a
// missing file, a folder or a file that cannot be opened; ReadFailed when
// reading fails part way (out holds what was read). Never throws.
ReadStatus ReadTextFile(const std::string& path, std::string& out);

// The lines of ReadTextFile's text, split by text::SplitLines. False when the
// file could not be read completely.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// ReadTextFile's conversion of bytes already in memory.
void DecodeFileText(std::string& data);

// Writes data to a temporary file beside path and, once every write and the
// close succeeded, replaces path with it in one rename. On any failure (a
// target CheckTarget refuses, a missing folder, a folder or a read-only file
// under that name, a full disk) false: path keeps its old content and the
// temporary file is gone.
bool WriteFileAtomic(const std::string& path, std::string_view data);

// WriteFileAtomic of the lines, each followed by CR LF.
bool WriteLinesAtomic(const std::string& path, const std::vector<std::string>& lines);

// True when a file of that name exists and is marked read-only (on Linux: not
// writable by its owner).
bool IsReadOnlyFile(const std::string& path);

// A name the user typed is one file name inside its folder: not empty, no "\\",
// "/", ":", "*", "?", '"', "<", ">", "|" or control character, something
// before its extension other than dots and blanks (".txt" and ". .txt" are
// refused, as are ".", "..", "..."), and no device name (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9), with or without an extension, in any case, with
// trailing dots or blanks.
bool IsPlainFileName(std::string_view name);

// The longest full path a file may have: beyond it (MAX_PATH less its
// terminating NUL) the program's own readers, the shell and the user's
// editor cannot reach the file any more.
inline constexpr std::size_t kMaxPathLength = 259;

enum class Target { Ok, NotAFileName, TooLong };

// Whether a file named `name` may be written into `folder`: `name` is one
// plain file name (IsPlainFileName) and folder + separator + name is no longer
// than kMaxPathLength. Every command that writes or renames a file asks this
// before it does anything, and WriteFileAtomic refuses what it refuses.
Target CheckTarget(const std::string& folder, const std::string& name);
// The same for a full path (folder and name split at the last separator).
Target CheckTarget(const std::string& path);

}  // namespace fsx
