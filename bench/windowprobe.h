// Measures the program's main window from inside the program, through its
// controls and menu entries by name, as a user reaches them: started with
// the program's own start-up, it waits for the main window's first paint and
// prints "painted" and the rows shown, then times reloads (the Reload
// Profiles entry) and changes of the search text, checking that each rebuilt
// the list, then clicks on the Name and Created headings, checking that each
// sorted it, and last prints the process's peak resident memory and quits.
//   velmora_bench_window [reloads [keystrokes [sorts]]]
#pragma once

#include <QObject>

class QWidget;

class WindowProbe : public QObject
{
public:
    WindowProbe(int reloads, int keystrokes, int sorts, QObject *parent);

private:
    // False when a control is missing or a step did not rebuild or sort the
    // list.
    bool measure(QWidget &window);

    int m_reloads;
    int m_keystrokes;
    int m_sorts;
};
