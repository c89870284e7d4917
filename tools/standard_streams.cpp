// The standard streams behind the file name "-".
#include "tools/standard_streams.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
// This reads errno, so it must be called right after the call that failed, before anything else
// can change errno.
std::string reason() { return std::strerror(errno); }

// Writes all `n` bytes at `data` to `fd`.
bool write_all(int fd, const char* data, std::size_t n) {
    // A write may take only part of the bytes, so the loop goes on until all are written. An
    // interrupted write is retried. A write that returns 0 counts as a failure, so the loop cannot
    // spin forever.
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Copies `from` to `to` until the end of `from`, or `limit` bytes; `why`
// says what went wrong.
bool copy(int from, int to, std::size_t limit, std::string& why) {
    std::vector<char> block(1 << 16);
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(from, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot read it: " + reason();
            return false;
        }
        if (n == 0) return true;
        total += static_cast<std::size_t>(n);
        // The count is checked after each block is read, so exactly `limit` bytes pass but one
        // byte more fails. With input_limit that is 1073741824 bytes; the bytes written before the
        // failure stay in `to`.
        if (total > limit) {
            why = "it holds more than " + std::to_string(limit) + " bytes";
            return false;
        }
        if (!write_all(to, block.data(), static_cast<std::size_t>(n))) {
            why = reason();
            return false;
        }
    }
}
}  // namespace

// The folder exists only if folder() made it; it is removed with everything in it, and any error
// is ignored.
standard_streams::~standard_streams() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

// mkdtemp needs a writable buffer ending in XXXXXX, hence the copy. An unset or empty TMPDIR falls
// back to /tmp. On failure folder_ stays empty, so a later call tries again.
const std::string& standard_streams::folder(std::string& why) {
    if (folder_.empty()) {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvq-tool.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            folder_ = name.data();
        else
            why = "cannot make a private folder like " + pattern + ": " + reason();
    }
    return folder_;
}

std::string standard_streams::input(std::string& why) {
    // The result is cached, because the standard input can be consumed only once.
    if (!input_path_.empty()) return input_path_;
    struct stat st;
    if (fstat(STDIN_FILENO, &st) != 0) {
        why = "cannot read it: " + reason();
        return "";
    }
    // A regular file is read in place (the system's name of the process's
    // standard input opens it again from its start).
    if (S_ISREG(st.st_mode)) return input_path_ = "/dev/stdin";
    if (folder(why).empty()) return "";
    const std::string path = folder_ + "/standard input";
    // O_EXCL refuses a file that already exists, and 0600 keeps the file to its owner.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot keep it in " + path + ": " + reason();
        return "";
    }
    std::string copy_why;
    const bool copied = copy(STDIN_FILENO, fd, input_limit, copy_why);
    // The close is checked too, because a write error can first show there; in that case reason()
    // reads the errno left by close.
    const bool closed = ::close(fd) == 0;
    if (!copied || !closed) {
        why = copied ? "cannot keep it in " + path + ": " + reason() : copy_why;
        return "";
    }
    return input_path_ = path;
}

// Each call replaces output_path_, so only the last path asked for is delivered. A folder failure
// gives an empty path, and its reason is dropped.
std::string standard_streams::output(const std::string& suffix) {
    std::string why;
    if (folder(why).empty()) return "";
    output_path_ = folder_ + "/standard output" + suffix;
    return output_path_;
}

bool standard_streams::deliver(std::string& why) {
    if (output_path_.empty()) return true;
    const int fd = ::open(output_path_.c_str(), O_RDONLY | O_CLOEXEC);
    // A writer that never created the file has nothing to send, and that is not an error.
    if (fd < 0) return true;  // the writer wrote nothing
    // The largest size_t means no limit on the copy.
    const bool copied = copy(fd, STDOUT_FILENO, static_cast<std::size_t>(-1), why);
    ::close(fd);
    return copied;
}
