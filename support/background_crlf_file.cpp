// An output file written on a second thread, every line feed as CR LF.
#include "support/background_crlf_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

background_crlf_file::~background_crlf_file() { close(); }

bool background_crlf_file::open(const std::string& path) {
    close();
    fd_ = replacement_.open(path, true);
    failed_ = false;
    error_ = 0;
    no_thread_ = false;
    return fd_ >= 0;
}

bool background_crlf_file::close() {
    if (fd_ < 0) return false;
    const bool written = sync() == 0;
    if (writer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        writer_.join();
        stop_ = false;
    }
    // The current block goes back to the free ones: nothing put after the
    // close can land in it.
    if (current_) free_.push_back(std::move(current_));
    used_ = 0;
    // The trace is not forced to the disk before it takes its place: it is a
    // by-product of a read, and its writer is not to wait on the disk.
    const bool closed = ::close(fd_) == 0;
    if (written && !closed) error_ = errno;
    fd_ = -1;
    return replacement_.finish(written && closed, error_);
}

std::streambuf::int_type background_crlf_file::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize background_crlf_file::xsputn(const char* s, std::streamsize n) {
    if (fd_ < 0) return 0;
    std::streamsize done = 0;
    while (done < n) {
        if (!current_ || block_size - used_ < 2) {
            if (!hand_off()) return done;
            continue;
        }
        // Copy up to the next line feed (or what the block holds), then the
        // line feed as CR LF.
        const std::size_t room = block_size - used_ - 1;
        const std::size_t span = std::min(static_cast<std::size_t>(n - done), room);
        const void* found = std::memchr(s + done, '\n', span);
        const std::size_t chunk =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - (s + done)) : span;
        char* out = current_->data() + used_;
        std::memcpy(out, s + done, chunk);
        used_ += chunk;
        done += static_cast<std::streamsize>(chunk);
        if (found) {
            out[chunk] = '\r';
            out[chunk + 1] = '\n';
            used_ += 2;
            ++done;
        }
    }
    return done;
}

bool background_crlf_file::put_raw(const char* s, std::size_t n) {
    if (fd_ < 0) return false;
    while (n > 0) {
        if (!current_ || used_ == block_size) {
            if (!hand_off()) return false;
            continue;
        }
        const std::size_t chunk = std::min(n, block_size - used_);
        std::memcpy(current_->data() + used_, s, chunk);
        used_ += chunk;
        s += chunk;
        n -= chunk;
    }
    return true;
}

bool background_crlf_file::start_writer() {
    if (writer_.joinable()) return true;
    if (no_thread_) return false;
    try {
        writer_ = std::thread(&background_crlf_file::writer_loop, this);
        return true;
    } catch (const std::system_error&) {
        no_thread_ = true;
        return false;
    }
}

bool background_crlf_file::hand_off() {
    if (current_ && used_ > 0 && !start_writer()) {
        // No second thread could be started: the block is written here.
        if (!failed_) write_block(*current_, used_);
        used_ = 0;
        return true;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (current_ && used_ > 0) {
        full_.emplace_back(std::move(current_), used_);
        used_ = 0;
        changed_.notify_all();
    }
    if (!current_) {
        if (free_.empty() && allocated_ < max_blocks) {
            lock.unlock();
            current_ = std::make_unique<block>(block_size);
            ++allocated_;
            return true;
        }
        changed_.wait(lock, [this] { return !free_.empty(); });
        current_ = std::move(free_.back());
        free_.pop_back();
    }
    return true;
}

void background_crlf_file::write_block(const block& b, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t w = ::write(fd_, b.data() + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            const int error = w < 0 ? errno : ENOSPC;
            std::lock_guard<std::mutex> lock(mutex_);
            failed_ = true;
            error_ = error;
            return;
        }
        done += static_cast<std::size_t>(w);
    }
}

void background_crlf_file::writer_loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !full_.empty(); });
        if (full_.empty()) return;  // stopped with nothing left
        auto next = std::move(full_.front());
        full_.pop_front();
        writing_ = true;
        const bool skip = failed_;
        lock.unlock();
        if (!skip) write_block(*next.first, next.second);
        lock.lock();
        writing_ = false;
        free_.push_back(std::move(next.first));
        changed_.notify_all();
    }
}

int background_crlf_file::sync() {
    if (fd_ < 0) return -1;
    if (!writer_.joinable()) {
        // Nothing was handed to a writer thread: a small file is written here.
        if (current_ && used_ > 0 && !failed_) write_block(*current_, used_);
        used_ = 0;
        return failed_ ? -1 : 0;
    }
    if (current_ && used_ > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        full_.emplace_back(std::move(current_), used_);
        used_ = 0;
        changed_.notify_all();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return full_.empty() && !writing_; });
    return failed_ ? -1 : 0;
}
