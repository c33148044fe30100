// The PDF printer queue of scripts/services.sh as the printing tests use it:
// its name, the folder it writes its jobs into, waiting for a job, and the
// pages of a printed PDF as images for a barcode reader. A test program that includes this header runs alone
// among the printing tests (cmake/OrviTest.cmake gives it the queue's resource lock).
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {

inline constexpr const char* kPdfQueue = "OrvilabPDF";

// The queue writes into the PDF folder of the job owner's home (the
// account's, whatever HOME says in this process).
inline std::filesystem::path PdfQueueFolder() {
    return std::filesystem::path(getpwuid(getuid())->pw_dir) / "PDF";
}

// The output folder the queue's configuration names, with this process's
// HOME and USER put in.
inline std::filesystem::path PdfFolder() {
    std::string out = "${HOME}/PDF";
    std::ifstream conf("/etc/cups/cups-pdf.conf");
    for (std::string line; std::getline(conf, line);)
        if (line.rfind("Out ", 0) == 0) out = line.substr(4);
    const auto put = [&](const std::string& name, const std::string& value) {
        for (size_t at; (at = out.find(name)) != std::string::npos;) out.replace(at, name.size(), value);
    };
    put("${HOME}", qEnvironmentVariable("HOME").toStdString());
    put("${USER}", qEnvironmentVariable("USER", "root").toStdString());
    return out;
}

// Waits up to a minute for a job in PdfFolder() written after `since` whose
// file name begins with the prefix (the document's name, blanks as "_");
// empty when none came.
inline std::filesystem::path WaitForPdfJob(const std::string& prefix, std::filesystem::file_time_type since) {
    const std::filesystem::path folder = PdfFolder();
    for (int i = 0; i < 600; ++i) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().starts_with(prefix) && entry.last_write_time(ec) >= since) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return entry.path();
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// What a program prints on its standard output (two minutes at most).
inline std::string RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    return p.readAllStandardOutput().toStdString();
}

// The files in the queue's folder now.
inline std::set<std::filesystem::path> PdfFiles() {
    std::set<std::filesystem::path> files;
    if (std::filesystem::exists(PdfQueueFolder()))
        for (const auto& e : std::filesystem::directory_iterator(PdfQueueFolder())) files.insert(e.path());
    return files;
}

// Every 100 ms for up to a minute (events handled meanwhile), once the queue
// has no job left, hands each file of the queue's folder to done(file) until
// it answers true; false when it never did.
template <class Done>
bool WaitForPdfQueue(Done&& done) {
    const std::filesystem::path folder = PdfQueueFolder();
    for (int i = 0; i < 600; ++i) {
        QCoreApplication::processEvents();
        if (std::filesystem::exists(folder) && RunTool("lpstat", {"-o", kPdfQueue}).empty())
            for (const auto& e : std::filesystem::directory_iterator(folder))
                if (done(e.path())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The pages of a PDF as grey images at 300 dpi, written into `pages`, in
// page order.
inline std::vector<std::filesystem::path> PdfPageImages(const std::filesystem::path& pdf,
                                                        const TempFolder& pages) {
    RunTool("pdftoppm", {"-r", "300", "-gray", QString::fromStdString(pdf.string()),
                         QString::fromStdString((pages.path() / "p").string())});
    std::vector<std::filesystem::path> images;
    for (const auto& e : std::filesystem::directory_iterator(pages.path())) images.push_back(e.path());
    std::sort(images.begin(), images.end());
    return images;
}

// The lines zbarimg prints for an image with the options, empty ones left out.
inline std::vector<std::string> ZbarLines(const std::filesystem::path& image, QStringList options) {
    options << QString::fromStdString(image.string());
    std::istringstream lines(RunTool("zbarimg", options));
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace orvi::test
