// Holds each open of a file in a folder until the test's action for it has
// run: a way to change files at an exact point of an operation, between the
// step that opens a file and the next. Needs the right to watch opens (a test
// run as root); where it is refused, isValid() is false and the test skips.
#pragma once

#include <functional>
#include <string>
#include <thread>

#include <QString>

class OpenGate
{
public:
    // Whether the opens of folders (`folder` itself and those in it) are held too.
    enum class Folders { Passed, Held };

    // `beforeOpen` gets the path of each file about to be opened in `folder`.
    // It must not open a file in that folder itself: that open would wait on
    // its own answer.
    OpenGate(const QString &folder, std::function<void(const std::string &path)> beforeOpen,
             Folders folders = Folders::Passed);
    ~OpenGate();
    OpenGate(const OpenGate &) = delete;
    OpenGate &operator=(const OpenGate &) = delete;

    bool isValid() const { return m_thread.joinable(); }

private:
    void serve();

    std::function<void(const std::string &)> m_beforeOpen;
    int m_watch = -1;
    int m_stop[2] = { -1, -1 };
    std::thread m_thread;
};
