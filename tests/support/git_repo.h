// Small git repositories made by the tests with the git command: commits
// with fixed dates and authors, no hooks, no filters.
#ifndef QUORVEL_TESTS_GIT_REPO_H
#define QUORVEL_TESTS_GIT_REPO_H

#include <string>

// Runs `git ARGS` in `dir` with a fixed identity, the system's and user's
// configuration ignored and end-of-line conversion off, with `env` (shell
// assignments) before it. Returns its output; a failure fails the test
// that called it.
std::string Git(const std::string& dir, const std::string& args, const std::string& env = "");

// Stages everything in `dir` and commits it with `message`, dated `day`
// days after 2022-01-01 (UTC). Returns the commit's id.
std::string CommitAll(const std::string& dir, const std::string& message, int day);

// `text` quoted for the shell.
std::string ShellQuote(const std::string& text);

#endif
