#pragma once

#include <QPlainTextEdit>

// A translator pane. Both panes always hold upper-case text, so whatever the user puts in
// (typing, pasting, dropping, an input method) is upper-cased before it lands: the edit and
// its upper-casing are then one step in the pane's undo history.
class TextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextPane(QWidget* parent = nullptr);

    // Replaces the selection (or inserts at the caret) as a keystroke would.
    void insertUserText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
