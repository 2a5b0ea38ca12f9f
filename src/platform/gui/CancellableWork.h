#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

class QWidget;

// Runs `work` on a thread of its own while the caller waits. When it takes longer than
// `showAfter`, a modal window shows `label` and a Cancel button, which sets the flag `work`
// is handed; `work` is expected to end soon after. Until that window shows, the user's input
// waits. Returns when `work` has returned; an exception it throws is thrown here.
void runCancellable(QWidget* parent, const QString& label,
                    const std::function<void(const std::atomic_bool& cancelled)>& work,
                    std::chrono::milliseconds showAfter = std::chrono::milliseconds(400));
