// Answering the modal import report from a test, through ModalAnswers.
#pragma once

#include <functional>

#include "modalanswers.h"
#include "windows/installationstatus.h"

// Runs `answer` on an import report; answers any other modal window as by
// default, so that the answer can wait for a report that may not come.
inline ModalAnswers::Answer onReport(std::function<void(InstallationStatus &)> answer)
{
    return [answer = std::move(answer)](QWidget *modal) {
        if (auto *report = qobject_cast<InstallationStatus *>(modal))
            answer(*report);
        else
            ModalAnswers::byDefault(modal);
    };
}
