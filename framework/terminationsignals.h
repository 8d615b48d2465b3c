// Lets SIGINT and SIGTERM end the application through its normal quit path,
// so that the work done at quitting (saving settings) still happens.
#pragma once

class QCoreApplication;

void quitOnTerminationSignals(QCoreApplication *app);
