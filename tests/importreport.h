// Answering the modal import report from a test: the report runs its own
// event loop, so the test acts on it from a timer while it is up.
#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>

#include "windows/installationstatus.h"

// Once an import report is up, runs `answer` on it, once. The watch ends
// with the returned timer.
inline std::unique_ptr<QTimer> whenReportShows(std::function<void(InstallationStatus &)> answer)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QObject::connect(timer.get(), &QTimer::timeout, [watch = timer.get(), answer = std::move(answer)] {
        auto *report = qobject_cast<InstallationStatus *>(QApplication::activeModalWidget());
        if (!report || !report->isVisible())
            return;
        watch->stop();
        answer(*report);
    });
    timer->start();
    return timer;
}
