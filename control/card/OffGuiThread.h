// Work that may wait long on the company database (a server that does not
// answer, a file another program holds locked) runs on a thread of its own,
// while the GUI thread goes on with its events: the window paints, timers
// fire, Stop and closing the window are heard. The work must not touch
// widgets or the user-interface services.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/forms/CurrentUi.h"

namespace orvi {

// Runs work on its own thread under the wait cursor and returns its result
// once it is there. Returns nothing, without waiting further, when giveUp()
// becomes true or the application is told to quit (the quit is passed on to
// the main event loop); the work then ends on its own and its result is
// dropped. An exception of the work is raised here.
template <typename T>
std::optional<T> RunOffGuiThread(std::function<T()> work, const std::function<bool()>& giveUp = {}) {
    struct Outcome {
        std::atomic<bool> done{false};
        std::optional<T> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    std::thread([outcome, work = std::move(work)] {
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        outcome->done = true;
    }).detach();

    forms::WaitCursor wait(CurrentUi());
    QEventLoop loop;
    bool gaveUp = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (outcome->done) {
            loop.quit();
        } else if (giveUp && giveUp()) {
            gaveUp = true;
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    if (!outcome->done) {
        // Left by a quit of the application: the main loop must hear it too.
        if (!gaveUp) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return std::nullopt;
    }
    if (outcome->error) std::rethrow_exception(outcome->error);
    return std::move(outcome->value);
}

}  // namespace orvi
