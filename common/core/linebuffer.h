#pragma once
// Lines of text kept end to end in one buffer: hundreds of thousands of list lines without an
// allocation per line, for lists that are filled once and read, never sorted or edited.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class LineBuffer {
  public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view at(std::size_t i) const {
        std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    // Appends the pieces as one line.
    template <typename... Pieces>
    void append(const Pieces&... pieces) {
        (text_.append(pieces), ...);
        ends_.push_back(text_.size());
    }
    void clear() {
        text_.clear();
        ends_.clear();
    }
    void reserve(std::size_t lines, std::size_t bytes) {
        ends_.reserve(lines);
        text_.reserve(bytes);
    }

  private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

}  // namespace common
