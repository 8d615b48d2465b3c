/*
 * Answers where the editor's selection starts, falling back to the caret.
 */
#include "framework/celleditor.h"

int CellEditor::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}
