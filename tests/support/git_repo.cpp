/*
 * Drives git through the shell and reports a failed command to the running test along with what it
 * printed. CommitAll stages, commits and then asks for HEAD, each through Git, so the id it
 * returns is that of the commit just made.
 */
#include "tests/support/git_repo.h"

#include <cstdio>
#include <gtest/gtest.h>

std::string ShellQuote(const std::string& text) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds \' and opens
    // it again: it's becomes 'it'\''s'.
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Git(const std::string& dir, const std::string& args, const std::string& env) {
    const std::string command = "cd " + ShellQuote(dir) +
                                " && " + env + " GIT_CONFIG_NOSYSTEM=1 HOME=/nonexistent GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t "
                                "GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t git -c core.autocrlf=false "
                                "-c init.defaultBranch=main -c protocol.file.allow=always " +
                                args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, pipe)) > 0) out.append(block, got);
    const int status = pclose(pipe);
    if (status != 0) ADD_FAILURE() << command << "\n" << out;
    return out;
}

std::string CommitAll(const std::string& dir, const std::string& message, int day) {
    Git(dir, "add -A");
    // Seconds since 1970 in UTC: day 1 gives 1640995200 + 86400 = 1641081600.
    const std::string date = std::to_string(1640995200 + 86400LL * day) + " +0000";
    Git(dir, "commit -q --allow-empty -m " + ShellQuote(message),
        "GIT_AUTHOR_DATE=" + ShellQuote(date) + " GIT_COMMITTER_DATE=" + ShellQuote(date));
    std::string id = Git(dir, "rev-parse HEAD");
    while (!id.empty() && id.back() == '\n') id.pop_back();
    return id;
}
