// The jobs of the PDF printer queue: where it writes them and the newest one
// whose name begins with a document's name.
#pragma once

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace orvi::test {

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

// Waits up to a minute for a job written after `since` whose file name begins
// with the prefix (the document's name, blanks as "_"); empty when none came.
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

}  // namespace orvi::test
