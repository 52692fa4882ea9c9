/*
 * Moves a project between its tree and a stream: saving asks the writer for one entry at a time
 * and writes it out, while loading empties the tree, feeds blocks of text to the reader and turns
 * its report into a LoadOutcome. The path versions add the opening, checking and replacing of
 * files around the stream versions. Each stream call runs in its own ProjectIoSession, whose mutex
 * is not recursive, so a thread already holding a session must not make one.
 */
#include "projectfile/project_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "model/readable_file.h"
#include "model/write_file.h"
#include "projectfile/item_record.h"
#include "projectfile/project_io_session.h"
#include "projectfile/project_reader.h"
#include "projectfile/project_writer.h"

namespace {

const size_t kFirstChunk = 256;
const size_t kLargestChunk = 1u << 24;  // far above any entry a path can make
const size_t kReadBlock = 128;

bool WriteAll(FILE* out, const char* text) {
    size_t n = strlen(text);
    return fwrite(text, 1, n, out) == n;
}

uint32_t CountFiles(const ProjectTree* tree) {
    uint32_t files = 0;
    for (uint32_t i = 0; i < TreeCount(tree); ++i) files += TreeTypeAt(tree, i) == NODE_FILE;
    return files;
}

}  // namespace

int WriteProjectStream(ProjectTree* tree, FILE* out) {
    if (tree == nullptr || out == nullptr) return EINVAL;
    ProjectIoSession session(tree);
    std::vector<char> chunk(kFirstChunk);
    int error = 0;
    for (;;) {
        int result = WriteNextEntry(chunk.data(), chunk.size());
        // The chunk doubles and the writer is called again: 256 bytes reach the limit of
        // 16,777,216 after 16 doublings, and an entry still too long then ends the save with
        // EOVERFLOW.
        if (result == WRITE_TOO_LONG && chunk.size() < kLargestChunk) {
            chunk.resize(chunk.size() * 2);
            continue;
        }
        if (result == WRITE_TOO_LONG) {
            error = EOVERFLOW;
            break;
        }
        if (result != WRITE_ENTRY) break;
        if (!WriteAll(out, chunk.data())) {
            error = errno != 0 ? errno : EIO;
            break;
        }
    }
    // Buffered bytes may fail to reach the file only at this flush, so skipping it could report a
    // short file as saved.
    if (error == 0 && fflush(out) != 0) error = errno;
    return error;
}

int WriteProjectFile(ProjectTree* tree, const char* path) {
    if (tree == nullptr || path == nullptr || *path == '\0') return EINVAL;
    return WriteFileWith(path, [tree](FILE* out) {
        int error = WriteProjectStream(tree, out);
        // The callback returns only a bool, so the reason is left in errno.
        errno = error;
        return error == 0;
    });
}

LoadOutcome LoadProjectStream(ProjectTree* tree, FILE* in, const LoadProgress& progress, uint64_t size) {
    LoadOutcome outcome{LOAD_COMPLETE, 0, 0, 0, 0, 0};
    ProjectIoSession session(tree);
    TreeClear(tree);
    char block[kReadBlock];
    uint64_t total = 0;
    bool rejected = false;
    for (;;) {
        size_t got = fread(block, 1, sizeof block, in);
        size_t accepted = 0;
        // Only the first block can hold the mark. Its 3 bytes are not fed but still count, so a
        // byte rejected after 5 accepted ones has offset 0 + 3 + 5 = 8.
        const size_t mark = total == 0 && SkipByteOrderMark(block, got) ? 3 : 0;
        if (got > mark && FeedProjectText(block + mark, got - mark, &accepted) != 0) {
            outcome.status = LOAD_REJECTED;
            outcome.offset = total + mark + accepted;
            rejected = true;
            break;
        }
        total += got;
        if (progress) progress(total, size);
        // A short block means the end or a read error, told apart by ferror below. A file of
        // exactly 256 bytes takes a third read, which returns 0 bytes and feeds nothing.
        if (got < sizeof block) break;
    }
    const ReadReport report = ProjectReadReport();
    // A refused string or number is known only once it has been read, so the offset moves back
    // from the rejected byte to the value's start.
    if (rejected && report.refused) outcome.offset = report.refusedAt;
    if (!rejected) {
        if (ferror(in)) {
            outcome.status = LOAD_READ_FAILED;
            outcome.error = errno != 0 ? errno : EIO;
        } else if (!report.blank && FinishProjectIo() != 0) {
            outcome.status = LOAD_INCOMPLETE;
        }
    }
    // A file that yields no entry is an empty project only when it is blank
    // or `{}`; anything else is some other file, not a project read short.
    const bool empty = !rejected && (report.blank || (outcome.status == LOAD_COMPLETE && report.emptyObject));
    // This replaces a rejected or incomplete status too, when no entry key was seen. The text
    // `[1]` parses to its end yet is no project, while `{}` stays complete.
    if (!report.sawEntry && !empty && outcome.status != LOAD_READ_FAILED) outcome.status = LOAD_NOT_PROJECT;
    outcome.skipped = report.skipped;
    outcome.firstSkipped = report.firstSkipped;
    outcome.files = CountFiles(tree);
    return outcome;
}

bool LoadedWhole(const LoadOutcome& outcome) { return outcome.status == LOAD_COMPLETE && outcome.skipped == 0; }

std::string SkippedText(const LoadOutcome& outcome) {
    if (outcome.skipped == 0) return std::string();
    char text[96];
    // The longest text is 77 characters, with a 10-digit count and a 20-digit offset, so it fits.
    snprintf(text, sizeof text, "%u %s could not be used (the first at byte %llu)", outcome.skipped,
             outcome.skipped == 1 ? "entry" : "entries", static_cast<unsigned long long>(outcome.firstSkipped));
    return text;
}

std::string LoadOutcomeText(const std::string& shown, const LoadOutcome& loaded) {
    std::string result = std::to_string(loaded.files) + (loaded.files == 1 ? " file loaded" : " files loaded");
    if (loaded.skipped > 0) result += ", " + SkippedText(loaded);
    const std::string project = "project '" + shown + "'";
    switch (loaded.status) {
    case LOAD_OPEN_FAILED: return "cannot open " + project + ": " + ErrorText(loaded.error);
    case LOAD_NOT_PROJECT: return "'" + shown + "' is not a Quorvel project";
    case LOAD_READ_FAILED: return "cannot read " + project + ": " + ErrorText(loaded.error) + "; " + result;
    case LOAD_REJECTED:
        return project + " is damaged at byte " + std::to_string(static_cast<unsigned long long>(loaded.offset)) + "; " +
               result;
    case LOAD_INCOMPLETE: return project + " ends before its last entry is closed; " + result;
    default: return loaded.skipped > 0 ? project + ": " + result : std::string();
    }
}

// The file is opened without blocking (a FIFO would wait for a writer) and
// what was opened is checked before the project is emptied: a folder, a
// device, a FIFO or a file of /proc is refused and the project stays.
LoadOutcome LoadProjectFile(ProjectTree* tree, const char* path, const LoadProgress& progress) {
    if (path == nullptr) return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, EINVAL, 0, 0};
    int fd = open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, errno, 0, 0};
    struct stat st;
    int refused = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : CheckReadableFile(fd);
    FILE* in = refused == 0 ? fdopen(fd, "rb") : nullptr;
    if (in == nullptr) {
        // The reason is saved before close, which may change errno.
        if (refused == 0) refused = errno;
        close(fd);
        return LoadOutcome{LOAD_OPEN_FAILED, 0, 0, refused, 0, 0};
    }
    LoadOutcome outcome = LoadProjectStream(tree, in, progress, static_cast<uint64_t>(st.st_size));
    // Closing the stream also closes fd, which fdopen handed over to it.
    fclose(in);
    return outcome;
}

bool IsProjectFileName(const std::string& path) {
    static const std::string kEnding = ".qvp";
    // The size test also keeps the subtraction from wrapping. For "a.qvp" the comparison starts at
    // 5 - 4 = 1; case matters, so "a.QVP" does not match.
    return path.size() > kEnding.size() && path.compare(path.size() - kEnding.size(), kEnding.size(), kEnding) == 0;
}
