#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Values may hold line breaks and backslashes; keys and sections are written as named.
QString escapedValue(const QString& value) {
    QString text = value;
    text.replace('\\', QStringLiteral("\\\\"));
    text.replace('\n', QStringLiteral("\\n"));
    text.replace('\r', QStringLiteral("\\r"));
    return text;
}

QString unescapedValue(const QString& text) {
    QString value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            value += next == 'n' ? QChar('\n') : next == 'r' ? QChar('\r') : next;
        } else {
            value += text[i];
        }
    }
    return value;
}

// Files written by earlier versions through Qt's own INI format carry "%20" and the like in
// their keys; they are read as the names they stand for.
QString decodedName(const QString& name) {
    if (!name.contains('%'))
        return name;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
}

// A plain INI file: "[section]" lines and "key=value" lines, keys exactly as the program names
// them ("1 BaseDataEntered", not Qt's "1%20BaseDataEntered"), so that another program reading
// the settings by these names finds them. UTF-8.
bool readPlainIni(QIODevice& device, QSettings::SettingsMap& map) {
    QTextStream in(&device);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';'))
            continue;
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            section = decodedName(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = decodedName(line.left(equals).trimmed());
        QString text = line.mid(equals + 1);
        // Earlier versions quoted values with commas or outer blanks.
        if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
            text = text.mid(1, text.size() - 2);
        const QString value = unescapedValue(text);
        map.insert(
            section.isEmpty() || section == QLatin1String("General") ? key : section + '/' + key,
            value);
    }
    return true;
}

bool writePlainIni(QIODevice& device, const QSettings::SettingsMap& map) {
    // Keys come sorted ("section/key"), so each section's keys are together.
    QTextStream out(&device);
    QString section;
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf('/');
        const QString keySection = slash < 0 ? QStringLiteral("General") : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        if (first || keySection != section) {
            if (!first)
                out << "\n";
            out << '[' << keySection << "]\n";
            section = keySection;
            first = false;
        }
        out << key << '=' << escapedValue(it.value().toString()) << "\n";
    }
    out.flush();
    return out.status() == QTextStream::Ok;
}

QSettings::Format plainIniFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readPlainIni, writePlainIni);
    return format;
}

QString& folderOverride() {
    static QString folder;
    return folder;
}

QString settingsFile(const QString& application) {
    return QDir(SettingsFolder()).filePath(application + QStringLiteral(".ini"));
}

// QSettings uses "/" to separate groups; sections and keys are single names here.
QString settingsKey(const QString& section, const QString& key) {
    QString s = section;
    QString k = key;
    s.replace('/', '_');
    k.replace('/', '_');
    return s + '/' + k;
}

}  // namespace

void SetSettingsFolder(const QString& folder) {
    folderOverride() = folder;
}

QString SettingsFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Bilanzo"));
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    QSettings settings(settingsFile(application), plainIniFormat());
    const QVariant value = settings.value(settingsKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SaveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    QDir().mkpath(SettingsFolder());
    QSettings settings(settingsFile(application), plainIniFormat());
    settings.setValue(settingsKey(section, key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void DeleteSetting(const QString& application, const QString& section, const QString& key) {
    QSettings settings(settingsFile(application), plainIniFormat());
    settings.remove(settingsKey(section, key));
    settings.sync();
}

QString InstallationSection(const QString& startDirectory) {
    QString section = startDirectory;
    section.remove(':');
    section.remove('\\');
    section.remove('/');
    return section;
}
