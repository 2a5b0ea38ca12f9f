/*
 * Runs a job on a worker thread while the calling thread spins a local event loop, first with user
 * input held back and then behind a modal progress window. The worker and the waiting code share
 * the cancelled and finished flags and the captured exception.
 */
#include "CancellableWork.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <thread>

void runCancellable(QWidget* parent, const QString& label,
                    const std::function<void(const std::atomic_bool& cancelled)>& work,
                    std::chrono::milliseconds showAfter)
{
    std::atomic_bool cancelled{false};
    std::atomic_bool finished{false};
    std::exception_ptr failure;
    QEventLoop loop;
    // The thread captures these locals by reference, and the join below keeps them alive until it
    // has ended.
    std::thread worker([&] {
        try {
            work(cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
        // finished is set before the quit is posted, so the checks below never enter a loop after
        // the quit has already been used.
        finished = true;
        // Runs in the waiting thread, inside one of the loops below.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    wake.start(showAfter);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        // A range of 0 to 0 shows a busy bar, since the job reports no progress.
        QProgressDialog progress(label, QProgressDialog::tr("Cancel"), 0, 0, parent);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        QObject::connect(&progress, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });
        progress.show();
        if (!finished)
            loop.exec();
    }
    // A cancel only asks the job to stop, so the join still waits for work to return.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
