/*
 * Builds the argument list that opens a file at a line, from settings read from the environment
 * beforehand. The user's own template comes first; otherwise the visual and then the plain editor
 * are matched by program name, and each known family gets its own way of writing the line. An
 * empty list means that no setting could be used.
 */
#include "startup/editor_command.h"

#include <cstdlib>
#include <sstream>

namespace {

// The words of `text` split at blanks.
std::vector<std::string> Words(const std::string& text) {
    // Runs of blanks count as one and quotes mean nothing; a blank setting gives no words and so
    // counts as unset.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// `word` with %f and %l put in (%% is a '%').
std::string Filled(const std::string& word, const std::string& path, const std::string& line) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 1 < word.size()) {
            const char what = word[++i];
            out += what == 'f' ? path : what == 'l' ? line : std::string(1, what);
        } else {
            out += word[i];
        }
    }
    return out;
}

// The program's name without its folders.
std::string BaseName(const std::string& program) {
    const size_t slash = program.rfind('/');
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

}  // namespace

EditorSettings EditorSettingsFromEnvironment() {
    EditorSettings settings;
    const char* own = getenv("QUORVEL_EDITOR");
    const char* visual = getenv("VISUAL");
    const char* editor = getenv("EDITOR");
    settings.quorvelEditor = own != nullptr ? own : "";
    settings.visual = visual != nullptr ? visual : "";
    settings.editor = editor != nullptr ? editor : "";
    return settings;
}

std::vector<std::string> EditorCommand(const EditorSettings& settings, const std::string& path, uint32_t line) {
    const std::string at = std::to_string(line == 0 ? 1 : line);
    std::vector<std::string> own = Words(settings.quorvelEditor);
    if (!own.empty()) {
        bool namesFile = false;
        for (std::string& word : own) {
            namesFile = namesFile || word.find("%f") != std::string::npos;
            word = Filled(word, path, at);
        }
        if (!namesFile) own.push_back(path);
        return own;
    }
    for (const std::string* chosen : {&settings.visual, &settings.editor}) {
        std::vector<std::string> words = Words(*chosen);
        if (words.empty()) continue;
        const std::string name = BaseName(words.front());
        std::vector<std::string> tail;
        if (name == "code" || name == "codium" || name == "code-oss") {
            tail = {"--goto", path + ":" + at};
        } else if (name == "subl" || name == "sublime_text") {
            tail = {path + ":" + at};
        } else if (name == "gedit" || name == "kate" || name == "kwrite" || name == "geany" || name == "emacs" ||
                   name == "emacsclient" || name == "gvim" || name == "mousepad" || name == "pluma" ||
                   name == "xed") {
            tail = name == "kate" || name == "kwrite" ? std::vector<std::string>{"--line", at, path}
                                                      : std::vector<std::string>{"+" + at, path};
        } else if (name == "vim" || name == "nvim" || name == "vi" || name == "nano" || name == "micro" ||
                   name == "kak" || name == "hx") {
            // A terminal editor needs a terminal of its own.
            words.insert(words.begin(), {"x-terminal-emulator", "-e"});
            tail = name == "hx" ? std::vector<std::string>{path + ":" + at} : std::vector<std::string>{"+" + at, path};
        } else {
            // An unknown $VISUAL does not end the search: $EDITOR is still tried.
            continue;
        }
        words.insert(words.end(), tail.begin(), tail.end());
        return words;
    }
    return {};
}
