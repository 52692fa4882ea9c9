/*
 * Compares measured functions with their limits and writes those above as warnings in one of four
 * text forms. ListFunctionWarnings makes the list, in the order of the rows it is given, and
 * WriteWarnings has the chosen form built whole in memory before writing it. The forms share their
 * wording, rule ids, shortened paths and fingerprints through the small helpers, so a change in
 * one of those shows in several outputs. Names and paths from the project pass through Shown, or
 * through an encoding of their own, before they reach the text.
 */
#include "report/warning_report.h"

#include <cinttypes>

#include "functions/function_name.h"
#include "model/display_name.h"
#include "quorvel_version.h"
#include "report/json_string.h"

namespace {

// What each metric's rule says in SARIF: its name, a short and a full
// description.
struct RuleText {
    uint8_t key;
    const char* name;
    const char* brief;
    const char* full;
};

// The SARIF form lists these in this order and points each result at its rule by position, so the
// order may change but a metric that is checked needs an entry here.
const RuleText kRules[] = {
    {FUNCTION_BY_CCN, "CyclomaticComplexity", "Function too complex (CCN)",
     "The function's cyclomatic complexity (1 + each if, for, while, case, catch, &&, || and ?) is above the limit."},
    {FUNCTION_BY_COGC, "CognitiveComplexity", "Function too hard to follow (CogC)",
     "The function's cognitive complexity (each if, else, ?:, switch, loop, catch, goto and run of like && or ||, "
     "nested ones weighing more) is above the limit."},
    {FUNCTION_BY_LENGTH, "FunctionLength", "Function too long",
     "The function's lines, from its head's first line to its closing brace, are above the limit."},
    {FUNCTION_BY_DEPTH, "NestingDepth", "Function nested too deep",
     "The deepest nesting of braces in the function's body is above the limit."},
    {FUNCTION_BY_PARAMS, "ParameterCount", "Too many parameters", "The function's parameters are above the limit."},
};

// For example "quorvel/ccn". The id also goes into the fingerprint, so changing it changes the
// identity of every warning.
std::string RuleId(uint8_t key) { return std::string("quorvel/") + CheckWord(key); }

// A name or path as every form shows it: valid UTF-8 (a byte outside it as
// \xNN, as the desktop program shows it), no control character.
std::string Shown(const std::string& bytes) { return Printable(DisplayName(bytes.c_str()).c_str()); }

// The measure and the limit as a warning words them:
// "has complexity 23 (limit 15; was 14)".
std::string MeasureText(const FunctionWarning& w) {
    char measure[96];
    // For parameters the check's `form` is itself a printf format that places the number; for the
    // other metrics it is plain words with the number after them. A new parameter wording must
    // therefore keep exactly one unsigned conversion.
    if (w.check.key == FUNCTION_BY_PARAMS) {
        snprintf(measure, sizeof measure, w.check.form, w.value);
    } else {
        snprintf(measure, sizeof measure, "%s %u", w.check.form, w.value);
    }
    // `why` is added only when there is one: "(limit 15)" without it, "(limit 15; was 14)" with
    // it.
    return std::string(measure) + " (limit " + UnsignedText(w.check.limit) + (w.why.empty() ? "" : "; " + w.why) + ")";
}

// The message of a warning: "'parse' has complexity 23 (limit 15)".
std::string Message(const FunctionWarning& w) { return "'" + Shown(w.name) + "' " + MeasureText(w); }

std::string Json(const std::string& text) { return "\"" + JsonEscape(text.c_str(), JSON_BYTES_ESCAPED) + "\""; }

// Goes character by character, so the ampersand of an entity just written is not escaped again.
// Control characters have to be gone before, since XML 1.0 forbids most of them even when escaped;
// callers use Shown for that.
std::string Xml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// A relative path as a URI reference: every byte but the unreserved ones
// and '/' percent-encoded; an absolute path as a file: URI.
std::string UriOf(const std::string& path) {
    // The loop takes bytes as unsigned, so that a byte from 0x80 up gives a table index from 8 to
    // 15 and not a negative one.
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// What identifies a warning whatever moves above it: its rule, its file
// and its function's name (FNV-1a, 64 bits, as hex).
std::string Fingerprint(const FunctionWarning& w, const std::string& path) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    // The zero bytes keep the parts apart, so "ab" then "c" does not hash like "a" then "bc". Line
    // and value are left out, so a function that moves or grows keeps its fingerprint. The callers
    // pass the shortened path, which makes it independent of where the project folder lies.
    const std::string key = RuleId(w.check.key) + '\0' + path + '\0' + w.name;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    // Sixteen digits, padded with zeros, and the ending null.
    char text[17];
    snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

std::string Gcc(const std::vector<FunctionWarning>& warnings, const std::string& folder) {
    std::string text;
    for (const FunctionWarning& w : warnings) {
        // One line a warning, such as "src/a.c:12: warning: 'parse' has complexity 23 (limit 15)".
        // Without warnings the text is empty.
        text += Shown(WarningPath(w.path, folder)) + ":" + UnsignedText(w.line) + ": warning: " + Message(w) +
                "\n";
    }
    return text;
}

std::string Sarif(const std::vector<FunctionWarning>& warnings, const std::string& folder) {
    std::string text = "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n"
                       "  \"runs\": [\n    {\n      \"tool\": {\n        \"driver\": {\n"
                       "          \"name\": \"quorvel\",\n          \"version\": " +
                       Json(QUORVEL_VERSION) + ",\n          \"rules\": [";
    // Every rule is listed, whether or not a warning uses it, so the positions do not depend on
    // the results.
    for (size_t r = 0; r < sizeof kRules / sizeof kRules[0]; ++r) {
        const RuleText& rule = kRules[r];
        text += std::string(r == 0 ? "\n" : ",\n") + "            {\"id\": " + Json(RuleId(rule.key)) +
                ", \"name\": " + Json(rule.name) + ", \"shortDescription\": {\"text\": " + Json(rule.brief) +
                "}, \"fullDescription\": {\"text\": " + Json(rule.full) + "}, \"help\": {\"text\": " +
                Json(std::string(rule.full) + " Split the function, or mark it with a comment holding "
                                              "\"quorvel: allow\".") +
                "}, \"defaultConfiguration\": {\"level\": \"warning\"}}";
    }
    text += "\n          ]\n        }\n      },\n      \"results\": [";
    for (size_t i = 0; i < warnings.size(); ++i) {
        const FunctionWarning& w = warnings[i];
        const std::string path = WarningPath(w.path, folder);
        // Finds the position of the warning's rule in kRules for "ruleIndex". The search stops at
        // the last entry at the latest, so the index stays inside the list.
        size_t rule = 0;
        while (rule + 1 < sizeof kRules / sizeof kRules[0] && kRules[rule].key != w.check.key) ++rule;
        // The raw path is encoded, not its shown form, so that the URI still leads to the file
        // whose name holds unusual bytes.
        std::string location = "{\"uri\": " + Json(UriOf(path));
        // Only a relative path is tied to the source root; a file: URI stands by itself.
        if (path.empty() || path[0] != '/') location += ", \"uriBaseId\": \"%SRCROOT%\"";
        location += "}";
        text += std::string(i == 0 ? "\n" : ",\n") + "        {\"ruleId\": " + Json(RuleId(w.check.key)) +
                ", \"ruleIndex\": " + UnsignedText(rule) + ", \"level\": \"warning\", \"message\": {\"text\": " +
                Json(Message(w)) + "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": " + location +
                ", \"region\": {\"startLine\": " + UnsignedText(w.line) + ", \"endLine\": " +
                UnsignedText(std::max(w.end, w.line)) + "}}}], \"partialFingerprints\": {\"quorvelFunction/v1\": " +
                Json(Fingerprint(w, path)) + "}}";
    }
    text += warnings.empty() ? "]\n    }\n  ]\n}\n" : "\n      ]\n    }\n  ]\n}\n";
    return text;
}

std::string Checkstyle(const std::vector<FunctionWarning>& warnings, const std::string& folder) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<checkstyle version=\"4.3\">\n";
    // The path of the file element now being filled. A new element starts when the path changes,
    // so only neighbouring warnings are grouped: a list not ordered by file gives the same file
    // several elements.
    std::string open;
    for (const FunctionWarning& w : warnings) {
        const std::string path = WarningPath(w.path, folder);
        if (path != open) {
            if (!open.empty()) text += "</file>\n";
            text += "<file name=\"" + Xml(Shown(path)) + "\">\n";
            open = path;
        }
        text += "<error line=\"" + UnsignedText(w.line) + "\" severity=\"warning\" message=\"" + Xml(Message(w)) +
                "\" source=\"quorvel.complexity." + CheckWord(w.check.key) + "\"/>\n";
    }
    if (!open.empty()) text += "</file>\n";
    return text + "</checkstyle>\n";
}

std::string CodeClimate(const std::vector<FunctionWarning>& warnings, const std::string& folder) {
    std::string text = "[";
    for (size_t i = 0; i < warnings.size(); ++i) {
        const FunctionWarning& w = warnings[i];
        std::string path = WarningPath(w.path, folder);
        // Major from twice the limit on: with a limit of 15, a value of 30 is major and 29 minor.
        // The product is taken in 64 bits so that a very large limit cannot wrap round to a small
        // one.
        const bool major = w.value >= 2 * static_cast<uint64_t>(w.check.limit);
        text += std::string(i == 0 ? "\n" : ",\n") + "  {\"type\": \"issue\", \"check_name\": " +
                Json(RuleId(w.check.key)) + ", \"description\": " + Json(Message(w)) +
                ", \"categories\": [\"Complexity\"], \"severity\": \"" + (major ? "major" : "minor") +
                "\", \"fingerprint\": " + Json(Fingerprint(w, path)) + ", \"location\": {\"path\": " +
                Json(Shown(path)) + ", \"lines\": {\"begin\": " + UnsignedText(w.line) + ", \"end\": " +
                UnsignedText(std::max(w.end, w.line)) + "}}}";
    }
    return text + (warnings.empty() ? "]\n" : "\n]\n");
}

}  // namespace

std::vector<FunctionWarning> ListFunctionWarnings(ProjectTree* tree, const FunctionRows& rows,
                                                  const FunctionLimits& limits) {
    std::vector<FunctionWarning> warnings;
    std::string scratch;
    // The checks are made once for all functions, and a function above several limits gives a
    // warning for each.
    const std::vector<FunctionCheck> checks = FunctionChecks(limits);
    for (const FunctionRow& row : rows.rows) {
        const FunctionFileRef& file = rows.files[row.file];
        const FunctionMetrics& f = file.functions->functions[row.index];
        for (const FunctionCheck& check : checks) {
            const uint32_t value = FunctionKeyValue(f, check.key);
            // A limit of 0 turns the check off, and a value equal to the limit passes: with 15,
            // the first to warn is 16. A function that allows this metric is skipped for it alone.
            if (check.limit == 0 || value <= check.limit || FunctionAllows(f, check.key)) continue;
            const char* path = TreePathAt(tree, file.entry, &scratch);
            warnings.push_back({path ? path : "", FunctionName(*file.functions, f), f.line, f.end, check, value, ""});
        }
    }
    return warnings;
}

const char* CheckWord(uint8_t key) {
    switch (key) {
    case FUNCTION_BY_CCN: return "ccn";
    case FUNCTION_BY_LENGTH: return "length";
    case FUNCTION_BY_DEPTH: return "depth";
    case FUNCTION_BY_PARAMS: return "params";
    // Any key without a case gets this word, so a new metric needs its own case to be told apart
    // in rule ids.
    default: return "cogc";
    }
}

std::string WarningPath(const std::string& path, const std::string& folder) {
    // Both cases need their own branch: with an empty folder the test below would cut the leading
    // slash off an absolute path, and with "/" it would look for a second slash after the first.
    if (folder.empty() || folder == "/") return folder == "/" && path.size() > 1 && path[0] == '/' ? path.substr(1) : path;
    // The slash after the folder must match too: with folder "/src", "/src/a.c" becomes "a.c" but
    // "/srcs/a.c" stays whole. The folder is expected without a slash at its end, else nothing is
    // cut.
    if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/') {
        return path.substr(folder.size() + 1);
    }
    return path;
}

bool WriteWarnings(const std::vector<FunctionWarning>& warnings, uint8_t format, const std::string& folder,
                   FILE* out) {
    // A format that is none of the three named here gets the plain compiler-style lines.
    const std::string text = format == WARN_SARIF        ? Sarif(warnings, folder)
                             : format == WARN_CHECKSTYLE ? Checkstyle(warnings, folder)
                             : format == WARN_CODECLIMATE ? CodeClimate(warnings, folder)
                                                          : Gcc(warnings, folder);
    // An empty text counts as written, since zero bytes were asked for and zero written.
    return fwrite(text.data(), 1, text.size(), out) == text.size() && fflush(out) == 0;
}
