/*
 * Maps the program's icon, button and answer enums onto a modal QMessageBox. A scripted version
 * for tests records every box and answers from a queue.
 */
#include "MessageService.h"

#include <QMessageBox>
#include <QStringList>

MessageService::Answer QtMessageService::show(QWidget* parent, Icon icon, const QString& title, const QString& text,
                                              Buttons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Escape or the window's close button then gives Cancel.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // exec returns the standard button that was pressed.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // An Ok box lands here too, since Ok has no case above.
    default:
        // Closing a Yes/No box without choosing counts as No.
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

MessageService::Answer ScriptedMessageService::show(QWidget*, Icon icon, const QString& title, const QString& text,
                                                    Buttons buttons)
{
    // Every box is recorded before it is answered, whether an answer is queued or not.
    shown.append({icon, title, text, buttons});
    // A queued answer is returned as it is, even when the box had no such button.
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
}

QStringList ScriptedMessageService::texts() const
{
    QStringList out;
    // The texts come in the order the boxes were shown.
    for (const Shown& s : shown)
        out.append(s.text);
    return out;
}
