#pragma once
// Text files of the suite: Windows-1250 on disk, UTF-8 in memory, CR LF line ends.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// How many bytes at the start of a text are plain ASCII (found eight at a time).
std::size_t asciiPrefix(std::string_view text);

// Windows-1250 bytes to UTF-8 and back. Characters the code page lacks are written as "?".
std::string fromCp1250(std::string_view bytes);
// Decodes Windows-1250 bytes onto the end of a UTF-8 text.
void appendCp1250(std::string& out, std::string_view bytes);
std::string toCp1250(std::string_view utf8);

// The file's bytes as they are, or nothing when it cannot be opened or read.
std::optional<std::string> readTextFileBytes(const std::filesystem::path& path);

// How much of a file a reader keeps: its first `maxLines` lines, about `maxBytes` of text, and
// lines of at most `maxLineBytes` (a longer line keeps its first bytes and ends the reading, so
// one endless line is read no further than the limit). A reader that keeps a fixed number of
// values reads only the lines they can stand on; a key stops where the program could not hold
// more.
struct ReadLimit {
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
    std::size_t maxLines = kNoLimit;
    std::size_t maxBytes = std::size_t{256} << 20;
    std::size_t maxLineBytes = std::size_t{1} << 20;

    // The first `lines` lines of a small file of fixed shape (no line is longer than 64 KB).
    static ReadLimit firstLines(std::size_t lines);
};

// Reads a text file as a stream of whole decoded lines, so that a reader holds only what it
// keeps. Only regular files open: a folder, a pipe or a device (a link to /dev/zero) is a file
// that cannot be opened, and never blocks the program.
class TextFileReader {
  public:
    // What a line longer than the reader keeps does: end the reading there (its first bytes
    // are the last read), or stand as a line of its own and let the reading go on with the
    // next line, either cut to its first bytes or dropped to an empty line. A reader of a
    // format whose records stand at the start of a line cuts; one whose values stand at the
    // end drops.
    enum class LongLines { End, Cut, Drop };
    explicit TextFileReader(const std::filesystem::path& path,
                            std::size_t maxLineBytes = ReadLimit{}.maxLineBytes,
                            LongLines longLines = LongLines::End);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // A read failed after the file was opened.
    bool failed() const { return failed_; }
    // Decodes whole lines, with their line ends, onto the end of `out` until it has grown by
    // `wantBytes` or `linesLeft` lines have been read (counted down). False when the file had
    // nothing more to give. A line longer than `maxLineBytes` ends the file there, unless the
    // reader cuts or drops such lines; then a cut or dropped line ends with "\n", and a call
    // that passes over a long line returns now and then (with or without new text), so that
    // the caller can look at its stop and progress.
    bool readLines(std::string& out, std::size_t wantBytes, std::size_t& linesLeft);
    // Lines cut or dropped so far.
    std::int64_t longLines() const { return longLineCount_; }
    // Bytes of the file read so far.
    std::uint64_t bytesRead() const { return bytesRead_; }

  private:
    bool fill();
    // Passes over the rest of a cut or dropped line; false when the file has no more bytes.
    bool skipLineRest(std::size_t& scanned);

    int fd_ = -1;
    bool failed_ = false;
    bool overlong_ = false;
    LongLines longLines_ = LongLines::End;
    bool skipping_ = false;  // passing over the rest of a long line
    bool dropLf_ = false;    // that line ended with a CR at the end of the buffer
    std::int64_t longLineCount_ = 0;
    std::uint64_t bytesRead_ = 0;
    std::size_t maxLineBytes_;
    std::size_t lineBytes_ = 0;  // bytes of the current line so far
    std::size_t pos_ = 0, len_ = 0;
    std::unique_ptr<char[]> buf_;
};

// The file decoded within the limit, or nothing when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::filesystem::path& path, ReadLimit limit = {});

// Writes the lines, each followed by CR LF, keeping what the user had:
// - the bytes go to a temporary file of the target's folder, created exclusively (an unrelated
//   file of the same name, or one left by a killed save, is never touched), and replace the
//   target only once everything is on disk, so a failed save leaves the old file as it was;
// - the saved file keeps the permissions of the file it replaces;
// - a symbolic link stays a link: the file it leads to is rewritten;
// - when the folder takes no new file but the old file is writable, the file is rewritten in
//   place, and put back as it was when that write fails.
// Returns false when the save failed.
bool saveTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
bool saveBytes(const std::filesystem::path& path, std::string_view bytes);

// A file of `dir` whose name equals `name` without regard to letter case (the exact name
// first); nothing when there is none.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& dir,
                                                    std::string_view name);

// The file `name` of `dir` as the programs open it by its fixed name: an existing file of that
// name in any letter case (players copy TIPP.TXT from an old installation), else the name as
// given, for a file the program is about to create.
std::filesystem::path fileNoCase(const std::filesystem::path& dir, std::string_view name);

}  // namespace common
