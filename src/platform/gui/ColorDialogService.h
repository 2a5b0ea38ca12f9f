#pragma once

#include <QColor>
#include <QList>
#include <optional>

class QWidget;

// The colour dialog, injectable so that a test can choose or cancel.
class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // The chosen colour, or nothing when the user cancelled.
    virtual std::optional<QColor> getColor(QWidget* parent, const QColor& initial) = 0;
};

class QtColorDialogService : public ColorDialogService {
public:
    std::optional<QColor> getColor(QWidget* parent, const QColor& initial) override;
};

class ScriptedColorDialogService : public ColorDialogService {
public:
    // Answers in order; an empty optional is a cancel. With none queued, the dialog is cancelled.
    QList<std::optional<QColor>> answers;
    QList<QColor> asked; // the initial colour of every opening

    std::optional<QColor> getColor(QWidget*, const QColor& initial) override
    {
        asked.append(initial);
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};
