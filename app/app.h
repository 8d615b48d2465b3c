// The application object: opens the preferences and the main window when the
// event loop starts and writes the preferences when the application quits.
// No exception ever crosses Qt's event loop: notify() hands it to the
// unhandled-exception routine and the program goes on.
#pragma once

#include <QApplication>

class App : public QApplication
{
    Q_OBJECT

public:
    App(int &argc, char **argv);

    // The registered application object; nullptr when there is none or it is not an App.
    static App *instance();

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs the event loop: Open once at its start, Close once when the
    // application has quit. Answers the loop's exit code.
    int RuntimeRun();

    void Event_Open();
    void Event_Close();
};
