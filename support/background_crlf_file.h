// An output file written on a second thread, every line feed as CR LF. The
// caller fills blocks of memory; a writer thread hands full blocks to the
// system while the caller goes on. Meant for large files produced by a busy
// thread, such as the reader's trace. The file replaces the one at its path
// when it is closed whole (see file_replacement): a write that fails part
// way leaves the previous file as it was.
#ifndef KVQ_SUPPORT_BACKGROUND_CRLF_FILE_H
#define KVQ_SUPPORT_BACKGROUND_CRLF_FILE_H

#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "support/safe_write.h"

class background_crlf_file : public std::streambuf {
public:
    background_crlf_file() = default;
    // Writes what is left and waits for the writer thread.
    ~background_crlf_file() override;
    background_crlf_file(const background_crlf_file&) = delete;
    background_crlf_file& operator=(const background_crlf_file&) = delete;

    // Starts the file that replaces `path` (a device or a pipe is written in
    // place). False when it cannot be opened.
    bool open(const std::string& path);
    bool is_open() const { return fd_ >= 0; }
    // Writes everything put so far, closes the file and puts it in place.
    // False when a write or the close failed: the previous file stays.
    bool close();

    // Puts `head`, `text` and CR LF as they are, for the many short lines of
    // a trace: neither text may hold a line feed. False when nothing can be
    // written.
    bool put_line(const char* head, std::size_t head_len, const char* text, std::size_t len) {
        const std::size_t n = head_len + len + 2;
        if (current_ && block_size - used_ >= n) {
            char* out = current_->data() + used_;
            std::memcpy(out, head, head_len);
            std::memcpy(out + head_len, text, len);
            out[n - 2] = '\r';
            out[n - 1] = '\n';
            used_ += n;
            return true;
        }
        return put_raw(head, head_len) && put_raw(text, len) && put_raw("\r\n", 2);
    }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    // Returns once everything put so far is written: 0, or -1 after a failed
    // write.
    int sync() override;

private:
    using block = std::vector<char>;
    static constexpr std::size_t block_size = 1 << 20;
    static constexpr std::size_t max_blocks = 4;

    bool start_writer();      // false when no thread can be started
    bool hand_off();          // queues the current block, takes a free one
    bool put_raw(const char* s, std::size_t n);  // copies without translation
    void write_block(const block& b, std::size_t size);
    void writer_loop();

    file_replacement replacement_;
    int fd_ = -1;
    std::unique_ptr<block> current_;
    std::size_t used_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::unique_ptr<block>, std::size_t>> full_;
    std::vector<std::unique_ptr<block>> free_;
    std::size_t allocated_ = 0;  // blocks made so far (by the caller's thread)
    bool no_thread_ = false;     // blocks are written on the caller's thread
    bool writing_ = false;  // the writer holds a block
    bool stop_ = false;
    bool failed_ = false;
    int error_ = 0;  // the errno of the write that failed
    std::thread writer_;
};

#endif
