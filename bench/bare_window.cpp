// The yardstick for Tonvik's start-up: a bare Qt main window with a menu and a text pane.
// With TONVIK_REPORT_SHOWN set it prints "shown <steady clock in ns>" when the window first
// paints and ends, as Tonvik does (bench_startup runs both).
#include "platform/gui/ShownReport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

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
    w.show();
    return QApplication::exec();
}
