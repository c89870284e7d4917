// An output stream buffer that keeps what is written in blocks of 1 MiB:
// a document of hundreds of megabytes is held without ever being copied to
// grow, and is written out block by block.
#ifndef KVQ_SUPPORT_CHUNKED_SINK_H
#define KVQ_SUPPORT_CHUNKED_SINK_H

#include <algorithm>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class chunked_sink : public std::streambuf {
public:
    static constexpr std::size_t block_size = 1 << 20;

    chunked_sink() = default;
    chunked_sink(const chunked_sink&) = delete;
    chunked_sink& operator=(const chunked_sink&) = delete;

    // Bytes written so far.
    std::size_t size() const {
        return blocks_.empty() ? 0 : (blocks_.size() - 1) * block_size + static_cast<std::size_t>(pptr() - pbase());
    }
    // The last `n` bytes (n at most 2 here) as a string.
    std::string tail(std::size_t n) const {
        std::string t;
        const std::size_t total = size();
        for (std::size_t i = total - std::min(n, total); i < total; ++i)
            t += blocks_[i / block_size][i % block_size];
        return t;
    }
    // Writes everything to `out`, in order.
    void write_to(std::ostream& out) const {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const std::size_t n =
                b + 1 < blocks_.size() ? block_size : static_cast<std::size_t>(pptr() - pbase());
            out.write(blocks_[b].get(), static_cast<std::streamsize>(n));
        }
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        blocks_.emplace_back(new char[block_size]);
        char* b = blocks_.back().get();
        setp(b, b + block_size);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
};

#endif
