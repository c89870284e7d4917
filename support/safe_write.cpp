// Atomic replacement of a file: temporary file, then rename.
#include "support/safe_write.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <ext/stdio_filebuf.h>
#include <ostream>

namespace {
std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a path finally names: symbolic links are followed, even to a
// target that does not exist yet.
std::string resolve_links(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = readlink(path.c_str(), buf.data(), PATH_MAX);
        if (n < 0) return path;
        std::string target(buf.data(), static_cast<std::size_t>(n));
        if (target.empty()) return path;
        if (target[0] != '/') target = directory_of(path) + "/" + target;
        path = target;
    }
    return path;
}

mode_t mode_for(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
// Best effort: the new file keeps the old one's owner and group. Only the
// superuser may give a file away; others may at least keep its group.
void keep_owner(int fd, const struct stat& st) {
    if (fchown(fd, st.st_uid, st.st_gid) == 0) return;
    if (fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0) return;
}
}  // namespace

bool replace_file_with(const std::string& path,
                       const std::function<bool(std::ostream&)>& write) {
    if (path.empty()) return false;
    const std::string target = resolve_links(path);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    // Only a regular file is replaced, and only one the user may write to.
    if (exists && (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0)) return false;

    std::string base = target.substr(target.rfind('/') == std::string::npos
                                         ? 0
                                         : target.rfind('/') + 1);
    std::string temp = directory_of(target) + "/." + base + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    temp = name.data();

    if (exists) keep_owner(fd, st);
    bool ok = fchmod(fd, mode_for(target)) == 0;
    {
        // The buffer owns the descriptor and closes it.
        __gnu_cxx::stdio_filebuf<char> file(fd, std::ios::out, 1 << 20);
        std::ostream out(&file);
        ok = ok && write(out) && out.flush() && fsync(fd) == 0;
        ok = file.close() != nullptr && ok;
    }
    if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

bool replace_file_contents(const std::string& path, const std::string& contents) {
    return replace_file_with(path, [&contents](std::ostream& out) {
        return static_cast<bool>(out.write(contents.data(),
                                           static_cast<std::streamsize>(contents.size())));
    });
}
