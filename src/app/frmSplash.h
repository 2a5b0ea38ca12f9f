#pragma once

#include <QWidget>

class QLabel;

// The start-up window: the title and version, and the step the start-up is at.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows the step and repaints at once: the start-up keeps the event loop busy.
    void SetStep(const QString& newText);

    QLabel* lblApp = nullptr;
    QLabel* lblStep = nullptr;
};
