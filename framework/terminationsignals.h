// Lets SIGINT and SIGTERM end the application through its normal quit path,
// so that the work done at quitting (saving settings) still happens.
#pragma once

class QCoreApplication;

// Call once the event loop runs: only the loop takes the signals up. Until
// then they keep their default action and end the process at once, so that
// a start-up that never reaches the loop can still be ended.
void quitOnTerminationSignals(QCoreApplication *app);
