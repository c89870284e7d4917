// Large buffered writes to a file descriptor.
#include "support/fd_stream_buffer.h"

#include <unistd.h>

#include <cerrno>

fd_stream_buffer::fd_stream_buffer(int fd, std::size_t size) : fd_(fd), buffer_(size > 0 ? size : 1) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

fd_stream_buffer::~fd_stream_buffer() { drain(); }

bool fd_stream_buffer::write_all(const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd_, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return good_ = false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool fd_stream_buffer::drain() {
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    if (n == 0) return good_;
    // The other stream's pending bytes were written before these.
    if (first_) first_->pubsync();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return write_all(buffer_.data(), n) && good_;
}

fd_stream_buffer::int_type fd_stream_buffer::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize fd_stream_buffer::xsputn(const char* s, std::streamsize n) {
    const std::size_t size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        traits_type::copy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    // A piece larger than the room left goes out after what is held, whole
    // when it would fill the buffer again anyway.
    if (!drain()) return 0;
    if (size >= buffer_.size()) {
        if (first_) first_->pubsync();
        return write_all(s, size) ? n : 0;
    }
    traits_type::copy(pptr(), s, size);
    pbump(static_cast<int>(n));
    return n;
}

int fd_stream_buffer::sync() { return drain() ? 0 : -1; }
