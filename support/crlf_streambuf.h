// An output stream buffer that writes every line feed as CR LF, the line end
// of the files kvq writes (charts, traces, PDF).
#ifndef KVQ_SUPPORT_CRLF_STREAMBUF_H
#define KVQ_SUPPORT_CRLF_STREAMBUF_H

#include <cstring>
#include <streambuf>

class crlf_streambuf : public std::streambuf {
public:
    explicit crlf_streambuf(std::streambuf* target) : target_(target) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const void* found = std::memchr(s + done, '\n', static_cast<std::size_t>(n - done));
            const char* nl = static_cast<const char*>(found);
            const std::streamsize chunk = nl ? nl - (s + done) : n - done;
            if (chunk > 0 && target_->sputn(s + done, chunk) != chunk) return done;
            done += chunk;
            if (nl) {
                if (target_->sputn("\r\n", 2) != 2) return done;
                ++done;
            }
        }
        return done;
    }

    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
};

#endif
