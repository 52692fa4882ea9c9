// The line counter. One pass over the file; each lexical state skips
// quickly over the bytes that cannot change anything in it and handles the
// few that can one at a time, exactly as a byte-by-byte walk would.
#include "model/line_counter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/readable_file.h"

namespace {

const size_t kReadBlock = 64 * 1024;

inline bool IsLetter(uint8_t c) {
    return static_cast<uint8_t>((c | 0x20) - 'a') < 26 || c >= 0xC0;
}

inline bool IsLineBreak(uint8_t c) { return c == '\r' || c == '\n'; }

// What stops a scan: a line break always, up to three more bytes, and
// letters when `letters` is set. Unused stop bytes repeat '\n'.
struct StopSet {
    uint8_t a, b, c;
    bool letters;
};

inline bool Stops(const StopSet& set, uint8_t x) {
    return IsLineBreak(x) || x == set.a || x == set.b || x == set.c ||
           (set.letters && IsLetter(x));
}

// The first byte in [p, end) that is in `set`, or end.
const uint8_t* Scan(const uint8_t* p, const uint8_t* end, const StopSet& set) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i a = _mm_set1_epi8(static_cast<char>(set.a));
    const __m128i b = _mm_set1_epi8(static_cast<char>(set.b));
    const __m128i c = _mm_set1_epi8(static_cast<char>(set.c));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i beforeA = _mm_set1_epi8('a' - 1);
    const __m128i afterZ = _mm_set1_epi8('z' + 1);
    // As signed bytes, 0xC0..0xFF are -64..-1.
    const __m128i before0xC0 = _mm_set1_epi8(-65);
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, a));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, b));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, c));
        if (set.letters) {
            __m128i folded = _mm_or_si128(v, caseBit);
            __m128i ascii = _mm_and_si128(_mm_cmpgt_epi8(folded, beforeA),
                                          _mm_cmplt_epi8(folded, afterZ));
            __m128i high = _mm_and_si128(_mm_cmpgt_epi8(v, before0xC0),
                                         _mm_cmplt_epi8(v, zero));
            hit = _mm_or_si128(hit, _mm_or_si128(ascii, high));
        }
        int mask = _mm_movemask_epi8(hit);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && !Stops(set, *p)) ++p;
    return p;
}

inline void SetLineBit(std::vector<uint64_t>* bits, uint64_t line) {
    if (bits->size() <= line / 64) bits->resize(line / 64 + 1, 0);
    (*bits)[line / 64] |= uint64_t{1} << (line % 64);
}

// A line break: ends a line unless it is the second byte of a CR LF or
// LF CR pair whose first byte ended the line.
inline void HandleLineBreak(LineCounter* k, uint8_t c, uint8_t prev) {
    bool pairTail = prev == (c == '\r' ? '\n' : '\r') && k->prevEndedLine;
    k->prevEndedLine = !pairTail;
    if (pairTail) return;
    uint16_t f = k->flags;
    if ((f & IN_LINE_COMMENT) && (f & LETTER_SEEN)) f |= LINE_HAS_COMMENT;
    if (f & LINE_HAS_CODE) {
        if (k->codeLines != nullptr) SetLineBit(k->codeLines, k->loc);
        k->lloc++;
    }
    if (f & LINE_HAS_COMMENT) {
        if (k->commentLines != nullptr) SetLineBit(k->commentLines, k->loc);
        k->comml++;
    }
    k->loc++;
    k->flags = f & KEPT_AT_LINE_END;
}

// A letter outside comments makes the line code; every letter is seen.
inline void HandleLetter(LineCounter* k) {
    if (!(k->flags & (IN_LINE_COMMENT | IN_BLOCK_COMMENT))) k->flags |= LINE_HAS_CODE;
    k->flags |= LETTER_SEEN;
}

// A '*' right after a '/' outside comments and strings opens a block
// comment. The code state does not stop at '*' (pointers make it common):
// the '*' is looked for right after each '/' that can precede it (one in
// code, one that closed a comment, one that ended the previous block),
// which are the only places it opens anything.
inline void OpenBlockComment(LineCounter* k) {
    k->flags = (k->flags | IN_BLOCK_COMMENT) & ~LETTER_SEEN;
    k->prevEndedLine = false;
}

}  // namespace

void CounterInit(LineCounter* counter) {
    *counter = LineCounter{0, 0, false, 0, 0, 0, nullptr, nullptr};
}

// Each pass of the loop scans for the next byte that matters in the current
// state and handles it. Bytes skipped by a scan are neither line breaks nor
// bytes that open or close anything, and letters are skipped only once they
// can change no flag, so skipping them changes nothing but `prev`, which is
// read back from the buffer. The code state skips '*' too (see
// OpenBlockComment).
//
// Inside a block comment a letter marks the line as a comment line at the
// next byte of the comment; that byte always exists before the line can end,
// so the mark is made at once.
void CounterFeed(LineCounter* k, const uint8_t* bytes, size_t length) {
    const uint8_t* p = bytes;
    const uint8_t* end = bytes + length;
    if (length > 0 && (k->flags & LEXICAL_MASK) == 0 && k->prev == '/' && bytes[0] == '*') {
        OpenBlockComment(k);
        p++;
    }
    while (p < end) {
        uint16_t state = k->flags & LEXICAL_MASK;
        StopSet set;
        if (state == 0) {
            set = {'/', '"', '\n', !(k->flags & LINE_HAS_CODE)};
        } else if (state == IN_STRING) {
            set = {'"', '\n', '\n', !(k->flags & LINE_HAS_CODE)};
        } else if (state == IN_LINE_COMMENT) {
            set = {'\n', '\n', '\n', !(k->flags & LETTER_SEEN)};
        } else {
            set = {'/', '\n', '\n', !(k->flags & LINE_HAS_COMMENT)};
        }
        const uint8_t* q = Scan(p, end, set);
        if (q != p) k->prevEndedLine = false;
        if (q == end) break;
        uint8_t c = *q;
        uint8_t prev = q == bytes ? k->prev : q[-1];
        p = q + 1;
        if (IsLineBreak(c)) {
            if (state == IN_BLOCK_COMMENT && (k->flags & LETTER_SEEN)) k->flags |= LINE_HAS_COMMENT;
            HandleLineBreak(k, c, prev);
            continue;
        }
        k->prevEndedLine = false;
        switch (state) {
        case 0:
            if (c == '/') {
                if (prev == '/') {
                    k->flags = (k->flags | IN_LINE_COMMENT) & ~LETTER_SEEN;
                } else if (p < end && *p == '*') {
                    OpenBlockComment(k);
                    p++;
                }
            } else if (c == '"') {
                if (prev != '\'') k->flags |= IN_STRING;
            } else {
                HandleLetter(k);
            }
            break;
        case IN_STRING:
            if (c == '"') {
                if (prev != '\\') k->flags &= ~IN_STRING;
            } else {
                HandleLetter(k);
            }
            break;
        case IN_LINE_COMMENT:
            HandleLetter(k);
            break;
        default:  // IN_BLOCK_COMMENT
            if (k->flags & LETTER_SEEN) k->flags |= LINE_HAS_COMMENT;
            if (c == '/') {
                if (prev == '*') {
                    k->flags &= ~IN_BLOCK_COMMENT;
                    if (p < end && *p == '*') {  // "*/*" closes a comment and opens the next
                        OpenBlockComment(k);
                        p++;
                    }
                }
            } else {
                HandleLetter(k);
                k->flags |= LINE_HAS_COMMENT;
            }
            break;
        }
    }
    if (length > 0) k->prev = end[-1];
}

float StatsRatio(uint64_t comml, uint64_t lloc) {
    return lloc == 0 ? 0.0f : static_cast<float>(static_cast<double>(comml) / lloc);
}

void StatsFromCounter(FileStats* stats, const LineCounter& counter, uint64_t size) {
    stats->size = size;
    stats->loc = counter.loc;
    stats->lloc = counter.lloc;
    stats->comml = counter.comml;
    stats->ratio = StatsRatio(counter.comml, counter.lloc);
}

void CountBytes(FileStats* stats, const uint8_t* bytes, size_t length) {
    LineCounter counter;
    CounterInit(&counter);
    CounterFeed(&counter, bytes, length);
    StatsFromCounter(stats, counter, length);
}

int8_t CountFile(FileStats* stats, char* path) {
    LineCounter counter;
    CounterInit(&counter);
    return CountFileWith(stats, path, &counter, nullptr);
}

int8_t CountFileWith(FileStats* stats, char* path, LineCounter* counter, const BlockFeed& feed) {
    if (stats == nullptr || path == nullptr) return COUNT_BAD_ARGUMENT;
    *stats = FileStats{0, 0, 0, 0, path, 0.0f};
    // O_NONBLOCK keeps a FIFO from blocking the open; it changes nothing for
    // regular files.
    int fd = open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return COUNT_OPEN_FAILED;
    // What was opened is checked, not what the path named a moment before:
    // a file swapped for a link to a device in between is still refused.
    struct stat st;
    int refused = CheckReadableFile(fd, &st);
    if (refused != 0) {
        close(fd);
        errno = refused;
        if (refused == ERROR_NOT_REGULAR) return COUNT_NOT_REGULAR;
        if (refused == ERROR_PSEUDO_FILE) return COUNT_PSEUDO_FILE;
        return COUNT_READ_FAILED;
    }
    // A file of one block is read in one call: read-ahead cannot help it.
    const uint64_t expected = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
#if defined(POSIX_FADV_SEQUENTIAL)
    if (expected > kReadBlock) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    alignas(64) uint8_t block[kReadBlock];
    uint64_t size = 0;
    for (;;) {
        ssize_t got = read(fd, block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            close(fd);
            errno = saved;
            return COUNT_READ_FAILED;  // the counts stay zero: they are not the file's
        }
        if (got == 0) break;
        size += static_cast<uint64_t>(got);
        CounterFeed(counter, block, static_cast<size_t>(got));
        if (feed) feed(block, static_cast<size_t>(got));
        // A short read that brings the file to the size it had when opened
        // is its end: asking again would only return nothing. A file that
        // grew meanwhile is read on, to the end the next read finds.
        if (static_cast<size_t>(got) < sizeof block && size == expected) break;
    }
    close(fd);
    StatsFromCounter(stats, *counter, size);
    return COUNT_OK;
}
