// An index from keys to positions in a table of the caller's, held in one
// flat array of 8-byte slots (open addressing, linear probing): a hash tag
// and a position. A lookup reads one or two neighbouring slots, and reads the
// table only when a tag matches. The slots of 100,000 keys take 2 MB, which
// keeps checks of large charts fast once the charts no longer fit in the
// processor's caches. Keys are only added, never removed.
#ifndef KVQ_SUPPORT_FLAT_INDEX_H
#define KVQ_SUPPORT_FLAT_INDEX_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kvq {

// KeyAt: a callable giving the key held at a table position.
template <class Key, class KeyAt, class Hash = std::hash<Key>>
class flat_index {
public:
    // Room for `expected` keys without growing.
    flat_index(std::size_t expected, KeyAt key_at) : key_at_(std::move(key_at)) {
        slots_.resize(capacity_for(expected));
    }

    // The position held for `key`; when the key is new, `pos` becomes its
    // position and is returned.
    int insert(const Key& key, int pos) {
        if (2 * (size_ + 1) > slots_.size()) grow();
        const std::uint64_t h = mixed_hash(key);
        const std::uint32_t t = tag(h);
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            slot& s = slots_[i];
            if (s.tag == 0) {
                s = slot{t, pos};
                ++size_;
                return pos;
            }
            if (s.tag == t && key_at_(s.pos) == key) return s.pos;
        }
    }

    // The position held for `key`, or -1.
    int find(const Key& key) const {
        const std::uint64_t h = mixed_hash(key);
        const std::uint32_t t = tag(h);
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            const slot& s = slots_[i];
            if (s.tag == 0) return -1;
            if (s.tag == t && key_at_(s.pos) == key) return s.pos;
        }
    }

    // How many keys it holds, and the bytes its slots take.
    std::size_t size() const { return size_; }
    std::size_t bytes() const { return slots_.size() * sizeof(slot); }

private:
    struct slot {
        std::uint32_t tag = 0;  // 0: empty
        std::int32_t pos = 0;
    };

    static std::size_t capacity_for(std::size_t expected) {
        std::size_t c = 16;
        while (c < 2 * expected) c *= 2;
        return c;
    }

    // The key's hash with its bits mixed: the slot comes from the low bits
    // (a plain integer hash leaves them poor) and the tag from the high ones.
    static std::uint64_t mixed_hash(const Key& key) {
        std::uint64_t x = static_cast<std::uint64_t>(Hash{}(key));
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        x ^= x >> 31;
        return x;
    }
    static std::uint32_t tag(std::uint64_t h) { return static_cast<std::uint32_t>(h >> 32) | 1u; }

    std::size_t mask() const { return slots_.size() - 1; }

    void grow() {
        std::vector<slot> old(2 * slots_.size());
        old.swap(slots_);
        for (const slot& s : old) {
            if (s.tag == 0) continue;
            // The hash is not kept: recompute it from the table.
            const std::uint64_t h = mixed_hash(key_at_(s.pos));
            std::size_t i = h & mask();
            while (slots_[i].tag != 0) i = (i + 1) & mask();
            slots_[i] = s;
        }
    }

    KeyAt key_at_;
    std::vector<slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace kvq

#endif
