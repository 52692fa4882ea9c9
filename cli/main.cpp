// quorvel-cli: counts source files and folders from the command line and
// prints the project as the GUI list shows it.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "addfiles/clean_path.h"
#include "addfiles/ctr_dir_traverser_array.h"
#include "cli/cli_options.h"
#include "cli/report.h"
#include "model/count_batch.h"
#include "model/project_tree.h"
#include "model/readable_file.h"
#include "model/tree_sort.h"
#include "projectfile/project_file.h"
#include "quorvel_version.h"

namespace {

using Clock = std::chrono::steady_clock;

// Progress on a terminal: one line on stderr, rewritten in place, shown
// only once the work has taken more than a moment.
class Progress {
public:
    Progress() : m_enabled(isatty(STDERR_FILENO) != 0), m_start(Clock::now()), m_last(m_start) {}

    void Show(const char* what, size_t files, const std::string& path) {
        if (!m_enabled) return;
        Clock::time_point now = Clock::now();
        if (now - m_start < std::chrono::milliseconds(500) || now - m_last < std::chrono::milliseconds(100)) {
            return;
        }
        m_last = now;
        std::string shown = Printable(path.c_str());
        if (shown.size() > 50) shown = "..." + shown.substr(shown.size() - 47);
        fprintf(stderr, "\r\033[K%s %zu files %s", what, files, shown.c_str());
        m_shown = true;
    }

    void Clear() {
        if (m_shown) fprintf(stderr, "\r\033[K");
        m_shown = false;
    }

private:
    bool m_enabled;             // stderr is a terminal
    bool m_shown = false;       // a progress line is on the screen
    Clock::time_point m_start;  // when the work began
    Clock::time_point m_last;   // when the line was last rewritten
};

void Complain(Progress* progress, const std::string& what, const std::string& path, int error) {
    progress->Clear();
    fprintf(stderr, "quorvel-cli: %s '%s': %s\n", what.c_str(), Printable(path.c_str()).c_str(),
            ErrorText(error));
}

unsigned Threads() {
    unsigned threads = std::thread::hardware_concurrency();
    return threads == 0 ? 1 : threads;
}

// An interrupted save leaves no temporary file behind; then the signal
// ends the program as it would have.
void OnFatalSignal(int signal) {
    RemoveUnfinishedSave();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The files named by the arguments, in order: a folder gives the files of
// its walk that match the masks, a file itself. False when any argument, or
// any folder below one, could not be read.
bool CollectFiles(const CliOptions& options, Progress* progress, std::vector<std::string>* files) {
    bool ok = true;
    std::string cwd;
    for (const std::string& arg : options.paths) {
        if (arg.empty()) {
            Complain(progress, "cannot read", arg, ENOENT);
            ok = false;
            continue;
        }
        if (arg[0] != '/' && cwd.empty()) {
            cwd = WorkingDirectory();
            if (cwd.empty()) {
                Complain(progress, "cannot resolve", arg, errno);
                ok = false;
                continue;
            }
        }
        std::string path = CleanPath(arg, cwd);
        struct stat st;
        if (stat(path.c_str(), &st) != 0) {
            Complain(progress, "cannot read", path, errno);
            ok = false;
        } else if (S_ISDIR(st.st_mode)) {
            auto accept = [&](const std::string& file) {
                files->push_back(file);
                if ((files->size() & 255) == 0) progress->Show("found", files->size(), file);
            };
            auto unreadable = [&](const std::string& dir, int error) {
                Complain(progress, "cannot read folder", dir, error);
                ok = false;
            };
            TraverseDirectory(path, options.masks, accept, unreadable);
        } else {
            files->push_back(path);
        }
    }
    return ok;
}

// Counts the files, several at a time, and inserts them in their order, so
// the project is the one counting them one after another would build.
bool AddFiles(const std::vector<std::string>& files, Progress* progress, ProjectTree* tree) {
    std::vector<CountOutcome> outcomes;
    std::atomic<size_t> done{0};
    std::thread counting([&]() { CountBatch(files, Threads(), &outcomes, &done); });
    for (size_t n; (n = done.load()) < files.size();) {
        progress->Show("counted", n, files[n < files.size() ? n : 0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    counting.join();
    bool ok = true;
    for (size_t i = 0; i < files.size(); ++i) {
        const CountOutcome& out = outcomes[i];
        if (out.result != COUNT_OK) {
            Complain(progress, "cannot count", files[i], out.error);
            ok = false;
            continue;
        }
        FileStats record = out.stats;
        record.path = strdup(files[i].c_str());
        if (record.path == nullptr || TreeInsert(tree, &record) != TREE_OK) {
            Complain(progress, "cannot add", files[i], ENOMEM);
            ok = false;
        }
    }
    progress->Clear();
    return ok;
}

// Counts every file of the project again; a file that cannot be read now
// keeps zero counts and is named on stderr. False when any could not.
bool UpdateProject(Progress* progress, ProjectTree* tree) {
    bool ok = true;
    RecountTree(tree, Threads(), [&](const char* path, const CountOutcome& outcome) {
        Complain(progress, "cannot count", path, outcome.error);
        ok = false;
    });
    return ok;
}

// Loads the project named by --open. False, after one line on stderr, when
// it could not be read completely.
bool OpenProject(const std::string& file, ProjectTree* tree) {
    LoadOutcome loaded = LoadProjectFile(tree, file.c_str());
    std::string shown = Printable(file.c_str());
    const char* files = loaded.files == 1 ? "file" : "files";
    switch (loaded.status) {
    case LOAD_COMPLETE:
        return true;
    case LOAD_OPEN_FAILED:
        fprintf(stderr, "quorvel-cli: cannot open project '%s': %s\n", shown.c_str(), ErrorText(loaded.error));
        return false;
    case LOAD_READ_FAILED:
        fprintf(stderr, "quorvel-cli: cannot read project '%s': %s; %u %s loaded\n", shown.c_str(),
                ErrorText(loaded.error), loaded.files, files);
        return false;
    case LOAD_REJECTED:
        fprintf(stderr, "quorvel-cli: project '%s' is damaged at byte %llu; %u %s loaded\n", shown.c_str(),
                static_cast<unsigned long long>(loaded.offset), loaded.files, files);
        return false;
    case LOAD_INCOMPLETE:
        fprintf(stderr, "quorvel-cli: project '%s' ends before its last entry is closed; %u %s loaded\n",
                shown.c_str(), loaded.files, files);
        return false;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CliOptions options;
    std::string error;
    if (!ParseCliOptions(argc, argv, &options, &error)) {
        fprintf(stderr, "quorvel-cli: %s\n%s", error.c_str(), CliUsage());
        return 2;
    }
    if (options.help) {
        fputs(CliUsage(), stdout);
        return 0;
    }
    if (options.version) {
        printf("%s\n", QUORVEL_VERSION);
        return 0;
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnFatalSignal);
    Progress progress;
    ProjectTree tree;
    const bool openedWhole = options.openFile.empty() || OpenProject(options.openFile, &tree);
    bool ok = openedWhole;
    std::vector<std::string> files;
    ok = CollectFiles(options, &progress, &files) && ok;
    ok = AddFiles(files, &progress, &tree) && ok;
    if (options.update) ok = UpdateProject(&progress, &tree) && ok;
    TreeSort(&tree, options.order, options.key);
    if (!options.saveFile.empty() && !openedWhole) {
        // Saving what was loaded of a damaged file would lose the rest of
        // it, perhaps over the file itself.
        fprintf(stderr, "quorvel-cli: not saving '%s': project '%s' was not read completely\n",
                Printable(options.saveFile.c_str()).c_str(), Printable(options.openFile.c_str()).c_str());
    } else if (!options.saveFile.empty()) {
        int error = WriteProjectFile(&tree, options.saveFile.c_str());
        if (error != 0) {
            fprintf(stderr, "quorvel-cli: cannot save project '%s': %s\n",
                    Printable(options.saveFile.c_str()).c_str(), ErrorText(error));
            ok = false;
        }
    }
    if (!WriteReport(&tree, options.format, stdout, isatty(STDOUT_FILENO) != 0)) {
        fprintf(stderr, "quorvel-cli: cannot write the report: %s\n", strerror(errno));
        return 1;
    }
    return ok ? 0 : 1;
}
