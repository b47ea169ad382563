// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines of text kept end to end in large blocks: hundreds of thousands of list lines without an
// allocation per line, for lists that are filled once and read, never sorted or edited. A
// full block is never copied: the next lines go to a new one, twice the size up to 2 MB.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class LineBuffer {
  public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view at(std::size_t i) const {
        // The block of line i: the last block whose first line is not after it.
        auto it =
            std::upper_bound(blocks_.begin(), blocks_.end(), i,
                             [](std::size_t line, const Block& b) { return line < b.firstLine; });
        const Block& b = *(it - 1);
        const std::size_t begin = i == b.firstLine ? 0 : ends_[i - 1];
        return {b.data.get() + begin, ends_[i] - begin};
    }
    // Appends the pieces as one line.
    template <typename... Pieces>
    void append(const Pieces&... pieces) {
        const std::size_t length = (std::string_view(pieces).size() + ... + 0);
        if (blocks_.empty() || blocks_.back().used + length > blocks_.back().capacity)
            addBlock(length);
        Block& b = blocks_.back();
        char* out = b.data.get() + b.used;
        ((out = copy(out, std::string_view(pieces))), ...);
        b.used += length;
        ends_.push_back(static_cast<std::uint32_t>(b.used));
    }
    void clear() {
        blocks_.clear();
        ends_.clear();
    }
    // Room for `lines` lines of `bytes` bytes in all, ahead of time.
    void reserve(std::size_t lines, std::size_t bytes) {
        ends_.reserve(lines);
        if (blocks_.empty() && bytes > 0) addBlock(bytes);
    }

  private:
    struct Free {
        Free() : capacity(0) {}
        explicit Free(std::size_t size) : capacity(size) {}
        std::size_t capacity;
        void operator()(char* p) const;
    };
    struct Block {
        std::unique_ptr<char[], Free> data;
        std::size_t capacity = 0, used = 0;
        std::size_t firstLine = 0;
    };
    static char* copy(char* out, std::string_view piece) {
        if (!piece.empty()) std::memcpy(out, piece.data(), piece.size());
        return out + piece.size();
    }
    void addBlock(std::size_t atLeast);

    std::vector<Block> blocks_;
    std::vector<std::uint32_t> ends_;  // end of each line in its block
};

}  // namespace common
