// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/fields.h"

#include "common/core/numtext.h"

namespace common {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

std::string trimBlanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

FieldReader::FieldReader(std::string_view text) : text_(text) {
    contentEnd_ = text_.size();
    while (contentEnd_ > 0 &&
           (isBlank(text_[contentEnd_ - 1]) || isLineEnd(text_[contentEnd_ - 1])))
        --contentEnd_;
}

bool FieldReader::atEnd() const {
    // A comma that ends the content still leaves one empty field behind it.
    return pos_ >= contentEnd_ && !afterComma_;
}

std::optional<std::string_view> FieldReader::next() {
    if (atEnd()) return std::nullopt;
    afterComma_ = false;
    size_t i = pos_;
    const size_t n = text_.size();
    while (i < n && isBlank(text_[i])) ++i;
    std::string_view field;
    if (i < n && text_[i] == '"') {
        size_t close = text_.find('"', i + 1);
        if (close == std::string_view::npos) close = n;
        field = text_.substr(i + 1, close - i - 1);
        i = close < n ? close + 1 : close;
        // Whatever stands between the closing quote and the separator is dropped.
        while (i < n && text_[i] != ',' && !isLineEnd(text_[i])) ++i;
    } else {
        size_t start = i;
        while (i < n && text_[i] != ',' && !isLineEnd(text_[i])) ++i;
        size_t end = i;
        while (end > start && isBlank(text_[end - 1])) --end;
        field = text_.substr(start, end - start);
    }
    // Consume one separator: a comma, CR LF, or LF.
    if (i < n) {
        if (text_[i] == ',') {
            ++i;
            afterComma_ = true;
        } else if (text_[i] == '\r') {
            ++i;
            if (i < n && text_[i] == '\n') ++i;
        } else if (text_[i] == '\n') {
            ++i;
        }
    }
    pos_ = i;
    return field;
}

std::optional<double> FieldReader::nextNumber() {
    auto field = next();
    if (!field) return std::nullopt;
    return leadingNumber(*field);
}

std::optional<std::vector<double>> FieldReader::nextNumbers(int count) {
    std::vector<double> values;
    for (int k = 0; k < count; ++k) {
        auto v = nextNumber();
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = next;
    }
    return lines;
}

std::vector<std::string> splitAtLineEnds(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the character `n` characters in (the end when the text is shorter).
std::size_t offsetOfChar(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (; i < text.size() && n > 0; --n) {
        ++i;
        while (i < text.size() && isContinuation(text[i])) ++i;
    }
    return i;
}
}  // namespace

std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += !isContinuation(c);
    return n;
}

std::string_view leftChars(std::string_view text, std::size_t n) {
    return text.substr(0, offsetOfChar(text, n));
}

std::string_view rightChars(std::string_view text, std::size_t n) {
    std::size_t count = charCount(text);
    return count <= n ? text : text.substr(offsetOfChar(text, count - n));
}

std::string_view midChars(std::string_view text, std::size_t start, std::size_t n) {
    if (start < 1) start = 1;
    std::size_t from = offsetOfChar(text, start - 1);
    std::string_view rest = text.substr(from);
    return rest.substr(0, offsetOfChar(rest, n));
}

std::string joinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += fields[i];
    }
    return line;
}

}  // namespace common
