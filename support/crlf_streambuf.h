// An output stream buffer that writes every line feed as CR LF, the line end
// of the files kvq writes (charts, traces, PDF). It collects the translated
// text in a buffer of its own and hands it on in large blocks.
#ifndef KVQ_SUPPORT_CRLF_STREAMBUF_H
#define KVQ_SUPPORT_CRLF_STREAMBUF_H

#include <algorithm>
#include <cstring>
#include <streambuf>
#include <vector>

class crlf_streambuf : public std::streambuf {
public:
    explicit crlf_streambuf(std::streambuf* target) : target_(target), out_(1 << 16) {}
    ~crlf_streambuf() override { flush_block(); }
    crlf_streambuf(const crlf_streambuf&) = delete;
    crlf_streambuf& operator=(const crlf_streambuf&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            // Copy up to the next line feed (or what the buffer holds), then
            // the line feed as CR LF.
            const std::size_t room = out_.size() - used_;
            if (room < 2) {
                if (!flush_block()) return done;
                continue;
            }
            const std::size_t left = static_cast<std::size_t>(n - done);
            const std::size_t span = std::min(left, room - 1);
            const void* found = std::memchr(s + done, '\n', span);
            const std::size_t chunk =
                found ? static_cast<std::size_t>(static_cast<const char*>(found) - (s + done)) : span;
            std::memcpy(out_.data() + used_, s + done, chunk);
            used_ += chunk;
            done += static_cast<std::streamsize>(chunk);
            if (found) {
                out_[used_++] = '\r';
                out_[used_++] = '\n';
                ++done;
            }
        }
        return done;
    }

    int sync() override { return flush_block() && target_->pubsync() == 0 ? 0 : -1; }

private:
    bool flush_block() {
        const std::streamsize n = static_cast<std::streamsize>(used_);
        used_ = 0;
        return n == 0 || target_->sputn(out_.data(), n) == n;
    }

    std::streambuf* target_;
    std::vector<char> out_;
    std::size_t used_ = 0;
};

#endif
