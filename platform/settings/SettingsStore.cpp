#include "platform/settings/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace orvi {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::optional<std::string> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Qt reports a malformed file only on its first parse and caches the result,
// so the file's shape is checked here: text without NUL bytes, every line
// blank, a comment, a "[section]" header or a "key=value" pair. A file saved
// by an editor that puts a byte order mark first is read by Qt as any other.
bool looksLikeIni(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    for (bool firstLine = true; std::getline(in, line); firstLine = false) {
        if (firstLine && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) return false;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';' || line[first] == '#') continue;
        if (line[first] == '[') {
            if (line.find(']', first) == std::string::npos) return false;
        } else if (line.find('=') == std::string::npos) {
            return false;
        }
    }
    return true;
}

std::string problemText(const std::filesystem::path& file, QSettings::Status status) {
    switch (status) {
        case QSettings::NoError:
            return {};
        case QSettings::AccessError:
            return "The settings file " + file.string() + " cannot be read or written.";
        case QSettings::FormatError:
            return "The settings file " + file.string() + " is damaged and cannot be read.";
    }
    return {};
}

// The stored spelling of a name among the given ones, compared without case.
std::optional<QString> findName(const QStringList& names, const QString& wanted) {
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return std::nullopt;
}

// The full QSettings key ("Section/Key") under which a value is stored, using
// the spelling already in the file when the section or key exists.
QString storedKey(QSettings& s, const std::string& section, const std::string& key) {
    QString group = qs(section);
    if (auto g = findName(s.childGroups(), group)) group = *g;
    s.beginGroup(group);
    QString name = qs(key);
    if (auto k = findName(s.childKeys(), name)) name = *k;
    s.endGroup();
    return group + '/' + name;
}

// Whether the file holds whole lines of the INI shape, as a completed write
// leaves it; a write cut short (a full disk) ends inside a line.
bool writtenWhole(const std::filesystem::path& file) {
    const auto text = readAll(file);
    return text && !text->empty() && text->back() == '\n' && looksLikeIni(*text);
}

QString fileName(const std::string& app) {
    return QString::fromStdString(SettingsFile(app).string());
}

}  // namespace

std::filesystem::path SettingsFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(base.toStdString()) / "orvilab";
}

std::filesystem::path SettingsFile(const std::string& app) {
    return SettingsFolder() / (app + ".ini");
}

std::string SettingsProblem(const std::string& app) {
    const auto file = SettingsFile(app);
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return "The settings file " + file.string() + " is not a file.";
    if (!std::filesystem::exists(file, ec)) return {};
    const auto text = readAll(file);
    if (!text) return problemText(file, QSettings::AccessError);
    if (!looksLikeIni(*text)) return problemText(file, QSettings::FormatError);
    return {};
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def) {
    if (const std::string problem = SettingsProblem(app); !problem.empty()) {
        std::fprintf(stderr, "%s The stored value of %s.%s is not used.\n", problem.c_str(), section.c_str(),
                     key.c_str());
        return def;
    }
    QSettings s(fileName(app), QSettings::IniFormat);
    const QString k = storedKey(s, section, key);
    if (!s.contains(k)) return def;
    const QVariant v = s.value(k);
    // A value typed by hand with commas reads back as a list: keep its text.
    if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(", ").toStdString();
    return v.toString().toStdString();
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    if (const std::string problem = SettingsProblem(app); !problem.empty()) throw SettingsError(problem);
    const auto file = SettingsFile(app);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw SettingsError("The settings folder " + file.parent_path().string() +
                            " cannot be created: " + ec.message());
    // The store holds the company database password: the folder and its files
    // are the user's alone, as the user's own part of the registry was.
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, ec);
    // Qt replaces the file even when writing its new text failed part way (a
    // full disk, a file size limit) and reports no error: keep the old text
    // to put back, and check what was written.
    const std::optional<std::string> before = readAll(file);
    QSettings s(fileName(app), QSettings::IniFormat);
    s.setValue(storedKey(s, section, key), qs(value));
    s.sync();
    if (s.status() != QSettings::NoError) throw SettingsError(problemText(file, s.status()));
    if (!writtenWhole(file)) {
        if (before)
            std::ofstream(file, std::ios::binary | std::ios::trunc) << *before;
        else
            std::filesystem::remove(file, ec);
        throw SettingsError("The settings file " + file.string() +
                            " could not be written whole (is the disk full?); it is left as it was.");
    }
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
}

}  // namespace orvi
