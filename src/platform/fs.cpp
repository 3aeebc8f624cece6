#include "platform/fs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "base/text.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/handles.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#endif

namespace fsx {

namespace {

bool Unusable(const std::string& path) { return path.empty() || path.find('\0') != std::string::npos; }

// ListDir's order on every platform.
void SortNoCase(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return text::UCase(a) < text::UCase(b); });
}

bool WantsFolders(ListKind k) { return k == ListKind::Folders || k == ListKind::FoldersAndHidden; }
[[maybe_unused]] bool WithHidden(ListKind k) {
    return k == ListKind::FilesAndHidden || k == ListKind::FoldersAndHidden;
}

#ifdef _WIN32
constexpr DWORD kHiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

DWORD Attributes(const std::string& path) {
    if (Unusable(path)) return INVALID_FILE_ATTRIBUTES;
    // A path that cannot be examined (a drive not ready) must not bring up the
    // system's error box.
    UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    DWORD a = GetFileAttributesA(path.c_str());
    SetErrorMode(old);
    return a;
}
#else
namespace sfs = std::filesystem;

enum class Kind { None, File, Folder, Other };

Kind KindOf(const std::string& path) {
    std::error_code ec;
    auto st = sfs::status(path, ec);
    if (ec) return Kind::None;
    if (sfs::is_regular_file(st)) return Kind::File;
    if (sfs::is_directory(st)) return Kind::Folder;
    if (sfs::exists(st)) return Kind::Other;
    return Kind::None;
}
#endif

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (IsSeparator(folder.back())) return folder + name;
    return folder + kSeparator + name;
}

std::string FileNameOf(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return path.substr(i);
    return path;
}

std::string FolderOf(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (!IsSeparator(path[i - 1])) continue;
        std::size_t cut = i - 1;
        // Keep the separator of a root: "/" or "C:\".
        if (cut == 0 || (cut == 2 && path[1] == ':')) return path.substr(0, cut + 1);
        return path.substr(0, cut);
    }
    return {};
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative match with one backtrack point for the last '*'.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || text::UpperChar(pattern[p]) == text::UpperChar(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

#ifdef _WIN32

std::string FindCaseInsensitive(const std::string& folder, const std::string& name) {
    std::string p = JoinPath(folder, name);
    return Attributes(p) == INVALID_FILE_ATTRIBUTES ? std::string() : p;
}

std::string ResolvePath(const std::string& path) {
    return Attributes(path) == INVALID_FILE_ATTRIBUTES ? std::string() : path;
}

std::string ResolveNormalFile(const std::string& path) {
    DWORD a = Attributes(path);
    if (a == INVALID_FILE_ATTRIBUTES || (a & (FILE_ATTRIBUTE_DIRECTORY | kHiddenOrSystem))) return {};
    return path;
}

bool FolderExists(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t FileLength(const std::string& path) {
    if (Unusable(path)) return -1;
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &d)) return -1;
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
    return (static_cast<std::int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

bool RemoveFile(const std::string& path) { return !Unusable(path) && DeleteFileA(path.c_str()); }

bool RenameReplace(const std::string& from, const std::string& to) {
    if (Unusable(from) || Unusable(to)) return false;
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (Unusable(from) || Unusable(to)) return false;
    return MoveFileExA(from.c_str(), to.c_str(), 0);
}

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
    if (Unusable(from) || Unusable(to)) return false;
    return CopyFileA(from.c_str(), to.c_str(), overwrite ? FALSE : TRUE);
}

bool MakeDir(const std::string& path) {
    if (Unusable(path)) return false;
    return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path);
}

std::string TempFolder() {
    char buf[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof buf, buf);
    std::string s = (n > 0 && n < sizeof buf) ? std::string(buf, n) : std::string(".");
    while (s.size() > 1 && IsSeparator(s.back()) && !(s.size() == 3 && s[1] == ':')) s.pop_back();
    return s;
}

std::vector<std::string> ListDir(const std::string& folder, const std::string& pattern, ListKind kind) {
    std::vector<std::string> names;
    if (Unusable(folder)) return names;
    try {
        WIN32_FIND_DATAA d;
        UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        platform::win32::UniqueFind h = platform::win32::FindHandle(FindFirstFileA(JoinPath(folder, "*").c_str(), &d));
        SetErrorMode(old);
        if (!h) return names;
        do {
            std::string n = d.cFileName;
            if (n == "." || n == "..") continue;
            if (d.dwFileAttributes & (WithHidden(kind) ? FILE_ATTRIBUTE_SYSTEM : kHiddenOrSystem)) continue;
            bool folderEntry = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (folderEntry != WantsFolders(kind)) continue;
            if (WildcardMatch(pattern, n)) names.push_back(std::move(n));
        } while (FindNextFileA(h.get(), &d));
    } catch (const std::bad_alloc&) {
        names.clear();
    }
    SortNoCase(names);
    return names;
}

bool IsReadOnlyFile(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) && (a & FILE_ATTRIBUTE_READONLY);
}

bool PathTaken(const std::string& p) { return Attributes(p) != INVALID_FILE_ATTRIBUTES; }

namespace {
unsigned long ProcessId() { return GetCurrentProcessId(); }

enum class Created { Written, Exists, Failed };

// Creates `path`, which must not exist yet, with the data. Failed: no file is
// left behind.
Created WriteNewFile(const std::string& path, std::string_view data) {
    platform::win32::UniqueHandle h = platform::win32::FileHandle(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) {
        DWORD e = GetLastError();
        return e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS ? Created::Exists : Created::Failed;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < data.size();) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 20));
        DWORD wrote = 0;
        ok = WriteFile(h.get(), data.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    ok = ok && FlushFileBuffers(h.get());
    ok = CloseHandle(h.release()) && ok;
    if (!ok) DeleteFileA(path.c_str());
    return ok ? Created::Written : Created::Failed;
}
}  // namespace

#else  // POSIX

namespace {
// The entry of `folder` named `name` without regard to case (an exact match
// first); filesOnly skips everything but regular files.
std::string FindMatch(const std::string& folder, const std::string& name, bool filesOnly) {
    if (name.empty() || Unusable(folder) || name.find('\0') != std::string::npos) return {};
    try {
        std::string exact = JoinPath(folder, name);
        Kind k = KindOf(exact);
        if (filesOnly ? k == Kind::File : k != Kind::None) return exact;
        std::error_code ec;
        sfs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::string n = it->path().filename().string();
            if (!text::IEquals(n, name)) continue;
            std::string p = JoinPath(folder, n);
            if (!filesOnly || KindOf(p) == Kind::File) return p;
        }
    } catch (const std::bad_alloc&) {
    }
    return {};
}

std::string Resolve(const std::string& path, bool filesOnly) {
    if (Unusable(path)) return {};
    try {
        Kind k = KindOf(path);
        if (filesOnly ? k == Kind::File : k != Kind::None) return path;
        std::string name = FileNameOf(path);
        std::string folder = FolderOf(path);
        if (folder.empty()) {
            std::string found = FindMatch(".", name, filesOnly);
            return found.empty() ? found : FileNameOf(found);
        }
        return FindMatch(folder, name, filesOnly);
    } catch (const std::bad_alloc&) {
        return {};
    }
}
}  // namespace

std::string FindCaseInsensitive(const std::string& folder, const std::string& name) {
    return FindMatch(folder, name, false);
}

std::string ResolvePath(const std::string& path) { return Resolve(path, false); }

std::string ResolveNormalFile(const std::string& path) { return Resolve(path, true); }

bool FolderExists(const std::string& path) { return !Unusable(path) && KindOf(path) == Kind::Folder; }

std::int64_t FileLength(const std::string& path) {
    if (Unusable(path) || KindOf(path) != Kind::File) return -1;
    std::error_code ec;
    auto n = sfs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(n);
}

bool RemoveFile(const std::string& path) {
    if (Unusable(path) || KindOf(path) == Kind::Folder) return false;
    return ::unlink(path.c_str()) == 0;
}

bool RenameReplace(const std::string& from, const std::string& to) {
    if (Unusable(from) || Unusable(to) || KindOf(to) == Kind::Folder) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (Unusable(from) || Unusable(to) || KindOf(from) == Kind::None) return false;
    std::error_code ec;
    // Only the entry itself may hold the new name (a change of letter case).
    if (sfs::exists(sfs::symlink_status(to, ec)) && !sfs::equivalent(from, to, ec)) return false;
    const std::string taken = FindMatch(FolderOf(to).empty() ? "." : FolderOf(to), FileNameOf(to), false);
    if (!taken.empty() && !sfs::equivalent(from, taken, ec)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
    if (Unusable(from) || Unusable(to)) return false;
    std::error_code ec;
    auto opt = overwrite ? sfs::copy_options::overwrite_existing : sfs::copy_options::none;
    return sfs::copy_file(from, to, opt, ec) && !ec;
}

bool MakeDir(const std::string& path) {
    if (Unusable(path)) return false;
    std::error_code ec;
    sfs::create_directory(path, ec);
    return FolderExists(path);
}

std::string TempFolder() {
    std::string s;
    for (const char* var : {"TMPDIR", "TMP", "TEMP"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            s = v;
            break;
        }
    }
    if (s.empty()) s = "/tmp";
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::vector<std::string> ListDir(const std::string& folder, const std::string& pattern, ListKind kind) {
    std::vector<std::string> names;
    if (Unusable(folder)) return names;
    try {
        std::error_code ec;
        sfs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::string n = it->path().filename().string();
            std::error_code sec;
            auto st = it->status(sec);
            if (sec) continue;
            bool wanted = WantsFolders(kind) ? sfs::is_directory(st) : sfs::is_regular_file(st);
            if (wanted && WildcardMatch(pattern, n)) names.push_back(std::move(n));
        }
    } catch (const std::bad_alloc&) {
        names.clear();
    }
    SortNoCase(names);
    return names;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    return !Unusable(path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool PathTaken(const std::string& p) {
    if (Unusable(p)) return false;
    std::error_code ec;
    return sfs::exists(sfs::symlink_status(p, ec)) || ec;
}

namespace {
unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

enum class Created { Written, Exists, Failed };

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Creates `path`, which must not exist yet, with the data. Failed: no file is
// left behind.
Created WriteNewFile(const std::string& path, std::string_view data) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) return errno == EEXIST ? Created::Exists : Created::Failed;
    bool ok = true;
    for (std::size_t done = 0; ok && done < data.size();) {
        ssize_t wrote = ::write(fd.get(), data.data() + done, data.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        ok = wrote > 0;
        if (ok) done += static_cast<std::size_t>(wrote);
    }
    ok = ok && ::fsync(fd.get()) == 0;
    ok = ::close(fd.release()) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok ? Created::Written : Created::Failed;
}
}  // namespace

#endif

bool NormalFileExists(const std::string& path) { return !ResolveNormalFile(path).empty(); }

std::string UniqueTempName(const std::string& prefix, const std::string& ext) {
    static std::atomic<unsigned> counter{0};
    std::string folder = TempFolder();
    auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        unsigned long long mix = stamp ^ (static_cast<unsigned long long>(ProcessId()) << 20) ^
                                 (static_cast<unsigned long long>(++counter) * 0x9E3779B97F4A7C15ull);
        char buf[24];
        std::snprintf(buf, sizeof buf, "%08llX", mix & 0xFFFFFFFFull);
        std::string p = JoinPath(folder, prefix + buf + ext);
        if (!PathTaken(p)) return p;
    }
    return JoinPath(folder, prefix + std::to_string(ProcessId()) + "-" + std::to_string(++counter) + ext);
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The file's bytes as they are.
ReadStatus ReadBytes(const std::string& path, std::string& out) {
    out.clear();
    if (Unusable(path)) return ReadStatus::OpenFailed;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return ReadStatus::OpenFailed;
#ifndef _WIN32
    struct stat st {};
    if (fstat(fileno(f.get()), &st) != 0 || S_ISDIR(st.st_mode)) return ReadStatus::OpenFailed;
#endif
    try {
        // Files that know their size are read in one go; the loop below takes
        // whatever else there is (a file that grew, a device without a size).
        long size = -1;
        if (std::fseek(f.get(), 0, SEEK_END) == 0) size = std::ftell(f.get());
        if (std::fseek(f.get(), 0, SEEK_SET) != 0) return ReadStatus::ReadFailed;
        if (size > 0) {
            out.resize(static_cast<std::size_t>(size));
            std::size_t got = std::fread(out.data(), 1, out.size(), f.get());
            out.resize(got);
            if (got < static_cast<std::size_t>(size))
                return std::ferror(f.get()) ? ReadStatus::ReadFailed : ReadStatus::Ok;
        }
        char buf[65536];
        for (;;) {
            std::size_t got = std::fread(buf, 1, sizeof buf, f.get());
            out.append(buf, got);
            if (got < sizeof buf) return std::ferror(f.get()) ? ReadStatus::ReadFailed : ReadStatus::Ok;
        }
    } catch (const std::bad_alloc&) {
        return ReadStatus::ReadFailed;
    }
}

}  // namespace

ReadStatus ReadTextFile(const std::string& path, std::string& out) {
    const ReadStatus status = ReadBytes(path, out);
    try {
        DecodeFileText(out);
    } catch (const std::bad_alloc&) {
        out.clear();
        return ReadStatus::ReadFailed;
    }
    return status;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::string data;
    if (ReadTextFile(path, data) != ReadStatus::Ok) return false;
    try {
        lines = text::SplitLines(data);
    } catch (const std::bad_alloc&) {
        lines.clear();
        return false;
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
    if (Unusable(path) || CheckTarget(path) != Target::Ok || FolderExists(path)) return false;
    // The rename would replace a read-only file on Linux: refuse it on both
    // systems before anything is written.
    if (IsReadOnlyFile(path)) return false;
    const std::string folder = FolderOf(path);
    for (int n = 1; n <= 10000; ++n) {
        const std::string temp = JoinPath(folder, "~vwk" + std::to_string(n) + ".tmp");
        switch (WriteNewFile(temp, data)) {
            case Created::Exists:
                continue;
            case Created::Failed:
                return false;
            case Created::Written:
                if (RenameReplace(temp, path)) return true;
                RemoveFile(temp);
                return false;
        }
    }
    return false;
}

bool WriteLinesAtomic(const std::string& path, const std::vector<std::string>& lines) {
    std::string data;
    try {
        std::size_t size = 0;
        for (const auto& line : lines) size += line.size() + 2;
        data.reserve(size);
        for (const auto& line : lines) data.append(line).append("\r\n");
    } catch (const std::bad_alloc&) {
        return false;
    }
    return WriteFileAtomic(path, data);
}

bool IsPlainFileName(std::string_view name) {
    // The part before the extension must name something: ".txt" is no name.
    const std::size_t lastDot = name.rfind('.');
    const std::string_view base = lastDot == std::string_view::npos ? name : name.substr(0, lastDot);
    if (base.find_first_not_of(". ") == std::string_view::npos) return false;
    for (unsigned char c : name) {
        if (c < 32) return false;
        switch (c) {
            case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
                return false;
            default:
                break;
        }
    }
    // The system takes a device name before the first dot, trailing blanks
    // ignored, for the device itself: "con .txt" is the console.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (text::IEquals(stem, device)) return false;
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9' &&
        (text::IEquals(stem.substr(0, 3), "COM") || text::IEquals(stem.substr(0, 3), "LPT")))
        return false;
    return true;
}

Target CheckTarget(const std::string& folder, const std::string& name) {
    if (!IsPlainFileName(name)) return Target::NotAFileName;
    if (JoinPath(folder, name).size() > kMaxPathLength) return Target::TooLong;
    return Target::Ok;
}

Target CheckTarget(const std::string& path) { return CheckTarget(FolderOf(path), FileNameOf(path)); }

}  // namespace fsx
