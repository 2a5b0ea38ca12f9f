#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every message box of the program goes through one of these, so that a test can answer
// it. Production shows QMessageBox; ScriptedMessageService records and answers.
class MessageService {
public:
    enum class Icon { None, Information, Warning, Critical };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~MessageService() = default;
    virtual Answer show(QWidget* parent, Icon icon, const QString& title, const QString& text,
                        Buttons buttons = Buttons::Ok) = 0;
};

class QtMessageService : public MessageService {
public:
    Answer show(QWidget* parent, Icon icon, const QString& title, const QString& text, Buttons buttons) override;
};

class ScriptedMessageService : public MessageService {
public:
    struct Shown {
        Icon icon;
        QString title;
        QString text;
        Buttons buttons;
    };

    Answer show(QWidget* parent, Icon icon, const QString& title, const QString& text, Buttons buttons) override;

    // Answers for the next questions, in order; when none is queued a question gets the
    // first button's answer (Ok or Yes).
    QList<Answer> answers;
    QList<Shown> shown;

    void clear()
    {
        answers.clear();
        shown.clear();
    }
    QStringList texts() const;
};
