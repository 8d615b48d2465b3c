// The editor a list opens on one cell: a one-line text field that tells
// where its selection starts.
#pragma once

#include <QLineEdit>

class CellEditor : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // The start of the selection, or the caret position when nothing is selected.
    int SelStart() const;
};
