// The yardstick for Tonvik's start-up: a bare Qt main window with a menu and a text pane.
// With TONVIK_REPORT_SHOWN set it prints "shown <steady clock in ns>" when the window first
// paints and ends, as Tonvik does (bench_startup runs both).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdio>

namespace {

class ShownReport : public QObject {
public:
    explicit ShownReport(QWidget* window) : m_window(window) {}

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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    QMenu* file = w.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("E&xit"), &app, &QCoreApplication::quit);
    w.setCentralWidget(new QPlainTextEdit(&w));
    w.resize(720, 340);
    ShownReport report(&w);
    if (qEnvironmentVariableIsSet("TONVIK_REPORT_SHOWN"))
        app.installEventFilter(&report);
    w.show();
    return QApplication::exec();
}
