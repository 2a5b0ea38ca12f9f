#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

// For the start-up benchmark, which times Tonvik and a bare Qt window alike: with
// TONVIK_REPORT_SHOWN set, the program prints "shown <steady clock in ns>" when `window`
// first paints, and ends. Header-only, so the bare window links nothing of Tonvik.
class ShownReport : public QObject {
public:
    explicit ShownReport(QWidget* window) : m_window(window)
    {
        if (qEnvironmentVariableIsSet("TONVIK_REPORT_SHOWN"))
            QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("shown %lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
};
