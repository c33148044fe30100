// A page loaded in a real page window (Qt WebEngine, offscreen) and read back
// by scripts: texts of elements, the kinds of element in the body.
#pragma once

#include <QSignalSpy>
#include <QString>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/browser/PageWindow.h"
#include "tests/support/WebEngineApp.h"

namespace orvi::test {

// The value of a script run in the window's page, once the engine answers.
inline QVariant RunScript(browser::PageWindow& window, const QString& script) {
    QVariant result;
    bool done = false;
    window.View()->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    WaitFor([&] { return done; });
    return result;
}

class PageEngine {
public:
    explicit PageEngine(const std::filesystem::path& page) {
        window_.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy loaded(window_.View(), &QWebEngineView::loadFinished);
        window_.Navigate(page.string());
        EXPECT_TRUE(WaitFor([&] { return loaded.count() > 0; }));
        EXPECT_TRUE(loaded.count() > 0 && loaded.at(0).at(0).toBool());
    }

    QVariant Js(const QString& script) { return RunScript(window_, script); }
    std::string Text(const QString& script) { return Js(script).toString().toStdString(); }
    // The texts of the elements the selector finds, in document order.
    std::vector<std::string> Texts(const QString& selector) {
        std::vector<std::string> out;
        for (const QVariant& v :
             Js("Array.from(document.querySelectorAll('" + selector + "')).map(e => e.textContent)").toList())
            out.push_back(v.toString().toStdString());
        return out;
    }
    // Every kind of element in the body, sorted.
    std::vector<std::string> Tags() {
        std::vector<std::string> out;
        for (const QVariant& v :
             Js("Array.from(new Set(Array.from(document.body.querySelectorAll('*')).map(e => "
                "e.tagName))).sort()")
                 .toList())
            out.push_back(v.toString().toStdString());
        return out;
    }

private:
    browser::PageWindow window_;
};

}  // namespace orvi::test
