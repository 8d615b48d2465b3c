/*
 * Polls every 10 ms for a shown message box, records its text, then clicks its default button, or
 * accepts the box when it has none.
 */
#include "messageboxwatch.h"

#include <QMessageBox>
#include <QPushButton>

#include "testutil.h"

MessageBoxWatch::MessageBoxWatch()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QMessageBox *box = shownMessageBox();
        if (!box)
            return;
        m_texts.append(box->text());
        if (QPushButton *button = box->defaultButton())
            button->click();
        else
            box->accept();
    });
    m_timer.start(10);
}
