// A command of the main window that lets events run while it works (an
// Add, an Update, a long Open): counted for as long as it lives, so that a
// session's end waits for it.
#ifndef QUORVEL_GUI_COMMON_RUNNING_COMMAND_H
#define QUORVEL_GUI_COMMON_RUNNING_COMMAND_H

class RunningCommand {
public:
    explicit RunningCommand(int* running) : m_running(running) { ++*m_running; }
    ~RunningCommand() { --*m_running; }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

private:
    int* m_running;  // the project's count (ProjectSession::running)
};

#endif
