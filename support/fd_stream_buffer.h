// An output stream buffer that writes to a file descriptor in large pieces:
// what is written is held until the buffer is full or the stream is flushed,
// so that a stream of many short records costs one write() per block instead
// of one per record. A buffer can be told to flush another one before its own
// bytes go out, which keeps the order between two streams that end on the
// same terminal or file (the standard error's pending lines before the
// standard output's).
#ifndef KVQ_SUPPORT_FD_STREAM_BUFFER_H
#define KVQ_SUPPORT_FD_STREAM_BUFFER_H

#include <cstddef>
#include <streambuf>
#include <vector>

class fd_stream_buffer : public std::streambuf {
public:
    static constexpr std::size_t default_size = std::size_t{1} << 16;

    explicit fd_stream_buffer(int fd, std::size_t size = default_size);
    ~fd_stream_buffer() override;
    fd_stream_buffer(const fd_stream_buffer&) = delete;
    fd_stream_buffer& operator=(const fd_stream_buffer&) = delete;

    // `first` is flushed before this buffer writes anything of its own.
    void flush_first(std::streambuf* first) { first_ = first; }
    // False once a write to the descriptor has failed; the stream that uses
    // this buffer turns bad at the same time.
    bool good() const { return good_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool drain();  // writes what is held; false when the write fails
    bool write_all(const char* data, std::size_t n);

    int fd_;
    std::vector<char> buffer_;
    std::streambuf* first_ = nullptr;
    bool good_ = true;
};

#endif
