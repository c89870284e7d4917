// Atomic replacement of a file: temporary file, then rename.
#include "support/safe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <ext/stdio_filebuf.h>
#include <ostream>

namespace {
thread_local std::string failure;

// Records why a replacement failed; returns false for the caller to pass on.
bool failed(int error) {
    failure = error != 0 ? std::strerror(error) : "the write failed";
    return false;
}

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

file_replacement::~file_replacement() {
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

const std::string& last_write_failure() { return failure; }

void fail_writes_past_the_size_limit() { signal(SIGXFSZ, SIG_IGN); }

int file_replacement::open(const std::string& path, bool streams) {
    failure.clear();
    if (!target_.empty()) return -1;
    if (path.empty()) {
        failed(ENOENT);
        return -1;
    }
    const std::string target = resolve_links(path);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && streams && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) target_ = target;
        else failed(errno);
        return fd;
    }
    // Only a regular file is replaced, and only one the user may write to.
    if (exists && S_ISDIR(st.st_mode)) {
        failed(EISDIR);
        return -1;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        failure = "it is not a regular file";
        return -1;
    }
    if (exists && access(target.c_str(), W_OK) != 0) {
        failed(errno);
        return -1;
    }

    const std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
    const std::string pattern = directory_of(target) + "/." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        failed(errno);
        return -1;
    }
    target_ = target;
    temporary_ = name.data();
    if (exists) keep_owner(fd, st);
    if (fchmod(fd, mode_for(target)) != 0) {
        const int error = errno;
        ::close(fd);
        finish(false, error);
        return -1;
    }
    return fd;
}

bool file_replacement::finish(bool whole, int error) {
    if (target_.empty()) return false;
    bool replaced = whole;  // written in place
    if (!temporary_.empty()) {
        replaced = whole && rename(temporary_.c_str(), target_.c_str()) == 0;
        if (whole && !replaced) error = errno;
        if (!replaced) unlink(temporary_.c_str());
    }
    target_.clear();
    temporary_.clear();
    if (replaced) failure.clear();
    else failed(error);
    return replaced;
}

bool replace_file_with(const std::string& path,
                       const std::function<bool(std::ostream&)>& write) {
    file_replacement replacement;
    const int fd = replacement.open(path);
    if (fd < 0) return false;
    bool ok;
    int error = 0;
    {
        // The buffer owns the descriptor and closes it. The first call that
        // fails leaves its reason in errno.
        __gnu_cxx::stdio_filebuf<char> file(fd, std::ios::out, 1 << 20);
        std::ostream out(&file);
        errno = 0;
        ok = write(out) && out.flush() && fsync(fd) == 0;
        if (!ok) error = errno;
        errno = 0;
        const bool closed = file.close() != nullptr;
        if (ok && !closed) error = errno;
        ok = closed && ok;
    }
    return replacement.finish(ok, error);
}

bool replace_file_contents(const std::string& path, const std::string& contents) {
    return replace_file_with(path, [&contents](std::ostream& out) {
        return static_cast<bool>(out.write(contents.data(),
                                           static_cast<std::streamsize>(contents.size())));
    });
}
