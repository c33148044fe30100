// RunOrvilab: starts the main card in its window.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <exception>
#include <string>

#include "platform/forms/CurrentUi.h"
#include "launcher/MainForm.h"
#include "platform/forms/Control.h"
#include "platform/forms/UiServices.h"

namespace {

// The arguments after the program's path, joined by single blanks.
std::string commandLineOf(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' ')).toStdString();
}

// With ORVILAB_STARTUP_REPORT naming a file, writes the card's tab captions
// there once it has started, one per line (used by the launcher's tests).
void writeStartupReport(const orvi::MainForm& form) {
    const QString path = qEnvironmentVariable("ORVILAB_STARTUP_REPORT");
    if (path.isEmpty() || !form.card()) return;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    const orvi::forms::Control tab = orvi::forms::Form(form.card()).control("MainTab");
    const int tabs = tab.property("Tabs").toInteger();
    for (int i = 0; i < tabs; ++i) out.write((tab.tabCaption(i) + "\n").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The page window's web engine shares its drawing contexts with the
    // application's; that has to be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    try {
        orvi::MainForm form(commandLineOf(QCoreApplication::arguments()));
        form.show();
        writeStartupReport(form);
        return app.exec();
    } catch (const std::exception& e) {
        orvi::forms::qtUi().msgBox(e.what(), orvi::forms::MsgButtons::OK, orvi::forms::MsgIcon::Critical,
                                   "Orvilab");
        return 1;
    }
}
