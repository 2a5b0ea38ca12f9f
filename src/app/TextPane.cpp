/*
 * Upper-cases text on every way it can enter the pane before QPlainTextEdit handles it. Key
 * presses and input-method commits are rebuilt as copies carrying upper-cased text, and pasted or
 * dropped data goes through insertUserText as plain text. Events whose text is already upper case
 * reach the base class unchanged.
 */
#include "TextPane.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent) {}

void TextPane::insertUserText(const QString& text)
{
    // The pane's own cursor replaces any selection, or inserts at the caret, and the view then
    // scrolls so the caret stays in sight.
    textCursor().insertText(text.toUpper());
    ensureCursorVisible();
}

void TextPane::keyPressEvent(QKeyEvent* event)
{
    const QString upper = event->text().toUpper();
    // Keys without text (arrows, shortcuts) and text already in upper case go to the base class as
    // they came, so no copy is built.
    if (upper == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // A copy equal to the original in every field but its text; QKeyEvent's text cannot be changed
    // in place.
    QKeyEvent upperEvent(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                         event->nativeVirtualKey(), event->nativeModifiers(), upper, event->isAutoRepeat(),
                         static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&upperEvent);
    // The caller sees whether the base class accepted the copy, so the event travels on to the
    // parent exactly as the original would have.
    event->setAccepted(upperEvent.isAccepted());
}

void TextPane::inputMethodEvent(QInputMethodEvent* event)
{
    const QString upper = event->commitString().toUpper();
    if (upper == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Only the committed text is upper-cased: the preedit string and its attributes stay as the
    // input method sent them, and the replacement range is kept.
    QInputMethodEvent upperEvent(event->preeditString(), event->attributes());
    upperEvent.setCommitString(upper, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&upperEvent);
}

void TextPane::insertFromMimeData(const QMimeData* source)
{
    // A null source or one without text inserts nothing.
    if (!source || !source->hasText())
        return;
    // Plain text only: a pane holds no formatting.
    insertUserText(source->text());
}
